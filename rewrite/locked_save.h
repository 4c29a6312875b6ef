#pragma once

#include <QByteArrayView>
#include <QString>

class File_Ops;
class Lib_Lock;

// How a save or a delete ended.
enum class Lib_Save_Outcome {
    Saved,
    // Saved, but the directory could not be flushed.
    Saved_Not_Synced,
    Read_Only,
    // A poem text holds a character GBK lacks.
    Unencodable,
    // Another manager's save holds the lock.
    Busy,
    // The lock file cannot be opened or locked.
    Lock_Failed,
    // What stands at the library's name is no regular file now.
    Not_Regular,
    // The library changed since it was read: it is to be read anew.
    Changed,
    Create_Failed,
    Write_Failed,
    Flush_Failed,
    Rename_Failed,
};

struct Lib_Save_Result
{
    Lib_Save_Outcome m_Outcome = Lib_Save_Outcome::Saved;
    // The file in the way and the system's error number, where there is one.
    QString m_Path;
    int m_Error = 0;
};

// What the saver found at the library's name when it read it: the library,
// whose bytes it indexed, or nothing yet (a library that a save creates).
enum class Lib_Was { Read, Missing };

// Puts composed, made by Compose_Lib from the indexed bytes (encodable
// false when it failed), in the place of the library at lib_path. Under
// the save lock the check that the file still holds the indexed bytes
// runs, and the temporary file is removed and created, written, flushed,
// renamed over the library and the directory flushed. Only the lock's
// holder touches the temporary file, so two managers never write over
// each other's save. A library that was Missing is created only while
// there is still none.
Lib_Save_Result Save_Lib(File_Ops &ops, Lib_Lock &lock, const QString &lib_path, QByteArrayView indexed, bool encodable,
                         QByteArrayView composed, Lib_Was was = Lib_Was::Read);

// The message that tells the user how the save ended; empty for Saved.
// Every failure but Saved_Not_Synced leaves the library as it was.
QString Save_Message(const Lib_Save_Result &result);
// The same for lylib's import, in English, about the library at lib_path.
QString Import_Save_Message(const Lib_Save_Result &result, const QString &lib_path);
