#include "picture_label.h"

#include "picture_icon.h"

#include <QMouseEvent>
#include <QPainter>

Picture_Label::Picture_Label(const QString &picture, QWidget *parent)
    : QWidget(parent), Picture(Picture_Icon(picture)), Natural(Picture.availableSizes().constFirst())
{
    setFixedSize(Natural);
}

void Picture_Label::Let_Grow()
{
    setMinimumSize(Natural);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

void Picture_Label::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (size() == Natural) {
        painter.drawPixmap(0, 0, Picture.pixmap(size(), devicePixelRatioF()));
        return;
    }
    const QSize cover = Natural.scaled(size(), Qt::KeepAspectRatioByExpanding);
    const QPixmap largest = Picture.pixmap(Picture.availableSizes().constLast(), 1.0);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(QRect(QPoint((width() - cover.width()) / 2, (height() - cover.height()) / 2), cover), largest);
}

void Picture_Label::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    QWidget::mouseReleaseEvent(event);
}
