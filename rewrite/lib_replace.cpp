/*
 * Puts new bytes in the place of a library file so that a failure before the rename leaves the old
 * file whole. Lib_Target settles which file is meant, and Temp_Path names the temporary file in
 * the same directory. Replace_Lib clears away an old temporary file and hands over to
 * Replace_File, which runs the steps in order and reports the first that failed. The other
 * functions are checks on the file's kind, permissions and contents.
 */
#include "lib_replace.h"

#include "file_ops.h"
#include "lib_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

const QString Temp_Name = QStringLiteral("LyLib.$$$");

QString Lib_Target(const QString &lib_path)
{
    const QFileInfo info(lib_path);
    if (!info.isSymLink())
        return lib_path;
    const QString target = info.canonicalFilePath();
    // The canonical path is empty for a link that points to nothing; the link's own path is then
    // returned, which Lib_Regular refuses.
    return target.isEmpty() ? lib_path : target;
}

bool Is_Usual_Lib_Name(const QString &name)
{
    return name.compare(QStringLiteral("Ly.lib"), Qt::CaseInsensitive) == 0;
}

QString Temp_Path(const QString &target)
{
    const QFileInfo file(target);
    // "Poems.lib" gets "Poems.lib.$$$", while "LY.LIB" gets Temp_Name.
    return file.dir().filePath(Is_Usual_Lib_Name(file.fileName()) ? Temp_Name
                                                                  : file.fileName() + QStringLiteral(".$$$"));
}

bool Still_Indexed(const QString &path, QByteArrayView indexed)
{
    Line_File file;
    return file.Open(path) && file.Holds(indexed);
}

bool Lib_Regular(const QString &target)
{
    struct stat st;
    // lstat looks at a link itself, where stat would report the file behind it.
    return ::lstat(QFile::encodeName(target).constData(), &st) == 0 && S_ISREG(st.st_mode);
}

bool Lib_Marked_Read_Only(const QString &lib_path)
{
    struct stat st;
    return ::stat(QFile::encodeName(Lib_Target(lib_path)).constData(), &st) == 0 && (st.st_mode & 0222) == 0;
}

bool Lib_Writable(const QString &target)
{
    const QByteArray name = QFile::encodeName(target);
    struct stat st;
    if (::stat(name.constData(), &st) != 0)
        return false;
    // The mode bits are tested too because access grants root writing even to a file marked
    // read-only.
    return (st.st_mode & 0222) != 0 && ::access(name.constData(), W_OK) == 0;
}

Replace_Step Replace_File(File_Ops &ops, const QString &target, const QString &temp, const File_Owner &owner,
                          QByteArrayView bytes, int *error)
{
    int failed_errno = 0;
    // Notes the error of the step that failed before the clean-up calls
    // after it change errno.
    const auto fail = [&failed_errno](Replace_Step step) {
        failed_errno = errno;
        return step;
    };
    Replace_Step failed = Replace_Step::None;
    const int fd = ops.Create(temp, owner);
    if (fd < 0) {
        failed = fail(Replace_Step::Create);
    } else {
        if (!ops.Write(fd, bytes))
            failed = fail(Replace_Step::Write);
        else if (!ops.Flush(fd))
            failed = fail(Replace_Step::Flush);
        if (failed != Replace_Step::None) {
            ops.Close(fd);
            ops.Remove(temp);
        } else if (!ops.Close(fd)) {
            // The descriptor is not closed a second time after a failed close; only the temporary
            // file is removed.
            failed = fail(Replace_Step::Close);
            ops.Remove(temp);
        } else if (!ops.Rename(temp, target)) {
            failed = fail(Replace_Step::Rename);
            ops.Remove(temp);
        } else if (!ops.Sync_Dir(QFileInfo(target).absolutePath())) {
            // The rename has used up the temporary file, so nothing is left to remove here.
            failed = fail(Replace_Step::Sync_Dir);
        }
    }
    if (error)
        *error = failed_errno;
    return failed;
}

Replace_Step Replace_Lib(File_Ops &ops, const QString &target, QByteArrayView bytes, int *error)
{
    const QString temp = Temp_Path(target);

    File_Owner owner;
    Owner_Of(target, &owner);
    // Left from a rewrite that was cut short; not being there is no failure.
    ops.Remove(temp);
    return Replace_File(ops, target, temp, owner, bytes, error);
}
