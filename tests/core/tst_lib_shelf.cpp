/*
 * Tests the list of libraries that Lib_Shelf makes from a directory and from files added by path,
 * with the poem count of each. The listing test builds two directories from its rows, adds the
 * opened paths and compares the result as short strings made by Listed. The counting test sends
 * the same bytes through the shelf and through Count_Poems. The last two tests replace a file
 * under a living shelf and look at the reason kept for a file too large to open.
 */
#include "lib_shelf.h"
#include "special_files.h"
#include "whole_files.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

namespace {

// A library of n poems, each one record.
QByteArray Poems(int n)
{
    // Poems are counted by their title lines, so n records give the count n and the header adds
    // nothing to it.
    QByteArray bytes = "[F]\r\n";
    for (int i = 0; i < n; ++i)
        bytes += "<T" + QByteArray::number(i) + ">\r\n(A)\r\nline\r\n/\r\n\\\r\n";
    return bytes;
}

// What a file of the test holds: poems, other bytes, or a special file.
struct Made_File
{
    // The rows fill this struct by position, so the order of its fields matters. For a special
    // file the bytes stay empty, since listing() does not write them.
    QString m_Name;
    QByteArray m_Bytes;
    QString m_Special; // a kind for Make_Special; empty for a file of m_Bytes
};

// Each library as "name count", a library that cannot be read as "name -".
QStringList Listed(const QList<Shelf_Library> &shelf)
{
    // A count without a value becomes "-", which keeps a library that cannot be read apart from an
    // empty one, whose count is 0.
    QStringList names;
    for (const Shelf_Library &library : shelf)
        names.append(library.m_Name + u' '
                     + (library.m_Poem_Count ? QString::number(*library.m_Poem_Count) : QStringLiteral("-")));
    return names;
}

} // namespace

// Lets QList<Made_File> be a column of test data. The macro has to stand outside any namespace, so
// it follows the closing brace above.
Q_DECLARE_METATYPE(Made_File)

class Tst_Lib_Shelf : public QObject
{
    Q_OBJECT

private slots:
    void listing_data();
    void listing();
    void counting_data();
    void counting();
    void a_count_follows_the_file();
    void a_library_too_large_says_why();
};

void Tst_Lib_Shelf::listing_data()
{
    QTest::addColumn<QList<Made_File>>("files");
    // Names in the directory "elsewhere" beside the shelf's, opened by path.
    QTest::addColumn<QStringList>("opened");
    QTest::addColumn<QStringList>("listed");

    // The three counts differ from each other and from the 5 of the files opened elsewhere, so a
    // count given to the wrong library shows.
    const Made_File own{QStringLiteral("Ly.lib"), Poems(2), QString()};
    const Made_File ci{QStringLiteral("全宋词.lib"), Poems(3), QString()};
    const Made_File tang{QStringLiteral("全唐诗.lib"), Poems(4), QString()};
    // The own library stands last in the row's files, so its first place comes from the shelf. In
    // pinyin 宋 (song) sorts before 唐 (tang).
    QTest::newRow("the own library comes first as 我的诗库, the others by name in pinyin")
        << QList<Made_File>{ci, tang, own} << QStringList() << QStringList{"我的诗库 2", "全宋词 3", "全唐诗 4"};
    QTest::newRow("a FIFO, a directory and a link to a device named as libraries are left out")
        << QList<Made_File>{own, {"管道.lib", {}, "fifo"}, {"目录.lib", {}, "directory"}, {"零.lib", {}, "/dev/zero"}}
        << QStringList() << QStringList{"我的诗库 2"};
    QTest::newRow("a library too large to open is listed without a count")
        << QList<Made_File>{own, {"大.lib", {}, "70000000"}} << QStringList() << QStringList{"我的诗库 2", "大 -"};
    // The length 8 keeps the two NUL bytes, at which the constructor would stop. The second line
    // begins with < and is the one title counted, though it has no line end.
    QTest::newRow("a damaged library is listed with the title lines it holds")
        << QList<Made_File>{{"坏.lib", QByteArray("\xff\xfe\r\n<x\0\0", 8), QString()}} << QStringList()
        << QStringList{"坏 1"};
    QTest::newRow("the lock, the save's temporary file and other files are left out")
        << QList<Made_File>{own,
                            {"Ly.lib.lock", {}, QString()},
                            {"LyLib.$$$", Poems(1), QString()},
                            {"全宋词.poets", "{}\n", QString()}}
        << QStringList() << QStringList{"我的诗库 2"};
    QTest::newRow("a library opened by path joins after the directory's, by its file's name")
        << QList<Made_File>{own} << QStringList{"选集.lib", "Ly.lib"}
        << QStringList{"我的诗库 2", "选集 5", "elsewhere 5"};
    QTest::newRow("a Ly.lib opened by path elsewhere is named by its directory, in any letter case")
        << QList<Made_File>{own} << QStringList{"LY.LIB"} << QStringList{"我的诗库 2", "elsewhere 5"};
    // These paths lead out of "elsewhere" and back into the shelf's directory. Comparing them as
    // plain strings with the directory's own paths would list both libraries twice.
    QTest::newRow("a library of the directory opened by path is listed once")
        << QList<Made_File>{own, ci} << QStringList{"../shelf/全宋词.lib", "../shelf/Ly.lib"}
        << QStringList{"我的诗库 2", "全宋词 3"};
    QTest::newRow("an empty directory gives the libraries opened only")
        << QList<Made_File>{} << QStringList{"选集.lib"} << QStringList{"选集 5"};
}

void Tst_Lib_Shelf::listing()
{
    QFETCH(QList<Made_File>, files);
    QFETCH(QStringList, opened);
    QFETCH(QStringList, listed);
    QTemporaryDir root;
    const QDir dir(root.filePath(QStringLiteral("shelf")));
    const QDir elsewhere(root.filePath(QStringLiteral("elsewhere")));
    // Both directories are made for every row: a path such as elsewhere/../shelf/Ly.lib can be
    // followed on POSIX systems only if "elsewhere" exists.
    QVERIFY(QDir().mkpath(dir.path()) && QDir().mkpath(elsewhere.path()));
    for (const Made_File &file : files) {
        if (file.m_Special.isEmpty())
            QVERIFY(Write_File(dir.filePath(file.m_Name), file.m_Bytes));
        else
            QCOMPARE(Make_Special(file.m_Special, dir.filePath(file.m_Name)), QString());
    }
    Lib_Shelf shelf(dir.path());
    for (const QString &name : opened) {
        const QString path = elsewhere.filePath(name);
        // A path back into the shelf's directory already has its file, which must keep its own
        // bytes and count. Only a new name gets a library of five poems.
        if (!QFileInfo::exists(path))
            QVERIFY(Write_File(path, Poems(5)));
        shelf.Add(path);
    }
    QCOMPARE(Listed(shelf.Libraries()), listed);
}

void Tst_Lib_Shelf::counting_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("poems");

    // 1,048,576 bytes. The first two rows test the seam between two pieces only as long as this
    // equals the piece size used in the reading.
    const qsizetype piece = 1 << 20;
    QByteArray across(piece + 100, 'x');
    // The LF is the last byte of the first piece and the < the first byte of the second, so the
    // count has to remember across the seam that a line has just ended.
    across[piece - 1] = '\n';
    across[piece] = '<';
    QTest::newRow("a title line that starts a piece of the reading counts") << across << 1;
    // The < stands at the same place but follows an x. Taking the start of a piece for the start
    // of a line would give 1 here.
    QByteArray inside(piece + 100, 'x');
    inside[piece] = '<';
    QTest::newRow("a < inside a line at the start of a piece does not") << inside << 0;
    QTest::newRow("a last title line without its line end counts") << QByteArray("<a>\r\n(b)\r\n<c>") << 2;
    QTest::newRow("an empty library holds no poem") << QByteArray() << 0;
    QTest::newRow("a < after a lone CR is inside a line") << QByteArray("x\r<a>\r\n") << 0;
}

void Tst_Lib_Shelf::counting()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, poems);
    QTemporaryDir dir;
    QVERIFY(Write_File(dir.filePath(QStringLiteral("诗.lib")), bytes));
    Lib_Shelf shelf(dir.path());
    const QList<Shelf_Library> listed = shelf.Libraries();
    QCOMPARE(listed.size(), 1);
    QCOMPARE(listed.first().m_Poem_Count, std::optional<int>(poems));
    // The shelf counts from the file and Count_Poems from bytes in memory, and both must reach the
    // same number.
    QCOMPARE(Count_Poems(bytes), poems);
}

void Tst_Lib_Shelf::a_count_follows_the_file()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Ly.lib"));
    QVERIFY(Write_File(path, Poems(2)));
    // One shelf serves both listings, so a count kept from the first must not outlast the file it
    // was taken from.
    Lib_Shelf shelf(dir.path());
    QCOMPARE(Listed(shelf.Libraries()), QStringList{"我的诗库 2"});
    // Another file renamed over it, as a save does.
    QVERIFY(Write_File(path + QStringLiteral(".new"), Poems(7)));
    // std::rename replaces an existing file on POSIX systems, where QFile::rename would refuse.
    // The path stays the same but now names another file.
    QCOMPARE(
        std::rename(QFile::encodeName(path + QStringLiteral(".new")).constData(), QFile::encodeName(path).constData()),
        0);
    QCOMPARE(Listed(shelf.Libraries()), QStringList{"我的诗库 7"});
}

void Tst_Lib_Shelf::a_library_too_large_says_why()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("大.lib"));
    QCOMPARE(Make_Special(QStringLiteral("70000000"), path), QString());
    Lib_Shelf shelf(dir.path());
    const QList<Shelf_Library> listed = shelf.Libraries();
    QCOMPARE(listed.size(), 1);
    // A library that cannot be opened stays in the list with its path and the reason, so a caller
    // can tell why it has no count.
    QCOMPARE(listed.first().m_Problem.m_Failure, Open_Fault::Too_Large);
    QCOMPARE(listed.first().m_Path, path);
}

QTEST_GUILESS_MAIN(Tst_Lib_Shelf)
#include "tst_lib_shelf.moc"
