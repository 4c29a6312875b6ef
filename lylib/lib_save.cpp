/*
 * Checks under the save lock that the library is unchanged and writable, replaces it, and turns
 * the step that failed, if any, into an outcome for the caller.
 */
#include "lib_save.h"

#include "lib_lock.h"

#include <QFileInfo>

namespace {

Save_Result Save_Locked(File_Ops &ops, const QString &lib_path, bool existed, QByteArrayView indexed,
                        QByteArrayView bytes)
{
    // Checked with the lock already held, so that no other save under it falls between this check
    // and the replacement.
    const bool still_read = existed ? Still_Indexed(lib_path, indexed) : !QFileInfo::exists(lib_path);
    if (!still_read)
        return Save_Result{Save_Outcome::Changed_Meanwhile};
    if (existed && !Lib_Writable(lib_path))
        return Save_Result{Save_Outcome::Read_Only};
    const Replace_Step failed = Replace_Lib(ops, lib_path, bytes);
    switch (failed) {
    case Replace_Step::None: return Save_Result{Save_Outcome::Saved};
    case Replace_Step::Sync_Dir: return Save_Result{Save_Outcome::Saved_Unsynced, failed};
    default: return Save_Result{Save_Outcome::Failed, failed};
    }
}

} // namespace

Save_Result Save_Library(File_Ops &ops, const QString &lib_path, bool existed, QByteArrayView indexed,
                         QByteArrayView bytes)
{
    Lib_Lock lock;
    switch (lock.Lock_Save(ops, lib_path)) {
    case Save_Lock::Busy: return Save_Result{Save_Outcome::Busy};
    case Save_Lock::Failed: return Save_Result{Save_Outcome::Lock_Failed, Replace_Step::None, lock.Error()};
    case Save_Lock::Taken: break;
    }
    const Save_Result result = Save_Locked(ops, lib_path, existed, indexed, bytes);
    // Reached whatever Save_Locked returns, so a refused save gives the lock back too.
    lock.Unlock_Save(ops);
    return result;
}
