#include "data_set_files.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {

bool Is_Poet_List(const QString &path)
{
    const QString name = QFileInfo(path).fileName();
    return name.startsWith(QStringLiteral("authors.")) && name.endsWith(QStringLiteral(".json"));
}

// The run of digits at text[from], without its leading zeros.
QStringView Number_At(const QString &text, qsizetype from, qsizetype *end)
{
    qsizetype at = from;
    while (at < text.size() && text[at].isDigit())
        ++at;
    *end = at;
    while (from + 1 < at && text[from] == u'0')
        ++from;
    return QStringView(text).sliced(from, at - from);
}

// Compares paths with each run of digits taken as a number.
bool Comes_Before(const QString &a, const QString &b)
{
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < a.size() && j < b.size()) {
        if (a[i].isDigit() && b[j].isDigit()) {
            const QStringView x = Number_At(a, i, &i);
            const QStringView y = Number_At(b, j, &j);
            if (x.size() != y.size())
                return x.size() < y.size();
            if (x != y)
                return x < y;
            continue;
        }
        if (a[i] != b[j])
            return a[i] < b[j];
        ++i;
        ++j;
    }
    return a.size() - i < b.size() - j;
}

} // namespace

Poem_Files Find_Poem_Files(const QStringList &paths)
{
    Poem_Files found;
    if (paths.contains(QStringLiteral("-"))) {
        if (paths.size() > 1)
            found.m_Problem = QStringLiteral("standard input ('-') is read only as the one source");
        found.m_Files = paths;
        return found;
    }
    for (const QString &path : paths) {
        if (!QFileInfo(path).isDir()) {
            (Is_Poet_List(path) ? found.m_Left_Out : found.m_Files).append(path);
            continue;
        }
        const QDir dir(path);
        // Every entry of the name, whatever it is: one that cannot be read
        // (a FIFO, a socket, a dangling link, a directory) fails the import
        // when it is read, as it would when named, instead of being left out.
        const QStringList names = dir.entryList({QStringLiteral("poet.tang.*.json")},
                                                QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
        if (names.isEmpty()) {
            found.m_Problem = QStringLiteral("%1 is a directory without poem files (poet.tang.*.json)").arg(path);
            return found;
        }
        for (const QString &name : names)
            found.m_Files.append(dir.filePath(name));
    }
    std::stable_sort(found.m_Files.begin(), found.m_Files.end(), Comes_Before);
    return found;
}
