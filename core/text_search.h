#pragma once

#include <QByteArrayView>

#include <string>
#include <vector>

// A poem's text as the bytes of its lines, joined with nothing between them,
// for searching without decoding. Every line starts on a character of its
// own: a line's broken last byte never pairs with the next line's first.
class Joined_Lines
{
public:
    void Clear();
    void Append(QByteArrayView line);

    // True when the GBK bytes of a piece of text stand in the lines where
    // the decoded lines hold that piece: starting on a character and made of
    // the same characters. Valid for a piece whose bytes decode back to it.
    bool Holds(QByteArrayView piece) const;

private:
    bool Same_Units(qsizetype at, QByteArrayView piece) const;

    // Kept across Clear(): a search reuses one buffer for every poem.
    std::string m_Bytes;
    std::vector<qsizetype> m_Starts;
};
