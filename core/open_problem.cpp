/*
 * Turns the recorded facts of a failed open into an English sentence chosen by the kind of fault,
 * with the file kind worded from its mode bits.
 */
#include "open_problem.h"

#include <sys/stat.h>

QString Megabytes(qint64 bytes)
{
    // 1572864 bytes give "1.5".
    return QString::number(double(bytes) / (1024.0 * 1024.0), 'f', 1);
}

QString File_Kind_Text(quint32 mode)
{
    // The type bits hold one value, not separate flags, so they are masked out and compared whole.
    switch (mode & S_IFMT) {
    case S_IFIFO: return QStringLiteral("a FIFO (named pipe)");
    case S_IFCHR: return QStringLiteral("a character device");
    case S_IFBLK: return QStringLiteral("a block device");
    case S_IFSOCK: return QStringLiteral("a socket");
    case S_IFDIR: return QStringLiteral("a directory");
    default: return QStringLiteral("not a regular file");
    }
}

QString Open_Problem_Explanation(const Open_Problem &problem, const QString &what)
{
    switch (problem.m_Failure) {
    case Open_Fault::None: return QString();
    case Open_Fault::Cannot_Open:
        // One arg call fills all the places in a single pass, so a "%1" inside the path stays
        // text.
        return QStringLiteral("cannot open %1 %2: %3").arg(what, problem.m_Path, qt_error_string(problem.m_Error));
    case Open_Fault::Not_Regular:
        return QStringLiteral("%1 %2 is %3, not a regular file; only a regular file is read")
            .arg(what, problem.m_Path, File_Kind_Text(problem.m_Mode));
    case Open_Fault::Too_Large:
        // Tested first, or a stream would be said to hold -1 bytes.
        if (problem.m_Size < 0)
            return QStringLiteral("%1 %2 holds more than the %3 bytes that are read")
                .arg(what, problem.m_Path, QString::number(problem.m_Limit));
        return QStringLiteral("%1 %2 holds %3 bytes, more than the %4 bytes that are read")
            .arg(what, problem.m_Path, QString::number(problem.m_Size), QString::number(problem.m_Limit));
    case Open_Fault::Cannot_Read:
        return QStringLiteral("cannot read %1 %2: %3").arg(what, problem.m_Path, qt_error_string(problem.m_Error));
    }
    // Reached only by a value outside the enumeration.
    return QString();
}
