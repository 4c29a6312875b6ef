/*
 * Each data row builds a library from lines, opens and scans it, and compares the position
 * Find_Saved_Poem returns with the expected one. Positions count poems from 0 through the whole
 * library, not within a category.
 */
#include "lib_fixture.h"
#include "poem_lookup.h"

#include <QTest>

// Finding the poem just saved in the library read after the save, which
// wrote it first in its category.
class Tst_Poem_Lookup : public QObject
{
    Q_OBJECT

private slots:
    void saved_poem_is_found_data();
    void saved_poem_is_found();
};

void Tst_Poem_Lookup::saved_poem_is_found_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("saved");
    QTest::addColumn<int>("found");

    const QStringList jing{"<静夜思>", "(李白)", "床前明月光", "/", "\\"};
    const QStringList chun{"<春晓>", "(孟浩然)", "春眠不觉晓", "/", "\\"};
    QTest::newRow("first of its category") << QStringList{"[五言绝句]"} + chun + QStringList{"[七言绝句]"} + jing + chun
                                           << QStringList{"七言绝句", "静夜思", "李白"} << 1;
    QTest::newRow("the same title and author in an earlier category: the one in the saved category")
        << QStringList{"[五言绝句]"} + jing + QStringList{"[乐府]"} + jing << QStringList{"乐府", "静夜思", "李白"}
        << 1;
    // The nameless poem is 0, 春晓 is 1 and 李白's is 2, so a match by category and title alone would
    // stop at 0.
    QTest::newRow("the title alone matches in its category: the first with the author too")
        << QStringList{"[五言绝句]", "<静夜思>", "(无名)", "一", "/", "\\"} + chun + jing
        << QStringList{"五言绝句", "静夜思", "李白"} << 2;
    // One poem is indexed, at 0, so the expected 1 equals the number of poems, a position that no
    // poem has.
    QTest::newRow("nowhere: past the last poem")
        << QStringList{"[五言绝句]"} + chun << QStringList{"五言绝句", "静夜思", "李白"} << 1;
}

void Tst_Poem_Lookup::saved_poem_is_found()
{
    QFETCH(QStringList, lines);
    QFETCH(QStringList, saved);
    QFETCH(int, found);

    const Lib_Fixture fixture = Lib_Fixture::From_Lines(lines);
    Ly_Library library;
    QVERIFY(library.Open_Lib(fixture.Dir()));
    library.Scan_Lib();
    // saved holds category, title and author in that order; the last two fields stay null.
    const Poem_Fields fields{saved[0], saved[1], saved[2], QString(), QString()};
    QCOMPARE(int(Find_Saved_Poem(library.m_Index, fields)), found);
}

QTEST_GUILESS_MAIN(Tst_Poem_Lookup)
#include "tst_poem_lookup.moc"
