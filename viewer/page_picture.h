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

// The file name offered for the picture of the poem name: the print's
// (Print_File_Name), ending in ".png".
QString Picture_File_Name(const QString &name);
