#include "lib_save.h"

#include <QFileInfo>

Save_Result Save_Library(File_Ops &ops, const QString &lib_path, bool existed, QByteArrayView indexed,
                         QByteArrayView bytes)
{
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
