#pragma once

#include "window_table.h"

#include <QList>
#include <QStringList>

class QWidget;

// Each control of window that does not stand where its row places it at
// the window's seed size, with where it stands and where it belongs; a
// picture belongs at its place's top left corner, at its picture's size.
// Empty when every control is in its place.
QStringList Misplaced_Controls(const QWidget &window, const QList<Control_Row> &rows);
