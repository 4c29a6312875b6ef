#pragma once

#include <QByteArrayView>
#include <QString>

// Writes all of bytes to fd, going on after interruptions and short
// writes. A write that would start at the file size limit (ulimit -f) is
// not made, since the kernel would end the program with SIGXFSZ: it fails
// with EFBIG instead. False with errno set.
bool Write_All(int fd, QByteArrayView bytes);

// What the error number of a failed write means, in words that name the
// cause: a full disk, a used-up quota and the file size limit plainly,
// anything else as the system says it.
QString Write_Failure(int error);

// Makes every write past the file size limit fail with EFBIG instead of
// ending the program with SIGXFSZ, also the writes that do not go through
// Write_All (standard output, caches of the libraries the program uses).
// Each program calls it first.
void Ignore_File_Size_Signal();
