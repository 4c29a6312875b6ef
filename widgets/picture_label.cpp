#include "picture_label.h"

#include "picture_icon.h"

#include <QMouseEvent>
#include <QPainter>

Picture_Label::Picture_Label(const QString &picture, QWidget *parent) : QWidget(parent), Picture(Picture_Icon(picture))
{
    setFixedSize(Picture.availableSizes().constFirst());
}

void Picture_Label::paintEvent(QPaintEvent *)
{
    QPainter(this).drawPixmap(0, 0, Picture.pixmap(size(), devicePixelRatioF()));
}

void Picture_Label::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    QWidget::mouseReleaseEvent(event);
}
