#pragma once

#include "window_table.h"

#include <QList>
#include <QSize>
#include <QStringView>

// The viewer's window as a table: every control with its place at the seed
// size, which is the smallest, and how it follows a larger window. A later
// row lies above an earlier one: the page over the cover, the white outline
// over the black one.
const QList<Control_Row> &Viewer_Controls();

// The window's size as the table places it: the smallest it may be.
QSize Viewer_Seed_Size();

// The order Tab takes through the controls, by window name: the cover
// first, so that Enter at the start opens the poem; of the pictures only the
// cover takes the focus.
const QList<QStringView> &Viewer_Tab_Order();
