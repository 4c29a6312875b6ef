#pragma once

#include <QString>
#include <QtGlobal>

// The largest library the programs read: 64 MiB. The index holds at most
// 501 poems, and a library at that capacity with long poems and notes is
// well under 1 MiB, so this leaves a hundred times the room while the
// manager, which holds a few copies of the library while it saves, stays
// within some hundred megabytes. Positions are 32-bit, which would
// address 2 GiB.
constexpr qint64 Max_Lib_Bytes = qint64(64) * 1024 * 1024;

// Why a library could not be opened.
enum class Open_Fault {
    None,
    // The system refused the open (missing, no permission, ...).
    Cannot_Open,
    // Not a regular file: a FIFO, a device, a socket or a directory.
    Not_Regular,
    // A regular file larger than Max_Lib_Bytes.
    Too_Large,
};

struct Open_Problem
{
    Open_Fault Failure = Open_Fault::None;
    QString Path;
    // The system's error number, for Cannot_Open.
    int Error = 0;
    // The st_mode of what was opened, for Not_Regular.
    quint32 Mode = 0;
    // The size in bytes, for Too_Large.
    qint64 Size = 0;
};

// A line for standard error that says what stands in the way.
QString Open_Problem_Explanation(const Open_Problem &problem);
