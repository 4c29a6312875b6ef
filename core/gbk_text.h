#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

// The library is GBK text. These convert between its bytes and the text the
// programs work on, one line at a time.

// Decodes GBK bytes. Every byte sequence that is not valid GBK becomes one
// U+FFFD, so a damaged line still has one character per broken unit.
QString Gbk_Decode(QByteArrayView bytes);

// The width in bytes of the character unit at bytes[i]: 2 for a lead byte
// with a trail byte after it, else 1. Every such two-byte unit and every
// single byte decodes to one character and encodes back to the same bytes;
// Gbk_Decode makes each unit one character, U+FFFD for a broken one.
qsizetype Gbk_Unit_Width(QByteArrayView bytes, qsizetype i);

// Encodes text as GBK. Returns false, leaving *out empty, when the text
// holds a character that GBK cannot represent: the encoder would otherwise
// put a silent "?" in its place.
bool Gbk_Encode(const QString &text, QByteArray *out);

// The first character of text that GBK cannot represent, or an empty string
// when every character can be encoded.
QString First_Unencodable(const QString &text);

// c as messages name a character: "U+4E00", at least four hex digits.
QString Code_Point(char32_t c);

// True when strict GBK readers refuse the GBK form of c, though the
// programs' CP936 table reads and writes it: the euro sign (the single byte
// 0x80) and the private-use characters that the table gives the
// user-defined areas (leads AA-AF and F8-FE with trails A1-FE, leads A1-A7
// with trails 40-A0) and its unassigned codes. Other programs fail on a
// library that holds one.
bool Strictly_Rejected(QChar c);

// The first character of text that Strictly_Rejected names, or an empty
// string when there is none.
QString First_Strictly_Rejected(const QString &text);
