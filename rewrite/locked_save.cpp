#include "locked_save.h"

#include "file_ops.h"
#include "file_writing.h"
#include "lib_lock.h"
#include "lib_replace.h"

#include <QFileInfo>

#include <initializer_list>

namespace {

// What each outcome tells: the manager's box (%1 the file it names, %2 the
// system's reason) and lylib import's line (%1 the library, %2 the file
// named, %3 the reason). Every failure but Saved_Not_Synced leaves the
// library as it was, and the manager's edits stay in its fields.
struct Outcome_Texts
{
    Lib_Save_Outcome m_Outcome;
    const char16_t *m_Manager;
    const char16_t *m_Import;
};

constexpr Outcome_Texts Outcome_Table[] = {
    {Lib_Save_Outcome::Saved, u"", u""},
    // The new library is in place; only its staying there through a power
    // failure is unsure.
    {Lib_Save_Outcome::Saved_Not_Synced, u"新的库文件已经替换了原来的，但没能确认它已写到磁盘上。",
     u"%1 has been replaced, but flushing its directory to disk failed."},
    {Lib_Save_Outcome::Read_Only, u"库文件是只读的，不能写入。库文件没有改动。",
     u"%1 is read-only; nothing was written."},
    {Lib_Save_Outcome::Unencodable, u"这首诗中有GBK编码无法表示的字。库文件没有改动。",
     u"the new library could not replace %1; it is unchanged."},
    {Lib_Save_Outcome::Busy,
     u"另一个库文件管理程序正在保存这个库文件，这次没有写入。库文件没有改动。你的修改还在窗口里。请稍后再保存。",
     u"a library manager is saving %1; nothing was written. Run the import again."},
    {Lib_Save_Outcome::Lock_Failed, u"不能锁定锁文件%1（%2），这次没有写入。库文件没有改动。你的修改还在窗口里。",
     u"cannot lock %2 (%3); nothing was written."},
    {Lib_Save_Outcome::Not_Regular, u"%1不是普通文件，不能用新写的库文件替换它。库文件没有改动。",
     u"%2 is not a regular file; nothing was written."},
    {Lib_Save_Outcome::Changed,
     u"库文件在读入之后被改动过（也许另一个程序保存了它），这次没有写入。现在重新读入库文件；你的修改还在窗口里。"
     u"再保存一次，就会存入重新读入的库文件。",
     u"%1 changed while the import ran (another program saved it?); nothing was written. Run the import again."},
    {Lib_Save_Outcome::Create_Failed, u"不能创建临时文件%1（%2）。库文件没有改动。你的修改还在窗口里。",
     u"cannot create the temporary file %2 (%3); %1 is unchanged."},
    {Lib_Save_Outcome::Write_Failed, u"写临时文件LyLib.$$$时出错（磁盘可能已满）。库文件没有改动。",
     u"writing the temporary file %2 failed (%3); %1 is unchanged."},
    {Lib_Save_Outcome::Flush_Failed, u"临时文件LyLib.$$$没能完整地写到磁盘上。库文件没有改动。",
     u"the temporary file %2 could not be put on the disk (%3); %1 is unchanged."},
    {Lib_Save_Outcome::Rename_Failed, u"不能用新写的库文件替换原来的库文件。库文件没有改动。",
     u"the new library could not replace %1; it is unchanged."},
};

constexpr bool Rows_In_Order()
{
    int row = 0;
    for (const Outcome_Texts &texts : Outcome_Table) {
        if (int(texts.m_Outcome) != row++)
            return false;
    }
    return row == int(Lib_Save_Outcome::Rename_Failed) + 1;
}
static_assert(Rows_In_Order(), "one row for each Lib_Save_Outcome, in its order");

// text with each %N replaced by the Nth of args, in one pass, so that an
// argument holding "%2" stays as it is.
QString Filled(const char16_t *text, std::initializer_list<QString> args)
{
    const QStringView view(text);
    QString out;
    for (qsizetype i = 0; i < view.size(); ++i) {
        const qsizetype n = i + 1 < view.size() ? view[i + 1].unicode() - u'1' : -1;
        if (view[i] == u'%' && n >= 0 && n < qsizetype(args.size())) {
            out += *(args.begin() + n);
            ++i;
        } else {
            out += view[i];
        }
    }
    return out;
}

Lib_Save_Outcome Outcome_Of(Replace_Step step)
{
    switch (step) {
    case Replace_Step::None: return Lib_Save_Outcome::Saved;
    case Replace_Step::Create: return Lib_Save_Outcome::Create_Failed;
    case Replace_Step::Write: return Lib_Save_Outcome::Write_Failed;
    // Either failure leaves it unsure that the temporary file is whole on disk, and both come
    // before the rename, so they share one outcome.
    case Replace_Step::Flush:
    case Replace_Step::Close: return Lib_Save_Outcome::Flush_Failed;
    case Replace_Step::Rename: return Lib_Save_Outcome::Rename_Failed;
    case Replace_Step::Sync_Dir: return Lib_Save_Outcome::Saved_Not_Synced;
    }
    return Lib_Save_Outcome::Saved;
}

// Why what stands at the library's name now takes no save: a library
// that was Missing has been made since (it is not replaced), one that was
// Read is no regular file. Saved when neither.
Lib_Save_Result Out_Of_Place(const QString &lib_path, const QString &target, Lib_Was was)
{
    if (was == Lib_Was::Missing) {
        if (QFileInfo(lib_path).exists() || QFileInfo(lib_path).isSymLink())
            return {Lib_Save_Outcome::Changed, lib_path, 0};
    } else if (!Lib_Regular(target)) {
        return {Lib_Save_Outcome::Not_Regular, target, 0};
    }
    return {};
}

// What happens while the save lock is held; target is the library's
// Lib_Target, resolved once for the whole save.
Lib_Save_Result Save_Locked(File_Ops &ops, const QString &lib_path, const QString &target, QByteArrayView indexed,
                            QByteArrayView bytes, Lib_Was was)
{
    const Lib_Save_Result moved = Out_Of_Place(lib_path, target, was);
    if (moved.m_Outcome != Lib_Save_Outcome::Saved)
        return moved;
    // Another manager may have saved since we read the library; checked
    // again here, under the lock, no one can save between the check and
    // our rename.
    if (was == Lib_Was::Read && !Still_Indexed(target, indexed))
        return {Lib_Save_Outcome::Changed, lib_path, 0};
    int error = 0;
    const Replace_Step failed = Replace_Lib(ops, target, bytes, &error);
    return {Outcome_Of(failed), Temp_Path(target), error};
}

} // namespace

Lib_Save_Result Save_Lib(File_Ops &ops, Lib_Lock &lock, const QString &lib_path, QByteArrayView indexed, bool encodable,
                         QByteArrayView composed, Lib_Was was)
{
    const QString target = Lib_Target(lib_path);
    // Before the lock: no lock file is made beside what is no library (a
    // device a link points to), and again under it.
    const Lib_Save_Result moved = Out_Of_Place(lib_path, target, was);
    if (moved.m_Outcome != Lib_Save_Outcome::Saved)
        return moved;
    if (was == Lib_Was::Read && !Lib_Writable(target))
        return {Lib_Save_Outcome::Read_Only, lib_path, 0};
    if (!encodable)
        return {Lib_Save_Outcome::Unencodable, lib_path, 0};
    switch (lock.Lock_Save(ops, target)) {
    case Save_Lock::Busy: return {Lib_Save_Outcome::Busy, lock.Path(), 0};
    case Save_Lock::Failed: return {Lib_Save_Outcome::Lock_Failed, lock.Path(), lock.Error()};
    case Save_Lock::Taken: break;
    }
    const Lib_Save_Result result = Save_Locked(ops, lib_path, target, indexed, composed, was);
    lock.Unlock_Save(ops);
    return result;
}

QString Save_Message(const Lib_Save_Result &result)
{
    return Filled(Outcome_Table[int(result.m_Outcome)].m_Manager, {result.m_Path, qt_error_string(result.m_Error)});
}

QString Import_Save_Message(const Lib_Save_Result &result, const QString &lib_path)
{
    return Filled(Outcome_Table[int(result.m_Outcome)].m_Import,
                  {lib_path, result.m_Path, Write_Failure(result.m_Error)});
}
