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
    qsizetype Text_End = 0;
    qsizetype Next = 0;
    Line_End End = Line_End::None;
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
    explicit Line_Cursor(QByteArrayView bytes, qsizetype start = 0) : Bytes(bytes), At(start) {}

    // The 1-based position of the next line.
    Lib_Pos Pos() const { return Lib_Pos(At + 1); }
    bool At_End() const { return At >= Bytes.size(); }
    // The next line without its line end; Last_End() tells how it ended.
    QByteArrayView Read_Line();
    Line_End Last_End() const { return End; }

private:
    QByteArrayView Bytes;
    qsizetype At = 0;
    Line_End End = Line_End::None;
};
