#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

class Page_View;

// The page as the reader sees it, as a picture to share, in its direction,
// script and zoom: the rows whole, at the page's width, however far the page
// is scrolled, or the columns as the page shows them; drawn at scale times
// their size, framed as the page is on the window, with the poem's name and
// 「Lyrevale」 small at the foot. Its device pixel ratio is scale.
QImage Page_Picture(const Page_View &page_view, const QString &name, qreal scale);

// The picture as the PNG file holds it.
QByteArray Png_Of(const QImage &picture);

// A file name for the picture of the poem name: the characters a file name
// cannot hold (the separators, controls) as "_", without leading dots or
// blanks, at most 80 characters, "诗.png" when nothing is left.
QString Picture_File_Name(const QString &name);
