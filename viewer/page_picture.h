#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

class QWidget;

// The page as the reader sees it, as a picture to share: what the page's
// view shows (rows or columns, script, zoom) drawn at scale times its
// size, framed as the page is on the window, with the poem's name and
// 「Lyrevale」 small at the foot. Its device pixel ratio is scale.
QImage Page_Picture(QWidget &page_view, const QString &name, qreal scale);

// The picture as the PNG file holds it.
QByteArray Png_Of(const QImage &picture);

// A file name for the picture of the poem name: the characters a file name
// cannot hold (the separators, controls) as "_", without leading dots or
// blanks, at most 80 characters, "诗.png" when nothing is left.
QString Picture_File_Name(const QString &name);
