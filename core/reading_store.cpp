/*
 * Holds a reader's two lists in memory and in a JSON file that several viewers may share. Each
 * edit is a function on the lists, so Change can apply it to what the file holds at that moment,
 * or to the memory copy alone when the file cannot be used. Read_File tells a missing, damaged or
 * unreadable file apart, and that answer decides whether writing may go on. A store without a path
 * skips the file altogether.
 */
#include "reading_store.h"

#include "file_writing.h"
#include "regular_file.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QSaveFile>
#include <QStandardPaths>

#include <cerrno>
#include <cstdio>
#include <optional>

namespace {

// Far more than a hundred poems read and any list of favourites a reader keeps.
constexpr qint64 Max_Store_Bytes = qint64(16) * 1024 * 1024;

QJsonArray Json_Of(const QList<Kept_Poem> &poems)
{
    QJsonArray list;
    for (const Kept_Poem &poem : poems)
        list.append(QJsonObject{{QStringLiteral("title"), poem.m_Poem.m_Title},
                                {QStringLiteral("author"), poem.m_Poem.m_Author},
                                {QStringLiteral("category"), poem.m_Cat},
                                {QStringLiteral("place"), poem.m_Place}});
    return list;
}

// All or nothing: a single malformed entry yields no list, and Read_File then takes the whole file
// for damaged.
std::optional<QList<Kept_Poem>> Poems_Of(const QJsonValue &value)
{
    if (!value.isArray())
        return std::nullopt;
    QList<Kept_Poem> poems;
    for (const auto &entry : value.toArray()) {
        const QJsonObject poem = entry.toObject();
        const QJsonValue title = poem.value(QStringLiteral("title"));
        const QJsonValue author = poem.value(QStringLiteral("author"));
        const QJsonValue cat = poem.value(QStringLiteral("category"));
        const QJsonValue place = poem.value(QStringLiteral("place"));
        // A number that is no whole int, such as 2.5, turns into -1 here and is refused like a
        // negative place.
        if (!title.isString() || !author.isString() || !cat.isString() || !place.isDouble() || place.toInt(-1) < 0)
            return std::nullopt;
        poems.append(Kept_Poem{Poem_Identity{title.toString(), author.toString()}, cat.toString(), place.toInt()});
    }
    return poems;
}

// Leaves the place out, so a poem that has moved within the library still counts as the same in
// the history.
bool Same_Poem(const Kept_Poem &a, const Kept_Poem &b)
{
    return a.m_Poem == b.m_Poem && a.m_Cat == b.m_Cat;
}

} // namespace

Reading_Store::Reading_Store(const QString &file) : m_Path(file)
{
    // A missing or set-aside file is no obstacle, as the lists just start empty; only an
    // unreadable one bars writing for as long as this store lives.
    if (Read_File(&m_Kept) == Reading::Unreadable) {
        Warn(QStringLiteral("cannot be read; nothing is written to it, and what is kept lasts until the viewer ends"));
        m_Read_Only = true;
    }
}

QString Reading_Store::Usual_Dir()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
        .filePath(QStringLiteral("lyview/reading"));
}

// Named by a digest of the library's path, which the file name cannot hold.
QString Reading_Store::File_For(const QString &dir, const QString &lib_file)
{
    // The digest follows the text of the path, so the same library reached by another spelling
    // gets another file.
    const QByteArray digest = QCryptographicHash::hash(lib_file.toUtf8(), QCryptographicHash::Sha1).toHex();
    return QDir(dir).filePath(QString::fromLatin1(digest) + QStringLiteral(".json"));
}

Reading_Store::Reading Reading_Store::Read_File(Lists *lists)
{
    *lists = Lists();
    QByteArray bytes;
    Open_Problem problem;
    if (!Read_Regular_File(m_Path, Max_Store_Bytes, &bytes, &problem)) {
        // No file, or no directory where one should be, means there is nothing to preserve; any
        // other failure may hide lists that a write would destroy.
        if (problem.m_Failure == Open_Fault::Cannot_Open && (problem.m_Error == ENOENT || problem.m_Error == ENOTDIR))
            return Reading::Missing;
        return Reading::Unreadable;
    }
    // Bytes that do not parse give an empty object, whose lists are then absent, so broken JSON
    // takes the same way as a wrong entry.
    const QJsonObject whole = QJsonDocument::fromJson(bytes).object();
    const auto favourites = Poems_Of(whole.value(QStringLiteral("favourites")));
    const auto history = Poems_Of(whole.value(QStringLiteral("history")));
    if (favourites && history) {
        lists->m_Favourites = *favourites;
        lists->m_History = history->first(qMin(history->size(), qsizetype(History_Size)));
        return Reading::Read;
    }
    // Kept aside, the damaged file makes room for a sound one.
    const QString aside = m_Path + QStringLiteral(".damaged");
    // QFile::rename does not replace an existing file, so an earlier damaged copy has to go first;
    // only the latest is kept.
    QFile::remove(aside);
    // The damaged file is still in its place, so the caller is told to leave it alone.
    if (!QFile::rename(m_Path, aside))
        return Reading::Unreadable;
    Warn(QStringLiteral("is damaged; it is kept as %1, and the lists start empty").arg(aside));
    return Reading::Set_Aside;
}

void Reading_Store::Refresh()
{
    if (m_Path.isEmpty() || m_Read_Only)
        return;
    Lists lists;
    // On a failed reading the lists in memory stay; a missing file, though, empties them.
    if (Read_File(&lists) != Reading::Unreadable)
        m_Kept = lists;
}

// Runs change exactly once on every path, whether or not the file can be written.
void Reading_Store::Change(const std::function<void(Lists &)> &change)
{
    if (m_Path.isEmpty() || m_Read_Only) {
        change(m_Kept);
        return;
    }
    const auto tell = [this](const QString &why) {
        if (!m_Told_Unwritable)
            Warn(QStringLiteral("cannot be written (%1); what changes is kept until the viewer ends").arg(why));
        m_Told_Unwritable = true;
    };
    // For failures before the change was made; once it has been, tell alone is used, or it would
    // be made twice.
    const auto unwritable = [this, &change, &tell](const QString &why) {
        change(m_Kept);
        tell(why);
    };
    // The lock and the temporary file both lie in this directory, so it must exist first.
    if (!QDir().mkpath(QFileInfo(m_Path).absolutePath())) {
        unwritable(QStringLiteral("its directory cannot be made"));
        return;
    }
    // A file of its own, as the store's file is replaced by each write. It is held until the
    // function returns, so reading, changing and replacing are one step to other viewers.
    QLockFile lock(m_Path + QStringLiteral(".lock"));
    if (!lock.tryLock(Lock_Wait_Ms)) {
        unwritable(lock.error() == QLockFile::LockFailedError ? QStringLiteral("another viewer holds its lock")
                                                              : QStringLiteral("its lock cannot be made"));
        return;
    }
    // The change goes to what the file holds now, another viewer's changes with it.
    Lists lists;
    if (Read_File(&lists) == Reading::Unreadable) {
        unwritable(QStringLiteral("it cannot be read"));
        return;
    }
    change(lists);
    // Taken over before writing, so a failed write still leaves the change in memory.
    m_Kept = lists;
    const QJsonObject whole{{QStringLiteral("favourites"), Json_Of(lists.m_Favourites)},
                            {QStringLiteral("history"), Json_Of(lists.m_History)}};
    const QByteArray bytes = QJsonDocument(whole).toJson(QJsonDocument::Indented);
    // Writes to a temporary file that commit() renames over the old one; until then the old file
    // is untouched.
    QSaveFile file(m_Path);
    if (!file.open(QIODevice::WriteOnly)) {
        tell(file.errorString());
        return;
    }
    if (!Write_All(int(file.handle()), bytes)) {
        // Read before anything else is called, since a later call may overwrite errno.
        const QString why = Write_Failure(errno);
        // The bytes went straight to the descriptor, so the failure is made known to QSaveFile
        // here and the partial file is dropped.
        file.cancelWriting();
        tell(why);
        return;
    }
    if (!file.commit())
        tell(file.errorString());
}

void Reading_Store::Add_Favourite(const Kept_Poem &poem)
{
    Change([&poem](Lists &lists) {
        // Compares the place too, so a poem of the same identity and category at another place is
        // a favourite of its own.
        if (!lists.m_Favourites.contains(poem))
            lists.m_Favourites.append(poem);
    });
}

void Reading_Store::Remove_Favourites(const QList<Kept_Poem> &poems)
{
    // The whole selection goes in one change, with one lock and one write.
    Change([&poems](Lists &lists) {
        lists.m_Favourites.removeIf([&poems](const Kept_Poem &kept) { return poems.contains(kept); });
    });
}

void Reading_Store::Record_Read(const Kept_Poem &poem)
{
    // Opening the newest poem again costs no lock and no write.
    if (!m_Kept.m_History.isEmpty() && m_Kept.m_History.first() == poem)
        return;
    Change([&poem](Lists &lists) {
        // Before the prepend, or the new entry would be removed with the old ones.
        lists.m_History.removeIf([&poem](const Kept_Poem &kept) { return Same_Poem(kept, poem); });
        lists.m_History.prepend(poem);
        // A new poem on a full history makes 101 entries, and the oldest, at the end, falls off.
        if (lists.m_History.size() > History_Size)
            lists.m_History.resize(History_Size);
    });
}

void Reading_Store::Warn(const QString &what) const
{
    const QString line = QStringLiteral("lyview: the favourites file %1 %2.\n").arg(m_Path, what);
    std::fputs(line.toLocal8Bit().constData(), stderr);
}
