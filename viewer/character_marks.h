#pragma once

#include <QFont>
#include <QString>

class QPaintDevice;

// The marks of characters (Character_Mark) in either direction: in the
// page's face, half its size.
QFont Mark_Font(const QFont &page_font);

// The room the marks take on device, in its pixels: under each row of a
// horizontal page, beside each column of a vertical one. Whole, so every
// row and column is drawn alike.
qreal Mark_Room(const QFont &page_font, QPaintDevice *device);

// The length of the character at at in text: two for a surrogate pair.
qsizetype Character_Length(const QString &text, qsizetype at);
