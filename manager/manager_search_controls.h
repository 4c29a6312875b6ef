#pragma once

#include "window_table.h"

#include <QList>
#include <QSize>
#include <QStringView>

// The manager's search dialog as a table: every control with its place at
// the seed size, which is the smallest, and how it follows a larger dialog.
const QList<Control_Row> &Manager_Search_Controls();

// The dialog's size as the table places it: the smallest it may be.
QSize Manager_Search_Seed_Size();

// The order Tab takes through the controls, by window name; the captions
// take no focus.
const QList<QStringView> &Manager_Search_Tab_Order();
