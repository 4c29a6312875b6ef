#pragma once

#include <QByteArray>
#include <QString>

// The whole file at path, or nothing when it cannot be read.
QByteArray File_Bytes(const QString &path);

// Makes or replaces the file at path with these bytes; whether all of them
// were written.
bool Write_File(const QString &path, const QByteArray &bytes);
