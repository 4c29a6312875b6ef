#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

class QFont;

// Qt's PDF writer names each glyph, for search and copy in a PDF reader, by
// the first character the font draws with it. The CJK fonts draw many
// radicals (U+2E80 to U+2FD5) with the glyph of an ideograph, so 白 reads
// back as ⽩ and 黄 as ⻩; the names are mended after the PDF is written.

// Which radicals font draws with the glyph of a character of text: each
// such radical with that character, all of them where two share the glyph
// (長 is drawn for ⻑ and for ⾧).
QHash<char16_t, char16_t> Radical_Names(const QFont &font, const QString &text);

// The PDF with each radical of names in its fonts' ToUnicode maps turned
// into the character it stands for. Every name keeps its length, so the
// file's offsets stay right; a range of consecutive names is left alone.
QByteArray Mended_Pdf(const QByteArray &pdf, const QHash<char16_t, char16_t> &names);

// Mends the PDF file at path in place. False when it cannot be read or written.
bool Mend_Pdf_File(const QString &path, const QHash<char16_t, char16_t> &names);
