#pragma once

#include <QByteArrayView>
#include <QList>
#include <QString>

// One problem of a hand-edited library: where it is and what the programs
// make of that line.
struct Lib_Problem
{
    int m_Line = 0; // 1-based
    int m_Column = 0; // 1-based byte column; 0 when the whole line is meant
    QString m_Message;
};

// Every problem of the library's bytes, in the order of the lines: bytes
// that are not GBK and characters that strict GBK readers refuse, lines the
// readers take for another kind of line than the keeper meant, records
// without their author, note or end line, poems before the first header,
// empty names, the same poem (title, author and lines) twice, and line ends
// other than CR LF.
QList<Lib_Problem> Check_Lib(QByteArrayView bytes);
