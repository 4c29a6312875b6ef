#pragma once

#include <QStringList>

// How the page shows a poem, in one place for the viewer's page, its print
// and lylib's HTML export: a colour for each part and the Song face.
struct Page_Rgb
{
    int m_Red = 0;
    int m_Green = 0;
    int m_Blue = 0;
};

// The parts of the page, each in its own colour.
enum class Page_Part { Title, Author, Poem, Note };

Page_Rgb Page_Colour(Page_Part part);

// 宋体, named face by face: under fontconfig the name "宋体" resolves to a
// sans face. The HTML export lists them in its font-family too.
QStringList Song_Families();

// The page's type size at 100 %: the document gives none, and the page
// shows it in 宋体 at 12 points.
constexpr qreal Page_Points = 12;
