/*
 * Checks the store that keeps favourites and reading history in a file, and the search that finds
 * a kept poem again in a library whose poems have moved. The store tests change a store on a path
 * in a temporary directory and, where the disk matters, open another store on the same path to see
 * what was written. The search tests build a library from bytes, open it and then scan it before
 * they ask for the present number of a kept poem.
 */
#include "kept_poems.h"
#include "lib_fixture.h"
#include "reading_store.h"
#include "two_categories.h"
#include "whole_files.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class Tst_Reading_Store : public QObject
{
    Q_OBJECT

private slots:
    void kept_across_restarts();
    void two_viewers_on_one_file_data();
    void two_viewers_on_one_file();
    void history_newest_first_data();
    void history_newest_first();
    void damaged_file_set_aside_data();
    void damaged_file_set_aside();
    void unreadable_file_left_alone();
    void unwritable_directory_keeps_in_memory();
    void found_again_after_the_library_changed_data();
    void found_again_after_the_library_changed();
    void file_kept_before_finds_its_poems_data();
    void file_kept_before_finds_its_poems();
    void one_file_for_each_library();
};

namespace {

// Title, author and place all come from i, so two calls with the same number and category give
// equal poems: Poem(7) is 诗7 by 作者7 at place 7.
Kept_Poem Poem(int i, const QString &cat = QStringLiteral("五言绝句"))
{
    return Kept_Poem{Poem_Identity{QStringLiteral("诗%1").arg(i), QStringLiteral("作者%1").arg(i)}, cat, i};
}

// Keeps the order of the list, since the comparisons check order as well as content.
QStringList Titles(const QList<Kept_Poem> &poems)
{
    QStringList titles;
    for (const Kept_Poem &poem : poems)
        titles.append(poem.m_Poem.m_Title);
    return titles;
}

} // namespace

void Tst_Reading_Store::kept_across_restarts()
{
    QTemporaryDir dir;
    // Neither deep nor down exists in the new temporary directory, so the store has to make both
    // before it can write.
    const QString file = dir.filePath(QStringLiteral("deep/down/store.json"));
    {
        Reading_Store store(file);
        store.Add_Favourite(Poem(2));
        store.Add_Favourite(Poem(0));
        // Adding a favourite again changes nothing: it stays once and in its old place, so the
        // list below is 2, 0. In the history a repeated poem moves to the front instead.
        store.Add_Favourite(Poem(2));
        store.Record_Read(Poem(5));
    }
    // The first store is gone by now, so whatever this one shows was read from the file.
    Reading_Store again(file);
    QCOMPARE(again.Favourites(), (QList<Kept_Poem>{Poem(2), Poem(0)}));
    QCOMPARE(again.History(), QList<Kept_Poem>{Poem(5)});
    QVERIFY(!QFile::exists(file + QStringLiteral(".lock")));
}

void Tst_Reading_Store::two_viewers_on_one_file_data()
{
    QTest::addColumn<bool>("second_removes");
    QTest::addColumn<QStringList>("favourites");

    QTest::newRow("each adds one, and both are kept") << false << QStringList{"诗1", "诗2"};
    QTest::newRow("one removes what the other added, and the other's stays") << true << QStringList{"诗2"};
}

// Neither viewer re-reads before its change: the store does, under the lock.
void Tst_Reading_Store::two_viewers_on_one_file()
{
    QFETCH(bool, second_removes);
    QFETCH(QStringList, favourites);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("store.json"));
    // Both stores open before the file exists, so each starts with empty lists and second has not
    // seen 诗1 when it makes its own change.
    Reading_Store first(file);
    Reading_Store second(file);
    first.Add_Favourite(Poem(1));
    second.Add_Favourite(Poem(2));
    if (second_removes)
        second.Remove_Favourites({Poem(1)});
    // This change also brings what second wrote into the lists of first; without it first would
    // still show only its own favourite.
    first.Record_Read(Poem(7));
    QCOMPARE(Titles(first.Favourites()), favourites);
    QCOMPARE(Titles(Reading_Store(file).Favourites()), favourites);
    // Second has made no change since 诗7 was recorded, so it must read the file again to learn of
    // it.
    second.Refresh();
    QCOMPARE(Titles(second.Favourites()), favourites);
    QCOMPARE(Titles(second.History()), QStringList{"诗7"});
}

void Tst_Reading_Store::history_newest_first_data()
{
    QTest::addColumn<QList<int>>("read");
    QTest::addColumn<QStringList>("history");

    QTest::newRow("newest first") << QList<int>{1, 2, 3} << QStringList{"诗3", "诗2", "诗1"};
    QTest::newRow("a poem read again moves to the front, once") << QList<int>{1, 2, 1} << QStringList{"诗1", "诗2"};
    QTest::newRow("the same poem twice is one entry") << QList<int>{4, 4} << QStringList{"诗4"};
    QList<int> many;
    QStringList last;
    // Poems 0 to 129 are read in turn. The newest hundred are 129 down to 30, and 0 to 29 drop off
    // the end.
    for (int i = 0; i < 130; ++i)
        many.append(i);
    for (int i = 129; i >= 30; --i)
        last.append(QStringLiteral("诗%1").arg(i));
    QTest::newRow("only the last hundred stay") << many << last;
}

void Tst_Reading_Store::history_newest_first()
{
    QFETCH(QList<int>, read);
    QFETCH(QStringList, history);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("store.json"));
    Reading_Store store(file);
    for (int i : read)
        store.Record_Read(Poem(i));
    QCOMPARE(Titles(store.History()), history);
    // A new store on the same file shows that the order and the limit hold on disk as well as in
    // memory.
    QCOMPARE(Titles(Reading_Store(file).History()), history);
}

void Tst_Reading_Store::damaged_file_set_aside_data()
{
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("not JSON") << QByteArray("{\"favourites\": [");
    // This is sound JSON, but both lists are required, so one missing list makes the whole file
    // count as damaged.
    QTest::newRow("no history") << QByteArray("{\"favourites\": []}");
    QTest::newRow("a favourite without an author")
        << QByteArray(R"({"favourites": [{"title": "a", "category": "c", "place": 0}], "history": []})");
    // The entry is complete apart from its place, so the negative number alone condemns the file.
    QTest::newRow("a place below zero") << QByteArray(
        R"({"favourites": [], "history": [{"title": "a", "author": "b", "category": "c", "place": -3}]})");
    QTest::newRow("an array at the top") << QByteArray("[]");
}

void Tst_Reading_Store::damaged_file_set_aside()
{
    QFETCH(QByteArray, bytes);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("store.json"));
    QVERIFY(Write_File(file, bytes));
    Reading_Store store(file);
    QVERIFY(store.Favourites().isEmpty());
    // The old bytes are moved aside as soon as the store opens, before any change could write over
    // them.
    QCOMPARE(File_Bytes(file + QStringLiteral(".damaged")), bytes);
    store.Add_Favourite(Poem(3));
    QCOMPARE(Titles(Reading_Store(file).Favourites()), QStringList{"诗3"});
    // The file written since is sound, so opening it again sets nothing aside and the first
    // damaged copy stays as it was.
    QCOMPARE(File_Bytes(file + QStringLiteral(".damaged")), bytes);
}

void Tst_Reading_Store::unreadable_file_left_alone()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("store.json"));
    // A directory where the file would be can be neither read nor replaced.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("store.json")));
    Reading_Store store(file);
    store.Add_Favourite(Poem(1));
    store.Record_Read(Poem(2));
    // Nothing could be written, so these lists come from memory alone.
    QCOMPARE(Titles(store.Favourites()), QStringList{"诗1"});
    QCOMPARE(Titles(store.History()), QStringList{"诗2"});
    QVERIFY(QFileInfo(file).isDir());
    // The lock must go even when the write fails, or it would stand in the way of the next change.
    QVERIFY(!QFile::exists(file + QStringLiteral(".lock")));
}

void Tst_Reading_Store::unwritable_directory_keeps_in_memory()
{
    QTemporaryDir dir;
    // The store's directory cannot be made where a file stands.
    QVERIFY(Write_File(dir.filePath(QStringLiteral("plain")), "x"));
    const QString file = dir.filePath(QStringLiteral("plain/store.json"));
    Reading_Store store(file);
    store.Add_Favourite(Poem(1));
    store.Add_Favourite(Poem(2));
    // With no file to read back, each change has to build on the lists in memory. If it started
    // from empty lists, nothing would be left after this removal, and 诗2 would be missing below.
    store.Remove_Favourites({Poem(1)});
    QCOMPARE(Titles(store.Favourites()), QStringList{"诗2"});
    QCOMPARE(File_Bytes(dir.filePath(QStringLiteral("plain"))), QByteArray("x"));
}

void Tst_Reading_Store::found_again_after_the_library_changed_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // The number counts poems through the whole library, and -1 stands for a poem that is not
    // found.
    QTest::addColumn<int>("found");

    QTest::newRow("the same library") << Base << 2;
    // Four poems now stand before the kept one, so it is found at 4 although it was kept at 2.
    QTest::newRow("poems added before it") << Gbk_Blocks({H5, P0, P1, P3, P1, H7, P2}) << 4;
    QTest::newRow("moved to another category") << Gbk_Blocks({H5, P2, P0, P1, H7, P3}) << 0;
    QTest::newRow("gone") << Gbk_Blocks({H5, P0, P1, H7, P3}) << -1;
    QTest::newRow("the one in its category before one nearer its place in another")
        << Gbk_Blocks({H5, P2, P0, H7, P1, P2}) << 3;
}

// 早发白帝城 of 七言绝句, kept from the library Base.
void Tst_Reading_Store::found_again_after_the_library_changed()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, found);
    Lib_Fixture before(Base);
    Ly_Library old_library;
    QVERIFY(old_library.Open_Lib(before.Dir()));
    old_library.Scan_Lib();
    const Kept_Poem kept = Kept_Of(old_library, 2);
    // Makes sure that number 2 is the poem the rows are about, so that a changed fixture fails
    // here and not in the search.
    QCOMPARE(kept.m_Poem.m_Title, QStringLiteral("早发白帝城"));
    QCOMPARE(kept.m_Cat, QStringLiteral("七言绝句"));

    Lib_Fixture after(bytes);
    Ly_Library library;
    QVERIFY(library.Open_Lib(after.Dir()));
    library.Scan_Lib();
    QCOMPARE(Find_Kept(library, kept).value_or(-1), found);
    // A poem asked for twice gives its number once, and one that is not found is left out of the
    // list instead of appearing as -1.
    QCOMPARE(Find_All_Kept(library, {kept, kept}), found < 0 ? QList<int>() : QList<int>{found});
}

void Tst_Reading_Store::file_kept_before_finds_its_poems_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QList<int>>("favourites");
    QTest::addColumn<int>("read");

    QTest::newRow("the library it was kept from") << Base << QList<int>{2, 0} << 1;
    // The favourites kept at 2 and 0 now stand at 3 and 2, and the poem read has gone from 1 to 0.
    // Place 2 now holds 静夜思, so going by the stored place alone would open the wrong poem. The
    // numbers follow the order of the favourites, not of the library.
    QTest::newRow("the poems moved since") << Gbk_Blocks({H5, P1, P3, P0, H7, P2}) << QList<int>{3, 2} << 0;
}

// A file of the lists as the viewer has always written them: its poems are
// found, and the same lists kept anew are written as these bytes.
void Tst_Reading_Store::file_kept_before_finds_its_poems()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QList<int>, favourites);
    QFETCH(int, read);
    // The last check compares byte for byte, so the key names, their alphabetical order, the
    // four-space indent and the final line break are all part of the format.
    const QByteArray kept = "{\n"
                            "    \"favourites\": [\n"
                            "        {\n"
                            "            \"author\": \"李白\",\n"
                            "            \"category\": \"七言绝句\",\n"
                            "            \"place\": 2,\n"
                            "            \"title\": \"早发白帝城\"\n"
                            "        },\n"
                            "        {\n"
                            "            \"author\": \"李白\",\n"
                            "            \"category\": \"五言绝句\",\n"
                            "            \"place\": 0,\n"
                            "            \"title\": \"静夜思\"\n"
                            "        }\n"
                            "    ],\n"
                            "    \"history\": [\n"
                            "        {\n"
                            "            \"author\": \"孟浩然\",\n"
                            "            \"category\": \"五言绝句\",\n"
                            "            \"place\": 1,\n"
                            "            \"title\": \"春晓\"\n"
                            "        }\n"
                            "    ]\n"
                            "}\n";
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("store.json"));
    QVERIFY(Write_File(file, kept));
    const Reading_Store store(file);
    Lib_Fixture fixture(bytes);
    Ly_Library library;
    QVERIFY(library.Open_Lib(fixture.Dir()));
    library.Scan_Lib();
    QCOMPARE(Find_All_Kept(library, store.Favourites()), favourites);
    // On an empty history value(0) gives a default poem instead of reading out of range, so a
    // failed load shows as a failed comparison.
    QCOMPARE(Find_Kept(library, store.History().value(0)), std::optional<int>(read));

    const QString again = dir.filePath(QStringLiteral("again.json"));
    {
        Reading_Store anew(again);
        // Favourites are added at the end, so going through them in order gives the same list. A
        // history of more than one poem would have to be recorded oldest first, as each new one
        // goes to the front.
        for (const Kept_Poem &poem : store.Favourites())
            anew.Add_Favourite(poem);
        anew.Record_Read(store.History().value(0));
    }
    QCOMPARE(File_Bytes(again), kept);
}

void Tst_Reading_Store::one_file_for_each_library()
{
    const QString a = Reading_Store::File_For(QStringLiteral("/d"), QStringLiteral("/home/a/Ly.lib"));
    const QString b = Reading_Store::File_For(QStringLiteral("/d"), QStringLiteral("/home/b/Ly.lib"));
    QVERIFY(a.startsWith(QStringLiteral("/d/")));
    // The two libraries share the file name Ly.lib and differ only in their directory, so the
    // whole path has to count or they would share one store.
    QVERIFY(a != b);
    // The same path must give the same name each time, or the lists would not be found at the next
    // start.
    QCOMPARE(a, Reading_Store::File_For(QStringLiteral("/d"), QStringLiteral("/home/a/Ly.lib")));
}

QTEST_GUILESS_MAIN(Tst_Reading_Store)
#include "tst_reading_store.moc"
