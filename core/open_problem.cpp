#include "open_problem.h"

#include <sys/stat.h>

QString Megabytes(qint64 bytes)
{
    return QString::number(double(bytes) / (1024.0 * 1024.0), 'f', 1);
}

namespace {

// What each kind of file that is no regular one is called, in the lines
// for standard error and in the programs' boxes.
struct File_Kind
{
    quint32 m_Type;
    const char16_t *m_Text;
    const char16_t *m_Chinese;
};

constexpr File_Kind File_Kinds[] = {
    {S_IFIFO, u"a FIFO (named pipe)", u"一个命名管道（FIFO）"},
    {S_IFCHR, u"a character device", u"一个字符设备"},
    {S_IFBLK, u"a block device", u"一个块设备"},
    {S_IFSOCK, u"a socket", u"一个套接字"},
    {S_IFDIR, u"a directory", u"一个目录"},
};

const File_Kind *Kind_Of(quint32 mode)
{
    for (const File_Kind &kind : File_Kinds) {
        if ((mode & S_IFMT) == kind.m_Type)
            return &kind;
    }
    return nullptr;
}

} // namespace

QString File_Kind_Text(quint32 mode)
{
    const File_Kind *kind = Kind_Of(mode);
    return kind ? QString::fromUtf16(kind->m_Text) : QStringLiteral("not a regular file");
}

QString File_Kind_Chinese(quint32 mode)
{
    const File_Kind *kind = Kind_Of(mode);
    return kind ? QStringLiteral("它是%1，不是普通文件").arg(QString::fromUtf16(kind->m_Chinese))
                : QStringLiteral("它不是普通文件");
}

QString Beyond_Limit_Text(qint64 bytes)
{
    return QStringLiteral("%1 MB，超过了程序能读入的%2 MB").arg(Megabytes(bytes), Megabytes(Max_Lib_Bytes));
}

QString Open_Problem_Explanation(const Open_Problem &problem, const QString &what)
{
    switch (problem.m_Failure) {
    case Open_Fault::None: return QString();
    case Open_Fault::Cannot_Open:
        return QStringLiteral("cannot open %1 %2: %3").arg(what, problem.m_Path, qt_error_string(problem.m_Error));
    case Open_Fault::Not_Regular:
        return QStringLiteral("%1 %2 is %3, not a regular file; only a regular file is read")
            .arg(what, problem.m_Path, File_Kind_Text(problem.m_Mode));
    case Open_Fault::Too_Large:
        if (problem.m_Size < 0)
            return QStringLiteral("%1 %2 holds more than the %3 bytes that are read")
                .arg(what, problem.m_Path, QString::number(problem.m_Limit));
        return QStringLiteral("%1 %2 holds %3 bytes, more than the %4 bytes that are read")
            .arg(what, problem.m_Path, QString::number(problem.m_Size), QString::number(problem.m_Limit));
    case Open_Fault::Cannot_Read:
        return QStringLiteral("cannot read %1 %2: %3").arg(what, problem.m_Path, qt_error_string(problem.m_Error));
    }
    return QString();
}
