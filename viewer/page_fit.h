#pragma once

#include "page_direction.h"
#include "page_paragraphs.h"
#include "song_font.h"

#include <QSizeF>

class QPaintDevice;

// How large a page's type is at 100 % for the room the page has: the page
// grows with the window, and its type with it. At the page's seed size (its
// size in the seed window) and below, the type is Page_Points, the readable
// least; beyond it the type grows with the page, by the smaller of its
// growths across and down, up to Max_Page_Growth times. A poem whose longest
// line (in rows) or column (in columns) would no longer fit the page grows
// only as far as it fits, never below Page_Points. Without a seed size the
// type stays at Page_Points.
struct Page_Room
{
    // The page as large as it is now and as it was in the seed window.
    QSizeF m_Size;
    QSizeF m_Seed;
    // What the page's lines and columns may fill: the page within its frame
    // and scroll bar.
    QSizeF m_Inside;
};

constexpr qreal Max_Page_Growth = 4;

qreal Base_Points(const QList<Page_Paragraph> &page, Han_Forms forms, Page_Direction direction, const Page_Room &room,
                  QPaintDevice *device);

// The margin around the page's text, in pixels: the seed page's 4 at
// Page_Points, growing with the type.
qreal Page_Margin(qreal base_points);

// How far a note stands in from the page's margin, in pixels, on each side:
// nothing at Page_Points (the seed page's note), growing with the base type
// to one em of it at twice Page_Points and beyond.
qreal Note_Indent(qreal base_points, QPaintDevice *device);
