#include "picture_label.h"

#include "picture_icon.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

Picture_Label::Picture_Label(const QString &picture, QWidget *parent)
    : QWidget(parent), m_Picture(Picture_Icon(picture)), m_Natural(m_Picture.availableSizes().constFirst())
{
    setFixedSize(m_Natural);
}

void Picture_Label::Let_Grow()
{
    setMinimumSize(m_Natural);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

void Picture_Label::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (size() == m_Natural) {
        painter.drawPixmap(0, 0, m_Picture.pixmap(size(), devicePixelRatioF()));
        return;
    }
    const QSize cover = m_Natural.scaled(size(), Qt::KeepAspectRatioByExpanding);
    const QPixmap largest = m_Picture.pixmap(m_Picture.availableSizes().constLast(), 1.0);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(QRect(QPoint((width() - cover.width()) / 2, (height() - cover.height()) / 2), cover), largest);
}

void Picture_Label::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    QWidget::mouseReleaseEvent(event);
}

void Picture_Label::keyPressEvent(QKeyEvent *event)
{
    const bool clicks
        = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space;
    if (!clicks || (event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
        QWidget::keyPressEvent(event);
        return;
    }
    emit clicked();
}
