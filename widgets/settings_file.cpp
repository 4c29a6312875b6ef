/*
 * Judges what stands at a settings path before it is read or written. Check_Settings_File reads
 * the bytes up to the limit and sorts the outcome into a kind with a reason, leaving the text test
 * to Reads_As_Settings. Unwritable_Because looks at the path through lstat and stat without
 * opening it; an empty reason from it means that writing may go ahead.
 */
#include "settings_file.h"

#include "open_problem.h"
#include "regular_file.h"

#include <QByteArray>
#include <QFile>
#include <QStringList>

#include <cerrno>
#include <sys/stat.h>

namespace {

QString Settings_Beyond_Limit(qint64 size)
{
    return QStringLiteral("it holds ") + Beyond_Limit_Text(size, Limit_Words::Settings, Max_Settings_Bytes);
}

} // namespace

Settings_File_Check Check_Settings_File(const QString &path)
{
    QByteArray bytes;
    Open_Problem problem;
    if (Read_Regular_File(path, Max_Settings_Bytes, &bytes, &problem))
        return Reads_As_Settings(bytes)
            ? Settings_File_Check{Settings_File_Kind::Sound, QString()}
            : Settings_File_Check{Settings_File_Kind::Damaged, QStringLiteral("it holds no settings text")};
    switch (problem.m_Failure) {
    case Open_Fault::Too_Large: return {Settings_File_Kind::Damaged, Settings_Beyond_Limit(problem.m_Size)};
    case Open_Fault::Not_Regular:
        return {Settings_File_Kind::Unreadable,
                QStringLiteral("it is %1, not a regular file").arg(File_Kind_Text(problem.m_Mode))};
    // Opening through a link to nothing fails with ENOENT too. Unwritable_Because tells the two
    // apart: its lstat finds the link and gives a reason, so the result is Unreadable and not
    // Missing.
    case Open_Fault::Cannot_Open:
        // Nothing there is a file to make; a link to nothing is not.
        if (problem.m_Error == ENOENT && Unwritable_Because(path).isEmpty())
            return {Settings_File_Kind::Missing, QString()};
        break;
    case Open_Fault::None:
    case Open_Fault::Cannot_Read: break;
    }
    return {Settings_File_Kind::Unreadable, qt_error_string(problem.m_Error)};
}

bool Reads_As_Settings(QByteArrayView bytes)
{
    // A byte that is no UTF-8 is decoded to U+FFFD, so a lone FF would come back as EF BF BD and
    // differ.
    const QString text = QString::fromUtf8(bytes);
    // Bytes that are not UTF-8 do not come back the same.
    if (text.toUtf8() != bytes)
        return false;
    for (const QChar c : text) {
        if (c.category() == QChar::Other_Control && c != u'\t' && c != u'\n' && c != u'\r')
            return false;
    }
    const QStringList lines = text.split(u'\n');
    // One line of another form fails the whole text: "[a]", "k=1" and "; x" pass, "hello" does
    // not. Trimming drops the carriage return of a CRLF line end, and an empty file is one empty
    // line, so it passes.
    for (const QString &line : lines) {
        const QString t = line.trimmed();
        const bool group = t.startsWith(u'[') && t.endsWith(u']');
        const bool comment = t.startsWith(u';') || t.startsWith(u'#');
        if (!t.isEmpty() && !group && !comment && !t.contains(u'='))
            return false;
    }
    return true;
}

QString Unwritable_Because(const QString &path)
{
    const QByteArray native = QFile::encodeName(path);
    struct stat st;
    if (::lstat(native.constData(), &st) != 0)
        return errno == ENOENT ? QString() : qt_error_string(errno);
    // Noted before stat overwrites st with the target's data: the checks below then judge the
    // target, while the wording still tells a link from a file.
    const bool link = S_ISLNK(st.st_mode);
    // A link: what it leads to.
    if (link && ::stat(native.constData(), &st) != 0)
        return QStringLiteral("it is a link to nothing that can be written (%1)").arg(qt_error_string(errno));
    if (!S_ISREG(st.st_mode))
        return (link ? QStringLiteral("it is a link to %1, not to a regular file")
                     : QStringLiteral("it is %1, not a regular file"))
            .arg(File_Kind_Text(quint32(st.st_mode)));
    // QSettings reads the file again before it writes.
    if (qint64(st.st_size) > Max_Settings_Bytes)
        return Settings_Beyond_Limit(qint64(st.st_size));
    return QString();
}
