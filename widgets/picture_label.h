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

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QIcon Picture;
};
