#pragma once

#include <QIcon>
#include <QWidget>

// A borderless picture area, exactly its picture's size, that takes clicks.
// On a high-density screen it shows the picture's twice-size drawing.
// Disabled, it still shows its picture as it is. Given a focus policy, it
// takes Enter, Return and Space as a click while it has the focus.
class Picture_Label : public QWidget
{
    Q_OBJECT

public:
    Picture_Label(const QString &picture, QWidget *parent);

    // Lets the area grow beyond its picture, which then covers it, kept in
    // its proportions and cut at the sides; at its own size it shows as is.
    void Let_Grow();

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QIcon m_Picture;
    QSize m_Natural;
};
