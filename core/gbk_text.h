#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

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

// Encodes text as GBK. Returns false, leaving *out undefined, when the text
// holds a character that GBK cannot represent: the encoder would otherwise
// put a silent "?" in its place.
bool Gbk_Encode(const QString &text, QByteArray *out);

// The first character of text that GBK cannot represent, or an empty string
// when every character can be encoded.
QString First_Unencodable(const QString &text);

// Why a character cannot go into the library.
enum class Gbk_Refusal {
    None,
    // GBK has no code for it.
    Not_In_Gbk,
    // GBK gives it a code that strict GBK readers reject: the single byte
    // 0x80 ("€"), the user-defined areas (lead bytes AA-AF and F8-FE with
    // trail bytes A1-FE, lead bytes A1-A7 with trail bytes 40-A0) and the
    // unassigned codes where the private use characters go; or it is
    // U+FEFF, which the encoder drops without a word.
    Not_Portable,
};

struct Refused_Char
{
    QString Char; // one character, a surrogate pair for one beyond the BMP
    Gbk_Refusal Why = Gbk_Refusal::None;
};

// The first character of text that cannot be stored, and why; Why is None
// when every character can.
Refused_Char First_Refused(const QString &text);
