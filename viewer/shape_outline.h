#pragma once

#include <QColor>
#include <QWidget>

// A rectangle outline drawn on the window, beneath the controls.
class Shape_Outline : public QWidget
{
public:
    Shape_Outline(const QColor &colour, int width, QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_Colour;
    int m_Width;
};
