/*
 * Turns the facts of a failed open, or of a size beyond its limit, into text for standard error
 * and for the programs' boxes. Two constant tables hold the words: one is searched by the file
 * type in a mode, the other is indexed directly by Limit_Words. Open_Problem_Explanation picks a
 * sentence by the kind of failure and takes the part about the type or the size from the functions
 * above it. Nothing here opens a file or keeps state.
 */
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

// What a size beyond its limit is told as, one row for each Limit_Words in
// its order: the size in its unit, then the limit.
struct Limit_Text
{
    // Read only by the compile-time order check; the lookup itself goes by row number.
    Limit_Words m_Words;
    QString (*m_Amount)(qint64 bytes);
    const char16_t *m_Size;
    const char16_t *m_Beyond;
};

QString Byte_Count(qint64 bytes)
{
    return QString::number(bytes);
}

constexpr Limit_Text Limit_Texts[] = {
    {Limit_Words::Box, Megabytes, u"%1 MB，", u"超过了程序能读入的%1 MB"},
    {Limit_Words::Read, Byte_Count, u"%1 bytes, ", u"more than the %1 bytes that are read"},
    {Limit_Words::Written, Byte_Count, u"%1 bytes, ", u"more than the %1 bytes the programs read"},
    {Limit_Words::Settings, Byte_Count, u"%1 bytes, ", u"more than the %1 a settings file may"},
};

// Beyond_Limit_Text uses the enumerator's value as the row number, so a row missing or out of
// place must stop the build. The last test names Settings as the final enumerator: one added after
// it needs a row and a change here.
constexpr bool Limit_Rows_In_Order()
{
    int row = 0;
    for (const Limit_Text &text : Limit_Texts) {
        if (int(text.m_Words) != row++)
            return false;
    }
    return row == int(Limit_Words::Settings) + 1;
}
static_assert(Limit_Rows_In_Order(), "one row for each Limit_Words, in its order");

const File_Kind *Kind_Of(quint32 mode)
{
    for (const File_Kind &kind : File_Kinds) {
        // The mask drops the permission bits: a directory's 040755 becomes 040000, which equals
        // S_IFDIR.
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

QString Beyond_Limit_Text(qint64 size, Limit_Words words, qint64 limit)
{
    const Limit_Text &text = Limit_Texts[int(words)];
    const QString beyond = QString::fromUtf16(text.m_Beyond).arg(text.m_Amount(limit));
    // A size of 0 still counts as known; only a negative one leaves out the first part.
    return size < 0 ? beyond : QString::fromUtf16(text.m_Size).arg(text.m_Amount(size)) + beyond;
}

QString Open_Problem_Explanation(const Open_Problem &problem, const QString &what)
{
    switch (problem.m_Failure) {
    case Open_Fault::None: return QString();
    case Open_Fault::Cannot_Open:
        // One arg call fills all three places in a single pass, so a path that itself contains %3
        // stays as it is.
        return QStringLiteral("cannot open %1 %2: %3").arg(what, problem.m_Path, qt_error_string(problem.m_Error));
    case Open_Fault::Not_Regular:
        return QStringLiteral("%1 %2 is %3, not a regular file; only a regular file is read")
            .arg(what, problem.m_Path, File_Kind_Text(problem.m_Mode));
    case Open_Fault::Too_Large:
        return QStringLiteral("%1 %2 holds %3")
            .arg(what, problem.m_Path, Beyond_Limit_Text(problem.m_Size, Limit_Words::Read, problem.m_Limit));
    case Open_Fault::Cannot_Read:
        return QStringLiteral("cannot read %1 %2: %3").arg(what, problem.m_Path, qt_error_string(problem.m_Error));
    }
    return QString();
}
