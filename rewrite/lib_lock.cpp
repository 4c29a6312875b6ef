/*
 * Keeps managers of one library from saving at the same time and tells whether another one has it
 * open. Both answers come from byte locks on one lock file, whose descriptor Join and Lock_Save
 * get through Open and share. Join leaves that descriptor open with the in-use byte, and Lock_Save
 * adds the save byte, which Unlock_Save gives back. Leave ends both by closing the file.
 */
#include "lib_lock.h"

#include "file_ops.h"
#include "lib_replace.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <thread>
#include <unistd.h>

const QString Lock_Name = QStringLiteral("Ly.lib.lock");

QString Lock_Path(const QString &target)
{
    const QFileInfo file(target);
    return file.dir().filePath(Is_Usual_Lib_Name(file.fileName()) ? Lock_Name
                                                                  : file.fileName() + QStringLiteral(".lock"));
}

Lib_Lock::~Lib_Lock()
{
    Leave();
}

bool Lib_Lock::Open(File_Ops &ops, const QString &target)
{
    const QString path = Lock_Path(target);
    // A descriptor for the same path is kept, and with it the in-use byte. Another path drops both
    // locks first.
    if (m_Fd >= 0 && path == m_Open_Path)
        return true;
    Leave();
    m_Open_Path = path;
    m_Fd = ops.Open_Lock(path);
    if (m_Fd < 0) {
        m_Last_Error = errno;
        return false;
    }
    // A lock file opened read-only takes the shared byte all the same.
    if (ops.Try_Lock(m_Fd, Lock_Byte::In_Use, Lock_Kind::Shared) == Lock_Try::Failed)
        m_Last_Error = errno;
    // True means only that the file is open: without the in-use byte a save can still try its own.
    return true;
}

Others_Present Lib_Lock::Join(File_Ops &ops, const QString &lib_path)
{
    // Beside what is no regular file (a device a link points to) no lock
    // file is made.
    const QString target = Lib_Target(lib_path);
    if (!Lib_Regular(target) || !Open(ops, target))
        return Others_Present::Unknown;
    return ops.Held_Elsewhere(m_Fd, Lock_Byte::In_Use, Lock_Kind::Exclusive) ? Others_Present::Yes : Others_Present::No;
}

Save_Lock Lib_Lock::Lock_Save(File_Ops &ops, const QString &target)
{
    if (!Open(ops, target))
        return Save_Lock::Failed;
    const auto deadline = std::chrono::steady_clock::now() + m_Save_Wait;
    for (;;) {
        switch (ops.Try_Lock(m_Fd, Lock_Byte::Save, Lock_Kind::Exclusive)) {
        case Lock_Try::Taken: return Save_Lock::Taken;
        case Lock_Try::Failed: m_Last_Error = errno; return Save_Lock::Failed;
        case Lock_Try::Held_Elsewhere: break;
        }
        // Checked after a try, so even a wait of zero tries once.
        if (std::chrono::steady_clock::now() >= deadline)
            return Save_Lock::Busy;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

void Lib_Lock::Unlock_Save(File_Ops &ops)
{
    if (m_Fd >= 0)
        ops.Unlock(m_Fd, Lock_Byte::Save);
}

void Lib_Lock::Leave()
{
    // Closing the last descriptor of the open file drops its locks.
    if (m_Fd >= 0)
        ::close(m_Fd);
    // Makes a second Leave, such as the destructor's, do nothing.
    m_Fd = -1;
}
