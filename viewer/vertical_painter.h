#pragma once

#include "vertical_layout.h"

#include <QPointF>
#include <QRectF>

class QFont;
class QPainter;
class QPaintDevice;

// The sizes of a vertical page's cells in a font on a device, in the
// device's pixels, whole so that every column is drawn alike.
struct Column_Metrics
{
    // A row: one em of the face, as its ideographs advance.
    qreal m_Cell = 1;
    // A column: the face's line spacing, as far apart as a horizontal
    // page's lines.
    qreal m_Pitch = 1;
    // Around the columns, as around a horizontal page's text.
    qreal m_Margin = 0;
    // The room at the left of each column (within its pitch) for the marks
    // of its characters; none for a page without marks.
    qreal m_Mark_Room = 0;

    // With marked, the columns leave room for marks (Mark_Room).
    static Column_Metrics Of(const QFont &font, QPaintDevice *device, qreal margin, bool marked = false);

    // How many rows fit in height, at least one.
    int Rows_In(qreal height) const;
    // How wide columns are with the margins on both sides.
    qreal Width_Of(int columns) const;
    // The cell of column and row, the page's first column ending at
    // top_right less the margin.
    QRectF Cell_Rect(int column, int row, QPointF top_right) const;
};

// What a painted page marks as selected: the characters in [From, To) of
// the layout's text, in these colours.
struct Column_Selection
{
    qsizetype m_From = 0;
    qsizetype m_To = 0;
    QColor m_Background;
    QColor m_Text;
};

// Paints the columns first to last (counted from the right) of layout in
// font, in reading order; a cell without a colour of its own takes text.
// A cell's mark stands in the room at its left, small (Mark_Font), its
// characters one under another.
void Paint_Columns(QPainter &painter, const Column_Layout &layout, const Column_Metrics &metrics, QPointF top_right,
                   const QFont &font, const QColor &text, int first, int last, const Column_Selection &selection = {});
