#include "lib_replace.h"

#include "file_ops.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>
#include <unistd.h>

const QString Temp_Name = QStringLiteral("LyLib.$$$");

QString Lib_Target(const QString &lib_path)
{
    const QFileInfo info(lib_path);
    if (!info.isSymLink())
        return lib_path;
    const QString target = info.canonicalFilePath();
    return target.isEmpty() ? lib_path : target;
}

QString Temp_Path(const QString &lib_path)
{
    return QFileInfo(Lib_Target(lib_path)).dir().filePath(Temp_Name);
}

bool Still_Indexed(const QString &lib_path, QByteArrayView indexed)
{
    QFile file(lib_path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    if (file.size() != indexed.size())
        return false;
    return file.readAll() == indexed;
}

bool Lib_Writable(const QString &lib_path)
{
    const QByteArray target = QFile::encodeName(Lib_Target(lib_path));
    struct stat st;
    if (::stat(target.constData(), &st) != 0)
        return false;
    return (st.st_mode & 0222) != 0 && ::access(target.constData(), W_OK) == 0;
}

Replace_Step Replace_Lib(File_Ops &ops, const QString &lib_path, QByteArrayView bytes)
{
    const QString target = Lib_Target(lib_path);
    const QString dir = QFileInfo(target).absolutePath();
    const QString temp = Temp_Path(lib_path);

    File_Owner owner;
    struct stat st;
    if (::stat(QFile::encodeName(target).constData(), &st) == 0) {
        owner.Mode = st.st_mode;
        owner.Uid = st.st_uid;
        owner.Gid = st.st_gid;
    }

    // Left from a rewrite that was cut short; not being there is no failure.
    ops.Remove(temp);
    const int fd = ops.Create(temp, owner);
    if (fd < 0)
        return Replace_Step::Create;

    Replace_Step failed = Replace_Step::None;
    if (!ops.Write(fd, bytes))
        failed = Replace_Step::Write;
    else if (!ops.Flush(fd))
        failed = Replace_Step::Flush;
    if (failed != Replace_Step::None) {
        ops.Close(fd);
        ops.Remove(temp);
        return failed;
    }
    if (!ops.Close(fd)) {
        ops.Remove(temp);
        return Replace_Step::Close;
    }
    if (!ops.Rename(temp, target)) {
        ops.Remove(temp);
        return Replace_Step::Rename;
    }
    return ops.Sync_Dir(dir) ? Replace_Step::None : Replace_Step::Sync_Dir;
}
