#pragma once

#include <QByteArrayView>
#include <QList>
#include <QString>

// The library's figures: its poems, distinct authors and category headers,
// as the programs' scan counts them.
struct Lib_Counts
{
    int m_Poems = 0;
    int m_Authors = 0;
    int m_Cats = 0;
};

// One finding of a hand-edited library: where it is and what the programs
// make of that line.
struct Lib_Problem
{
    int m_Line = 0; // 1-based
    int m_Column = 0; // 1-based byte column; 0 when the whole line is meant
    QString m_Message;
    // Information only: something valid the format allows, said so that a
    // reader who meets it knows why it is there; no problem.
    bool m_Info = false;
};

// Every finding of the library's bytes, in the order of the lines, in one
// pass that decodes only the names (headers, titles, authors): bytes that
// are not GBK and characters that strict GBK readers refuse, lines the
// readers take for another kind of line than the keeper meant, records
// without their author, note or end line, poems before the first header,
// empty names and names holding control characters, the same poem (title,
// author and lines) twice, stand-in marks and notes that do not pair, line
// ends other than CR LF; as information, a category without poems and an
// end line outside any record. The library's figures, as the programs count
// them, go to *counts when it is given.
QList<Lib_Problem> Check_Lib(QByteArrayView bytes, Lib_Counts *counts = nullptr);
