#pragma once

#include "lib_format.h"

#include <QByteArrayView>

// How one line of a library ends. A line ends at LF; a CR right before the
// LF belongs to the line end; any other CR is text. A last line without
// an LF is still a line.
enum class Line_End { Cr_Lf, Lf, None };

// Where the line that starts at `at` ends: its text is [at, Text_End), the
// next line starts at Next. The search for the LF starts at `search_from`
// (at or after `at`), for a reader that already searched part of the line.
struct Line_Cut
{
    qsizetype m_Text_End = 0;
    qsizetype m_Next = 0;
    Line_End m_End = Line_End::None;
};
Line_Cut Cut_Line(QByteArrayView bytes, qsizetype at, qsizetype search_from);
inline Line_Cut Cut_Line(QByteArrayView bytes, qsizetype at)
{
    return Cut_Line(bytes, at, at);
}

// The lines of a library held in memory, one after the other, cut as the
// reader cuts the file.
class Line_Cursor
{
public:
    explicit Line_Cursor(QByteArrayView bytes, qsizetype start = 0) : m_Bytes(bytes), m_At(start) {}

    // The position of the next line.
    Lib_Pos Pos() const { return Lib_Pos(m_At); }
    bool At_End() const { return m_At >= m_Bytes.size(); }
    // The next line without its line end; Last_End() tells how it ended.
    // Inline: the walks over a library call it for every line.
    QByteArrayView Read_Line()
    {
        const Line_Cut cut = Cut_Line(m_Bytes, m_At);
        const QByteArrayView line(m_Bytes.data() + m_At, cut.m_Text_End - m_At);
        m_At = cut.m_Next;
        m_End = cut.m_End;
        return line;
    }
    Line_End Last_End() const { return m_End; }

private:
    QByteArrayView m_Bytes;
    qsizetype m_At = 0;
    Line_End m_End = Line_End::None;
};
