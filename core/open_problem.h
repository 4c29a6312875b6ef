#pragma once

#include <QString>
#include <QtGlobal>

// The largest library the programs read: 64 MiB. The whole of Tang poetry
// is about 10 MiB, so this leaves six times the room while the manager,
// which holds a few copies of the library while it saves, stays within some
// hundred megabytes. Positions are 32-bit, which would address 2 GiB.
constexpr qint64 Max_Lib_Bytes = qint64(64) * 1024 * 1024;

// bytes in MiB with one decimal, as the messages give sizes.
QString Megabytes(qint64 bytes);

// Why a library could not be opened.
enum class Open_Fault {
    None,
    // The system refused the open (missing, no permission, ...).
    Cannot_Open,
    // Not a regular file: a FIFO, a device, a socket or a directory.
    Not_Regular,
    // A regular file larger than the limit, or a stream longer than it.
    Too_Large,
    // Opened, but a read failed.
    Cannot_Read,
};

struct Open_Problem
{
    Open_Fault m_Failure = Open_Fault::None;
    QString m_Path;
    // The system's error number, for Cannot_Open and Cannot_Read.
    int m_Error = 0;
    // The st_mode of what was opened, for Not_Regular.
    quint32 m_Mode = 0;
    // The size in bytes, for Too_Large; -1 for a stream, whose size is not known.
    qint64 m_Size = 0;
    // The most that was to be read, for Too_Large.
    qint64 m_Limit = Max_Lib_Bytes;
};

// Whom a size beyond its limit is told to, each in the words of its row of
// Limit_Texts (open_problem.cpp).
enum class Limit_Words {
    // The programs' boxes, in MB: "70.0 MB，超过了程序能读入的64.0 MB".
    Box,
    // A line for standard error about a file read: "73400320 bytes, more
    // than the 67108864 bytes that are read".
    Read,
    // A library that would be written: "... bytes, more than the 67108864
    // bytes the programs read".
    Written,
    // A settings file: "... bytes, more than the 1048576 a settings file may".
    Settings,
};

// size against limit in words; a size below 0, of a stream, which is not
// known, only as "more than the 67108864 bytes that are read".
QString Beyond_Limit_Text(qint64 size, Limit_Words words = Limit_Words::Box, qint64 limit = Max_Lib_Bytes);

// What a file that is not a regular one is, from its st_mode, as
// "a FIFO (named pipe)" or "a directory"; and as the programs' boxes say
// it, "它是一个目录，不是普通文件".
QString File_Kind_Text(quint32 mode);
QString File_Kind_Chinese(quint32 mode);

// A line for standard error that says what stands in the way; what names
// the file's part, as in "the library" or "the source".
QString Open_Problem_Explanation(const Open_Problem &problem, const QString &what = QStringLiteral("the library"));
