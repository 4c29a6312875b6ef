#include "data_set_files.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {

bool Is_Poet_List(const QString &path)
{
    const QString name = QFileInfo(path).fileName();
    if (name.startsWith(QStringLiteral("authors.")) && name.endsWith(QStringLiteral(".json")))
        return true;
    for (const Collection &c : Collections()) {
        if (c.m_Poet_Files.contains(name))
            return true;
    }
    return false;
}

// The run of digits at text[from], without its leading zeros.
QStringView Number_At(const QString &text, qsizetype from, qsizetype *end)
{
    // The start is passed by value, so a caller may give the same variable as start and as end.
    qsizetype at = from;
    while (at < text.size() && text[at].isDigit())
        ++at;
    *end = at;
    // Stops before the last digit: "007" becomes "7" and "000" becomes "0", never an empty run.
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
            // Without leading zeros the longer run is the larger number, so 999 comes before 1000
            // with no conversion that could overflow. Runs of equal length compare digit by digit.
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
    // One path is used up here; the one with less left comes first, and equal remainders mean
    // neither does, as a sort's comparison requires.
    return a.size() - i < b.size() - j;
}

// Every entry of a directory, whatever it is: one that cannot be read (a
// FIFO, a socket, a dangling link, a directory) then fails the import when
// it is read, as it would when named, instead of being left out unsaid.
constexpr QDir::Filters Every_Entry = QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot;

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
            (Is_Poet_List(path) ? found.m_Poet_Files : found.m_Files).append(path);
            continue;
        }
        Poem_Files in_dir;
        for (const Collection &c : Collections()) {
            in_dir = Collection_Files(path, c);
            if (!in_dir.m_Files.isEmpty())
                break;
        }
        if (in_dir.m_Files.isEmpty()) {
            found.m_Problem
                = QStringLiteral("%1 is a directory without poem files (%2)").arg(path, Poem_File_Patterns());
            return found;
        }
        found.m_Files += in_dir.m_Files;
        found.m_Poet_Files += in_dir.m_Poet_Files;
        found.m_Left_Out += in_dir.m_Left_Out;
    }
    std::stable_sort(found.m_Files.begin(), found.m_Files.end(), Comes_Before);
    return found;
}

Poem_Files Collection_Files(const QString &dir_path, const Collection &c)
{
    Poem_Files found;
    const QDir dir(dir_path);
    for (const QString &name : dir.entryList(c.m_Poem_Files, Every_Entry))
        found.m_Files.append(dir.filePath(name));
    if (found.m_Files.isEmpty())
        return found;
    std::stable_sort(found.m_Files.begin(), found.m_Files.end(), Comes_Before);
    // An empty list of patterns would list every file.
    if (!c.m_Poet_Files.isEmpty()) {
        for (const QString &name : dir.entryList(c.m_Poet_Files, Every_Entry))
            found.m_Poet_Files.append(dir.filePath(name));
    }
    for (const Left_Out_Files &left : c.m_Left_Out) {
        for (const QString &name : dir.entryList({left.m_Pattern}, QDir::Files))
            found.m_Left_Out.append(Left_Out_File{dir.filePath(name), left.m_Why});
    }
    return found;
}
