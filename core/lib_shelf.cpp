/*
 * Lists the libraries of one directory together with those opened by path, giving each a name and
 * a poem count. Libraries passes each path from Paths to Look_At, which opens the file and counts
 * its title lines unless the stamp kept in m_Counts still matches. Files are compared through
 * Same_File, so a link and its target are one library. The kept counts are keyed by path and last
 * as long as the shelf object.
 */
#include "lib_shelf.h"

#include "regular_file.h"

#include <QCollator>
#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

const QString Own_Library_Name = QStringLiteral("我的诗库");

namespace {

const QString Lib_Suffix = QStringLiteral(".lib");

// The same file, however the path names it.
QString Same_File(const QString &path)
{
    // The canonical path is empty when the file does not exist; the absolute path stands in, or
    // all missing files would compare equal.
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return canonical.isEmpty() ? QFileInfo(path).absoluteFilePath() : canonical;
}

bool Is_Own_Library(const QString &path, const QString &dir)
{
    const QFileInfo file(path);
    return !dir.isEmpty() && file.fileName().compare(QStringLiteral("Ly.lib"), Qt::CaseInsensitive) == 0
        && Same_File(file.absolutePath()) == Same_File(dir);
}

// Counts the title lines of fd in pieces, up to size (its size at the open),
// so that a large library is never held whole. None with errno set when a
// read fails.
std::optional<int> Count_Poems_Of(int fd, qint64 size)
{
    QByteArray piece(1 << 20, Qt::Uninitialized);
    int count = 0;
    // The first line starts the file; every other one follows an LF.
    bool line_starts = true;
    while (size > 0) {
        // Never asks for more than is left of size, so a file that grows meanwhile is counted only
        // up to its size at the open.
        const ssize_t got = ::read(fd, piece.data(), size_t(qMin<qint64>(piece.size(), size)));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return std::nullopt;
        // The file has become shorter than size; without this the loop would not end.
        if (got == 0)
            break;
        size -= got;
        const QByteArrayView bytes(piece.constData(), got);
        // A piece's first byte starts a line only after an LF.
        count += Count_Poems(bytes) - (!line_starts && bytes.front() == '<' ? 1 : 0);
        // Carried into the next piece, because Count_Poems takes any first byte for a line start:
        // after a piece "a", the piece "<b\n<c" gives 2, less 1.
        line_starts = bytes.back() == '\n';
    }
    return count;
}

} // namespace

int Count_Poems(QByteArrayView bytes)
{
    if (bytes.isEmpty())
        return 0;
    int count = bytes.front() == '<' ? 1 : 0;
    const char *at = bytes.data();
    const char *const end = at + bytes.size();
    while ((at = static_cast<const char *>(std::memchr(at, '\n', size_t(end - at)))) != nullptr) {
        ++at;
        // A closing LF starts no further line, and *at would lie past the end.
        if (at == end)
            break;
        if (*at == '<')
            ++count;
    }
    return count;
}

QString Shelf_Name(const QString &path, const QString &dir)
{
    if (Is_Own_Library(path, dir))
        return Own_Library_Name;
    const QFileInfo file(path);
    // Every program directory names its library Ly.lib: one elsewhere is
    // told apart by the directory that holds it.
    const QString folder = file.absoluteDir().dirName();
    // In the root directory the folder name is empty, so /Ly.lib is listed as Ly, while
    // /a/b/Ly.lib is listed as b.
    if (file.fileName().compare(QStringLiteral("Ly.lib"), Qt::CaseInsensitive) == 0 && !folder.isEmpty())
        return folder;
    const QString name = file.fileName();
    return name.endsWith(Lib_Suffix, Qt::CaseInsensitive) ? name.chopped(Lib_Suffix.size()) : name;
}

// An empty dir stays empty, since QDir would take it for the current directory.
Lib_Shelf::Lib_Shelf(const QString &dir) : m_Dir(dir.isEmpty() ? QString() : QDir(dir).absolutePath())
{}

void Lib_Shelf::Add(const QString &lib_path)
{
    const QString path = QFileInfo(lib_path).absoluteFilePath();
    const QString same = Same_File(path);
    for (const QString &known : m_Opened) {
        if (Same_File(known) == same)
            return;
    }
    m_Opened.append(path);
}

QStringList Lib_Shelf::Paths() const
{
    QStringList own;
    QStringList named;
    if (!m_Dir.isEmpty()) {
        // Regular files and the links to them; Look_At refuses what a link
        // leads to if it is none.
        const QDir dir(m_Dir);
        for (const QString &file : dir.entryList({QStringLiteral("*.lib")}, QDir::Files)) {
            const QString path = dir.filePath(file);
            (Is_Own_Library(path, m_Dir) ? own : named).append(path);
        }
    }
    QCollator order(QLocale(QLocale::Chinese, QLocale::China));
    std::sort(named.begin(), named.end(), [&](const QString &a, const QString &b) {
        return order.compare(Shelf_Name(a, m_Dir), Shelf_Name(b, m_Dir)) < 0;
    });
    QStringList paths = own + named;
    // A library opened by path that also lies in the directory is dropped here, not in Add, which
    // compares only with those opened before.
    QStringList listed;
    for (const QString &path : std::as_const(paths))
        listed.append(Same_File(path));
    for (const QString &path : m_Opened) {
        if (!listed.contains(Same_File(path)))
            paths.append(path);
    }
    return paths;
}

QList<Shelf_Library> Lib_Shelf::Libraries()
{
    QList<Shelf_Library> shelf;
    for (const QString &path : Paths()) {
        Shelf_Library library = Look_At(path);
        // Other failures stay on the shelf, with their problem and no count.
        if (library.m_Problem.m_Failure != Open_Fault::Not_Regular)
            shelf.append(library);
    }
    return shelf;
}

Shelf_Library Lib_Shelf::Look_At(const QString &path)
{
    Shelf_Library library;
    library.m_Name = Shelf_Name(path, m_Dir);
    library.m_Path = path;
    qint64 size = 0;
    const int fd = Open_Regular_File(path, Max_Lib_Bytes, &library.m_Problem, &size);
    if (fd < 0)
        return library;
    struct stat st;
    if (::fstat(fd, &st) != 0) {
        library.m_Problem.m_Failure = Open_Fault::Cannot_Read;
        library.m_Problem.m_Error = errno;
        ::close(fd);
        return library;
    }
    // Taken from the open descriptor before the count: a change of size or time during the reading
    // makes the next look count again.
    Counted stamp;
    stamp.m_Device = quint64(st.st_dev);
    stamp.m_Inode = quint64(st.st_ino);
    stamp.m_Size = qint64(st.st_size);
    stamp.m_Modified_Ns = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    const auto kept = m_Counts.constFind(path);
    if (kept != m_Counts.constEnd() && kept->m_Device == stamp.m_Device && kept->m_Inode == stamp.m_Inode
        && kept->m_Size == stamp.m_Size && kept->m_Modified_Ns == stamp.m_Modified_Ns) {
        library.m_Poem_Count = kept->m_Poem_Count;
    } else {
        const std::optional<int> poems = Count_Poems_Of(fd, size);
        if (!poems) {
            // A failed count is not kept, so the next look tries again. The error is saved before
            // close, which may change errno.
            library.m_Problem.m_Failure = Open_Fault::Cannot_Read;
            library.m_Problem.m_Error = errno;
        } else {
            stamp.m_Poem_Count = *poems;
            m_Counts.insert(path, stamp);
            library.m_Poem_Count = poems;
        }
    }
    ::close(fd);
    return library;
}
