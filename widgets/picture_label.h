#pragma once

#include <QIcon>
#include <QWidget>

// A borderless picture area, exactly its picture's size, that takes clicks.
// On a high-density screen it shows the picture's twice-size drawing.
// Disabled, it still shows its picture as it is.
class Picture_Label : public QWidget
{
    Q_OBJECT

public:
    Picture_Label(const QString &picture, QWidget *parent);

    // Lets the area grow beyond its picture, which then covers it, kept in
    // its proportions and cut at the sides; at its own size it shows as is.
    // A picture with a frame of its own, frame pixels wide (at its own size),
    // keeps the frame whole along every edge, drawn for the new size, and
    // only what lies within it is cut.
    void Let_Grow(int frame = 0);

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QIcon m_Picture;
    QSize m_Natural;
    int m_Frame = 0;
};
