#pragma once

#include "window_table.h"

#include <QList>
#include <QSize>
#include <QStringView>

// The manager's window as a table: every control with its place at the seed
// size, which is the smallest, and how it follows a larger window.
const QList<Control_Row> &Manager_Controls();

// The window's size as the table places it: the smallest it may be.
QSize Manager_Seed_Size();

// The order Tab takes through the controls, by window name; the pictures
// and captions take no focus.
const QList<QStringView> &Manager_Tab_Order();
