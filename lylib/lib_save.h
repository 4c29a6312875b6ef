#pragma once

#include "lib_replace.h"

#include <QByteArrayView>
#include <QString>

class File_Ops;

enum class Save_Outcome { Saved, Saved_Unsynced, Changed_Meanwhile, Read_Only, Busy, Lock_Failed, Failed };

struct Save_Result
{
    Save_Outcome Outcome = Save_Outcome::Failed;
    Replace_Step Failed_Step = Replace_Step::None;
    // For Lock_Failed: the system's error number on the lock file.
    int Error = 0;
};

// Replaces the library at lib_path with bytes the way the manager saves:
// only while the file still holds indexed, the bytes it was read as (or,
// when existed is false, while there is still no file), and through the
// manager's replacement, which leaves the old library whole until the new
// one is complete on disk. It holds the managers' save lock from the check
// through the replacement, so that it never writes over a manager's save
// (Busy when a manager's save holds it past the wait). This is the one
// place where lylib replaces a library.
Save_Result Save_Library(File_Ops &ops, const QString &lib_path, bool existed, QByteArrayView indexed,
                         QByteArrayView bytes);
