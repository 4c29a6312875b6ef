/*
 * Paints a frame m_Width pixels thick just inside the widget's edge, as nested rectangles, and
 * lets mouse events pass through.
 */
#include "shape_outline.h"

#include <QPainter>

Shape_Outline::Shape_Outline(const QColor &colour, int width, QWidget *parent)
    : QWidget(parent), m_Colour(colour), m_Width(width)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Shape_Outline::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(m_Colour);
    // With a one-pixel pen drawRect covers one pixel more than the rectangle's width and height,
    // hence the extra -1.
    for (int i = 0; i < m_Width; ++i)
        painter.drawRect(rect().adjusted(i, i, -i - 1, -i - 1));
}
