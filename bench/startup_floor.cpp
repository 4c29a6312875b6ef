#include "first_paint.h"

#include <QApplication>
#include <QWidget>

// The least any Qt Widgets program costs: one empty window.
int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(509, 370);
    return Run_Until_First_Paint(app, window);
}
