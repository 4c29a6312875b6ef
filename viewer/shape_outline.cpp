#include "shape_outline.h"

#include <QPainter>

Shape_Outline::Shape_Outline(const QColor &colour, int width, QWidget *parent)
    : QWidget(parent), Colour(colour), Width(width)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Shape_Outline::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(Colour);
    for (int i = 0; i < Width; ++i)
        painter.drawRect(rect().adjusted(i, i, -i - 1, -i - 1));
}
