#pragma once

#include <QString>

#include <chrono>

class File_Ops;

// The lock file beside the usual library, "Ly.lib.lock": it is never
// renamed or removed, so a lock on it outlives every replacement of the
// library.
extern const QString Lock_Name;

// The lock file of the library whose target (Lib_Target) is given, in the
// directory of the file a replacement writes, where the temporary file
// goes too: Lock_Name for the usual library (Ly.lib in any letter case),
// the library's own name with ".lock" for any other, so that the
// libraries of one shelf lock apart.
QString Lock_Path(const QString &target);

// Whether another manager has the library open.
enum class Others_Present { No, Yes, Unknown };

enum class Save_Lock { Taken, Busy, Failed };

// One manager's hold on the lock file: the in-use byte held shared for the
// whole run, and the save byte held exclusively from the check that the
// library is still the one indexed until the directory has been flushed.
class Lib_Lock
{
public:
    Lib_Lock() = default;
    Lib_Lock(const Lib_Lock &) = delete;
    Lib_Lock &operator=(const Lib_Lock &) = delete;
    ~Lib_Lock();

    // Opens the lock file and takes the in-use byte; tells whether another
    // manager holds it too. Unknown when the lock file cannot be opened
    // (a read-only directory), and without one when the library is no
    // regular file: a save tries again.
    Others_Present Join(File_Ops &ops, const QString &lib_path);
    // Takes the save byte of the library whose target (Lib_Target) is
    // given, trying for up to Save_Wait.
    Save_Lock Lock_Save(File_Ops &ops, const QString &target);
    void Unlock_Save(File_Ops &ops);
    // Lets go of both bytes and closes the lock file.
    void Leave();

    // Why Lock_Save failed: the lock file and the system's error number.
    QString Path() const { return m_Open_Path; }
    int Error() const { return m_Last_Error; }

    // How long a save waits for another one to end.
    std::chrono::milliseconds m_Save_Wait{2000};

private:
    bool Open(File_Ops &ops, const QString &target);

    int m_Fd = -1;
    QString m_Open_Path;
    int m_Last_Error = 0;
};
