#pragma once

#include "open_problem.h"

#include <QByteArray>
#include <QString>

// Opens path for reading as the programs open every file they read: only a
// regular file of at most max_bytes, and without waiting for a writer of a
// FIFO. The descriptor (close-on-exec), or -1 with *problem saying why;
// *size receives the file's size at the open, as far as which it is read.
int Open_Regular_File(const QString &path, qint64 max_bytes, Open_Problem *problem, qint64 *size);

// The whole of a file opened so, up to its size at the open: a file that
// grows meanwhile neither keeps the reader going nor fills its memory.
// False, with *problem saying why, when it cannot be opened or read.
bool Read_Regular_File(const QString &path, qint64 max_bytes, QByteArray *bytes, Open_Problem *problem);

// Reads up to wanted bytes of fd into bytes, going on after interruptions;
// stops early at the end of the file. False with errno set on an error.
bool Read_Up_To(int fd, qint64 wanted, QByteArray *bytes);

// Reads fd up to its end, but never more than max_bytes: for a stream
// such as standard input, whose size is not known beforehand. False with
// *problem saying why (Too_Large when there is more).
bool Read_Stream(int fd, const QString &name, qint64 max_bytes, QByteArray *bytes, Open_Problem *problem);
