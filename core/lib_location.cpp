#include "lib_location.h"

#include "lib_reader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

#include <unistd.h>

Lib_Places Installed_Places(const QString &program_dir, const QString &argument)
{
    Lib_Places p;
    p.Program_Dir = program_dir;
    p.Install_Bin_Dir = QStringLiteral(LY_INSTALL_BINDIR);
    p.Sample = QStringLiteral(LY_INSTALL_DATADIR "/lyrevale/Ly.lib");
    // Qt takes XDG_DATA_HOME when it is an absolute path, ~/.local/share otherwise.
    p.User_Dir = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/lyrevale");
    p.Argument = argument;
    return p;
}

bool Is_Installed(const Lib_Places &places)
{
    const QString here = QFileInfo(places.Program_Dir).canonicalFilePath();
    return !here.isEmpty() && here == QFileInfo(places.Install_Bin_Dir).canonicalFilePath();
}

bool Copy_Sample(const QString &sample, const QString &target, QString *problem)
{
    const QString dir = QFileInfo(target).absolutePath();
    if (!QDir().mkpath(dir)) {
        *problem = QStringLiteral("cannot create the directory %1").arg(dir);
        return false;
    }
    QFile from(sample);
    if (!from.open(QIODevice::ReadOnly)) {
        *problem = QStringLiteral("cannot read the sample library %1: %2").arg(sample, from.errorString());
        return false;
    }
    QTemporaryFile temp(QDir(dir).filePath(QStringLiteral("Ly.lib.XXXXXX")));
    if (!temp.open()) {
        *problem = QStringLiteral("cannot create a file in %1: %2").arg(dir, temp.errorString());
        return false;
    }
    const QByteArray bytes = from.readAll();
    // On disk before the rename: a crash must not leave an empty library behind.
    if (temp.write(bytes) != bytes.size() || !temp.flush() || ::fsync(temp.handle()) != 0) {
        *problem = QStringLiteral("cannot write %1: %2").arg(temp.fileName(), temp.errorString());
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
    *problem = QStringLiteral("cannot rename %1 to %2: %3").arg(temp.fileName(), target, temp.errorString());
    return false;
}

Lib_Choice Choose_Lib(const Lib_Places &places)
{
    Lib_Choice c;
    if (!places.Argument.isEmpty()) {
        c.Path = Lib_Path_At(places.Argument);
        c.Tried.append(c.Path);
        return c;
    }
    c.Path = Find_Lib_Path(places.Program_Dir);
    c.Tried.append(c.Path);
    if (QFileInfo(c.Path).isFile() || !Is_Installed(places))
        return c;

    const QString own = Find_Lib_Path(places.User_Dir);
    c.Tried.append(own);
    if (QFileInfo(own).isFile() || Copy_Sample(places.Sample, own, &c.Problem)) {
        c.Path = own;
        return c;
    }
    c.Path = places.Sample;
    c.Tried.append(c.Path);
    return c;
}

QString Tried_Message(const Lib_Choice &choice)
{
    QString text = QStringLiteral("No library could be opened. Tried:\n");
    for (const QString &path : choice.Tried)
        text += QStringLiteral("  %1\n").arg(path);
    return text;
}
