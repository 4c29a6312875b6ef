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
inline qsizetype Gbk_Unit_Width(QByteArrayView bytes, qsizetype i)
{
    const uchar lead = uchar(bytes[i]);
    if (lead < 0x81 || lead > 0xFE || i + 1 >= bytes.size())
        return 1;
    const uchar trail = uchar(bytes[i + 1]);
    return trail >= 0x40 && trail <= 0xFE && trail != 0x7F ? 2 : 1;
}

// The unit of that width at bytes[i] as the unit tables below index it: a
// single byte at the byte, a two-byte unit at lead << 8 | trail.
inline size_t Gbk_Unit_Index(QByteArrayView bytes, qsizetype i, qsizetype width)
{
    return width == 2 ? size_t(uchar(bytes[i])) << 8 | uchar(bytes[i + 1]) : uchar(bytes[i]);
}

// The character the unit at bytes[i] (of Gbk_Unit_Width) decodes to, as
// Gbk_Decode decodes it, U+FFFD for a broken one; looked up in a table made
// once, so that bytes can be judged without decoding them.
QChar Gbk_Unit_Char(QByteArrayView bytes, qsizetype i);

// That table, for a reader that walks many bytes: the character of a single
// byte at the byte, of a two-byte unit at lead << 8 | trail.
const char16_t *Gbk_Unit_Table();

// Decodes as Gbk_Decode does, through that table: for many short texts (the
// names of a library), without a converter call for each.
QString Gbk_Decode_Units(QByteArrayView bytes);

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
inline bool Strictly_Rejected(QChar c)
{
    return c == QChar(0x20AC) || (c.unicode() >= 0xE000 && c.unicode() <= 0xF8FF);
}

// What strict GBK readers make of one unit, judged on its bytes alone.
enum class Gbk_Verdict : uchar {
    Read, // ASCII, or a code GBK assigns: every reader reads it
    Refused, // the euro byte or a user-defined or unassigned code (Strictly_Rejected)
    Broken, // not GBK: a lead byte without its trail byte, or the byte 0xFF
};

// The verdict on the unit that starts with the byte `first` when `next`
// follows it, by the ranges of GBK's lead and trail bytes and of its
// user-defined and unassigned codes, without decoding: indexed first << 8 |
// next. A last byte of its text has the verdict of it followed by 0x00.
const Gbk_Verdict *Gbk_Verdict_Table();

// The first character of text that Strictly_Rejected names, or an empty
// string when there is none.
QString First_Strictly_Rejected(const QString &text);
