#pragma once

#include "lib_format.h"
#include "open_problem.h"

#include <QByteArray>
#include <QString>

// The open library: whole lines read from settable byte positions.
// A line ends at LF; a CR right before the LF is part of the line end, so
// files with LF-only lines keep correct positions too. A last line without
// a line end is still a line.
//
// The file is read whole at its first use and every read after that is in
// memory; the bytes are one buffer that the scan, the reads and the
// manager's copy of what was indexed share. Only a regular file of at most
// Max_Lib_Bytes is opened, and it is read as far as its size when it was
// opened: a FIFO, a device or a file that keeps growing can neither block
// the program nor fill its memory.
// Asks the system to back a large buffer (its capacity) with huge pages: faulting in
// tens of megabytes page by page costs as much as reading them.
void Ask_Huge_Pages(QByteArray &buffer);

class Line_File
{
public:
    Line_File() = default;
    Line_File(Line_File &&other) noexcept;
    Line_File &operator=(Line_File &&other) noexcept;
    Line_File(const Line_File &) = delete;
    Line_File &operator=(const Line_File &) = delete;
    ~Line_File();

    // False when the file cannot be opened or is refused; Problem() says why.
    bool Open(const QString &path);
    // Bytes held in memory read as the file at path would be: the bytes a
    // save has just written there, or the head of a file.
    void Hold(const QString &path, const QByteArray &bytes);
    const Open_Problem &Problem() const { return m_Last_Problem; }
    void Close();
    bool Is_Open() const { return m_Open; }
    QString Path() const { return m_Last_Problem.m_Path; }

    Lib_Pos Pos() const { return Lib_Pos(m_At); }
    bool Seek(Lib_Pos pos);
    bool At_End();
    // The next line without its line end; empty at the end of the file.
    QByteArray Read_Line();
    // The same without a copy: the view holds while the file stays open.
    QByteArrayView Next_Line();
    // The whole content, shared with the reads rather than copied.
    QByteArray Read_All() { return Bytes(); }
    const QByteArray &Bytes();
    // The bytes read so far: all of them once Bytes() has read them, as
    // every scan does.
    const QByteArray &Held() const { return m_Bytes; }
    // The first bytes of the file, at most count, without reading the rest.
    QByteArray Head(qint64 count);
    // True when the file holds exactly these bytes, compared piece by piece
    // as it is read, without a copy of it.
    bool Holds(QByteArrayView bytes);

private:
    // Up to count bytes from offset into buffer: the bytes read.
    qint64 Read_At(qint64 offset, char *buffer, qint64 count);
    void Load();
    void Let_Go();

    int m_Fd = -1; // until the bytes are read
    bool m_Open = false;
    Open_Problem m_Last_Problem;
    qint64 m_Size = 0; // the file's size when it was opened
    QByteArray m_Bytes;
    qsizetype m_At = 0; // file offset of the next byte to read
};
