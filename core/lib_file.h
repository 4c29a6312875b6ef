#pragma once

#include "lib_format.h"
#include "open_problem.h"

#include <QByteArray>
#include <QFile>
#include <QString>

// The open library: whole lines read from settable 1-based byte positions.
// A line ends at LF; a CR right before the LF is part of the line end, so
// files with LF-only lines keep correct positions too. A last line without
// a line end is still a line. Reads go through a buffer of our own: the
// scan and the filters read many short lines.
//
// Only a regular file of at most Max_Lib_Bytes is opened, and it is read
// as far as its size when it was opened: a FIFO, a device or a file that
// keeps growing can neither block the program nor fill its memory.
class Line_File
{
public:
    // False when the file cannot be opened or is refused; Problem() says why.
    bool Open(const QString &path);
    const Open_Problem &Problem() const { return m_Last_Problem; }
    void Close();
    bool Is_Open() const { return m_File.isOpen(); }
    QString Path() const { return m_Last_Problem.m_Path; }

    Lib_Pos Pos() const { return Lib_Pos(m_Buffer_Start + m_At + 1); }
    bool Seek(Lib_Pos pos);
    bool At_End();
    // The next line without its line end; empty at the end of the file.
    QByteArray Read_Line();
    // The same without a copy: the view holds until the next read or seek.
    QByteArrayView Next_Line();
    // The whole content, for a check that the file is still the one indexed.
    QByteArray Read_All();

private:
    bool Fill();

    QFile m_File;
    Open_Problem m_Last_Problem;
    qint64 m_Size = 0; // the file's size when it was opened
    QByteArray m_Buffer;
    qint64 m_Buffer_Start = 0; // file offset of Buffer[0]
    qsizetype m_At = 0; // next byte to read, in Buffer
};
