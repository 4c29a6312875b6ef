#include "open_problem.h"

#include <sys/stat.h>

namespace {

QString Kind_Of_File(quint32 mode)
{
    switch (mode & S_IFMT) {
    case S_IFIFO: return QStringLiteral("a FIFO (named pipe)");
    case S_IFCHR: return QStringLiteral("a character device");
    case S_IFBLK: return QStringLiteral("a block device");
    case S_IFSOCK: return QStringLiteral("a socket");
    case S_IFDIR: return QStringLiteral("a directory");
    default: return QStringLiteral("not a regular file");
    }
}

} // namespace

QString Open_Problem_Explanation(const Open_Problem &problem)
{
    switch (problem.Failure) {
    case Open_Fault::None: return QString();
    case Open_Fault::Cannot_Open:
        return QStringLiteral("cannot open the library %1: %2").arg(problem.Path, qt_error_string(problem.Error));
    case Open_Fault::Not_Regular:
        return QStringLiteral("the library %1 is %2, not a regular file; only a regular file is read")
            .arg(problem.Path, Kind_Of_File(problem.Mode));
    case Open_Fault::Too_Large:
        return QStringLiteral("the library %1 holds %2 bytes, more than the %3 bytes a library may hold")
            .arg(problem.Path, QString::number(problem.Size), QString::number(Max_Lib_Bytes));
    }
    return QString();
}
