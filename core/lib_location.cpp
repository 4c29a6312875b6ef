#include "lib_location.h"

#include "file_writing.h"
#include "lib_reader.h"
#include "regular_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

#include <cerrno>
#include <unistd.h>

Lib_Places Installed_Places(const QString &program_dir, const QString &argument)
{
    Lib_Places p;
    p.m_Program_Dir = program_dir;
    p.m_Install_Bin_Dir = QStringLiteral(LY_INSTALL_BINDIR);
    p.m_Sample = QStringLiteral(LY_SAMPLE_DIR "/Ly.lib");
    // Qt takes XDG_DATA_HOME when it is an absolute path, ~/.local/share otherwise.
    p.m_User_Dir = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/lyrevale");
    p.m_Argument = argument;
    return p;
}

bool Is_Installed(const Lib_Places &places)
{
    const QString here = QFileInfo(places.m_Program_Dir).canonicalFilePath();
    return !here.isEmpty() && here == QFileInfo(places.m_Install_Bin_Dir).canonicalFilePath();
}

bool Copy_Sample(const QString &sample, const QString &target, QString *problem)
{
    const QString dir = QFileInfo(target).absolutePath();
    if (!QDir().mkpath(dir)) {
        *problem = QStringLiteral("cannot create the directory %1").arg(dir);
        return false;
    }
    QByteArray bytes;
    Open_Problem unread;
    if (!Read_Regular_File(sample, Max_Lib_Bytes, &bytes, &unread)) {
        *problem = Open_Problem_Explanation(unread, QStringLiteral("the sample library"));
        return false;
    }
    QTemporaryFile temp(QDir(dir).filePath(QStringLiteral("Ly.lib.XXXXXX")));
    if (!temp.open()) {
        *problem = QStringLiteral("cannot create a file in %1: %2").arg(dir, temp.errorString());
        return false;
    }
    // Taken now: a failed rename leaves the object without its name.
    const QString temp_path = temp.fileName();
    // Straight to the descriptor, which stops at the file size limit
    // instead of being ended by it; on disk before the rename, so that a
    // crash cannot leave an empty library behind.
    if (!Write_All(temp.handle(), bytes) || ::fsync(temp.handle()) != 0) {
        *problem = QStringLiteral("cannot write %1: %2").arg(temp_path, Write_Failure(errno));
        return false;
    }
    temp.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    // The rename refuses to replace a file: a library another start made
    // meanwhile, perhaps saved already, stays as it is.
    if (temp.rename(target)) {
        // The file now bears the library's name: it must outlive temp.
        temp.setAutoRemove(false);
        return true;
    }
    if (QFileInfo(target).isFile())
        return true;
    *problem = QStringLiteral("cannot rename %1 to %2: %3").arg(temp_path, target, temp.errorString());
    return false;
}

QString Usual_Lib_Path(const Lib_Places &places)
{
    const QString beside = Find_Lib_Path(places.m_Program_Dir);
    if (QFileInfo(beside).isFile() || !Is_Installed(places))
        return beside;
    return Find_Lib_Path(places.m_User_Dir);
}

QString Shelf_Dir(const Lib_Places &places)
{
    return QFileInfo(Usual_Lib_Path(places)).absolutePath();
}

Lib_Choice Choose_Lib(const Lib_Places &places)
{
    Lib_Choice c;
    if (!places.m_Argument.isEmpty()) {
        c.m_Path = Lib_Path_At(places.m_Argument);
        c.m_Tried.append(c.m_Path);
        return c;
    }
    c.m_Path = Find_Lib_Path(places.m_Program_Dir);
    c.m_Tried.append(c.m_Path);
    if (QFileInfo(c.m_Path).isFile() || !Is_Installed(places))
        return c;

    const QString own = Find_Lib_Path(places.m_User_Dir);
    c.m_Tried.append(own);
    if (QFileInfo(own).isFile() || Copy_Sample(places.m_Sample, own, &c.m_Problem)) {
        c.m_Path = own;
        return c;
    }
    c.m_Path = places.m_Sample;
    c.m_Tried.append(c.m_Path);
    return c;
}

QString Tried_Message(const Lib_Choice &choice)
{
    QString text = QStringLiteral("No library could be opened. Tried:\n");
    for (const QString &path : choice.m_Tried)
        text += QStringLiteral("  %1\n").arg(path);
    return text;
}
