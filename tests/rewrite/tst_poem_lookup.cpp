/*
 * Checks two lookups of a poem in a freshly scanned library: Find_Saved_Poem by category, title
 * and author, and Find_Poem_Again, which also gets the place the poem had before. Each table row
 * gives the library's lines; the test makes a fixture of them, opens and scans it, and compares
 * the index found. A lookup that finds nothing is turned into the number of poems, so one int
 * column covers both outcomes.
 */
#include "lib_fixture.h"
#include "poem_lookup.h"

#include <QTest>

// Finding the poem just saved in the library read after the save, which
// wrote it first in its category, and the poem of the fields after another
// manager saved.
class Tst_Poem_Lookup : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs a slot with the slot of the same name plus _data, so the two must be renamed
    // together.
    void saved_poem_is_found_data();
    void saved_poem_is_found();
    void poem_is_found_again_data();
    void poem_is_found_again();
};

void Tst_Poem_Lookup::saved_poem_is_found_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("saved");
    QTest::addColumn<int>("found");

    // A whole record: title, author, one verse line, a note line with nothing after its mark, and
    // the end line, a single backslash.
    const QStringList jing{"<静夜思>", "(李白)", "床前明月光", "/", "\\"};
    const QStringList chun{"<春晓>", "(孟浩然)", "春眠不觉晓", "/", "\\"};
    QTest::newRow("first of its category") << QStringList{"[五言绝句]"} + chun + QStringList{"[七言绝句]"} + jing + chun
                                           << QStringList{"七言绝句", "静夜思", "李白"} << 1;
    QTest::newRow("the same title and author in an earlier category: the one in the saved category")
        << QStringList{"[五言绝句]"} + jing + QStringList{"[乐府]"} + jing << QStringList{"乐府", "静夜思", "李白"}
        << 1;
    // Poems are counted from 0: the namesake by another author is 0, chun 1 and jing 2, so
    // stopping at the title would give 0.
    QTest::newRow("the title alone matches in its category: the first with the author too")
        << QStringList{"[五言绝句]", "<静夜思>", "(无名)", "一", "/", "\\"} + chun + jing
        << QStringList{"五言绝句", "静夜思", "李白"} << 2;
    // The only poem has index 0, so 1 can only mean that nothing was found.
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
    const Poem_Fields fields{saved[0], saved[1], saved[2], QString(), QString()};
    QCOMPARE(Find_Saved_Poem(library.Index(), fields).value_or(library.Index().Poem_Count()), found);
}

void Tst_Poem_Lookup::poem_is_found_again_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<int>("was");
    QTest::addColumn<bool>("was_new");
    QTest::addColumn<int>("found");

    const QStringList jing{"<静夜思>", "(李白)", "床前明月光", "/", "\\"};
    const QStringList wu_ti{"<无题>", "(李商隐)", "相见时难别亦难", "/", "\\"};
    const QStringList wu_ti_2{"<无题>", "(李商隐)", "昨夜星辰昨夜风", "/", "\\"};
    QTest::newRow("the poem moved on by one added before it")
        << QStringList{"[七言律诗]"} + jing + wu_ti << QStringList{"七言律诗", "无题", "李商隐"} << 0 << false << 1;
    // Poems 0 and 2 both match in category, title and author; only the old place, 2, decides
    // between them.
    QTest::newRow("of two alike, the one where the fields' poem was, not the first")
        << QStringList{"[七言律诗]"} + wu_ti + jing + wu_ti_2 << QStringList{"七言律诗", "无题", "李商隐"} << 2 << false
        << 2;
    QTest::newRow("the author the record gives, not the line after the title")
        << QStringList{"[七言律诗]", "<无题>", "(无名)", "一", "(李商隐)", "二", "/", "\\"}
        << QStringList{"七言律诗", "无题", "李商隐"} << 0 << false << 0;
    QTest::newRow("gone: a new poem") << QStringList{"[七言律诗]"} + jing << QStringList{"七言律诗", "无题", "李商隐"}
                                      << 0 << false << 1;
    // The library does hold a match at 0, yet the poem count 1 is expected, because a new poem has
    // no place to be found again.
    QTest::newRow("a new poem in the fields is never another poem")
        << QStringList{"[七言律诗]"} + wu_ti << QStringList{"七言律诗", "无题", "李商隐"} << 1 << true << 1;
}

void Tst_Poem_Lookup::poem_is_found_again()
{
    QFETCH(QStringList, lines);
    QFETCH(QStringList, shown);
    QFETCH(int, was);
    QFETCH(bool, was_new);
    QFETCH(int, found);

    const Lib_Fixture fixture = Lib_Fixture::From_Lines(lines);
    Ly_Library library;
    QVERIFY(library.Open_Lib(fixture.Dir()));
    library.Scan_Lib();
    const Poem_Fields fields{shown[0], shown[1], shown[2], QString(), QString()};
    // For a new poem the column was is ignored and the lookup gets an empty place.
    const std::optional<int> place = was_new ? std::nullopt : std::optional<int>(was);
    QCOMPARE(Find_Poem_Again(library.Index(), fields, place).value_or(library.Index().Poem_Count()), found);
}

QTEST_GUILESS_MAIN(Tst_Poem_Lookup)
#include "tst_poem_lookup.moc"
