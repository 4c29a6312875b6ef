#pragma once

#include <QByteArrayView>
#include <QString>

// The most a settings file may hold: the settings of the most recent
// libraries take a few kilobytes.
constexpr qint64 Max_Settings_Bytes = 1024 * 1024;

// What stands at the settings file's path, read as the programs read every
// file: only a regular file of at most Max_Settings_Bytes, without waiting
// for a FIFO's writer.
enum class Settings_File_Kind {
    // Nothing there yet: the first change makes the file.
    Missing,
    // Settings to read.
    Sound,
    // A regular file that holds no settings (too large, or bytes that are no
    // settings text): to be kept aside, whole.
    Damaged,
    // What cannot be read, or is no regular file: never written over.
    Unreadable,
};

struct Settings_File_Check
{
    Settings_File_Kind m_Kind = Settings_File_Kind::Missing;
    // Why it is damaged or cannot be read, as "it is a FIFO (named pipe)".
    QString m_Why;
};

Settings_File_Check Check_Settings_File(const QString &path);

// True when bytes read as the text of a settings file: UTF-8 without
// control characters other than tabs and line ends, each line a group's
// name, a key with its value, a comment or empty.
bool Reads_As_Settings(QByteArrayView bytes);

// Why the settings may not be written at path now, empty when they may:
// only a regular file of at most Max_Settings_Bytes is written, also through
// a link to one, and a path with nothing there is made one. Anything else
// (a device, a FIFO, a directory, a link to one of them or to nothing) is
// left as it is.
QString Unwritable_Because(const QString &path);
