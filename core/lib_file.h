#pragma once

#include "lib_format.h"

#include <QByteArray>
#include <QFile>
#include <QString>

// The open library: whole lines read from settable 1-based byte positions.
// A line ends at LF; a CR right before the LF is part of the line end, so
// files with LF-only lines keep correct positions too. A last line without
// a line end is still a line. Reads go through a buffer of our own: the
// scan and the filters read many short lines.
class Line_File
{
public:
    bool Open(const QString &path);
    void Close();
    bool Is_Open() const { return File.isOpen(); }
    QString Path() const { return File.fileName(); }

    Lib_Pos Pos() const { return Lib_Pos(Buffer_Start + At + 1); }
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

    QFile File;
    QByteArray Buffer;
    qint64 Buffer_Start = 0; // file offset of Buffer[0]
    qsizetype At = 0; // next byte to read, in Buffer
};
