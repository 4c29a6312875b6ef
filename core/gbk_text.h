#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// The library is GBK text. These convert between its bytes and the text the
// programs work on, one line at a time.

// Decodes GBK bytes. Every byte sequence that is not valid GBK becomes one
// U+FFFD, so a damaged line still has one character per broken unit.
QString Gbk_Decode(QByteArrayView bytes);

// Encodes text as GBK. Returns false, leaving *out undefined, when the text
// holds a character that GBK cannot represent: the encoder would otherwise
// put a silent "?" in its place.
bool Gbk_Encode(const QString &text, QByteArray *out);

// The first character of text that GBK cannot represent, or an empty string
// when every character can be encoded.
QString First_Unencodable(const QString &text);
