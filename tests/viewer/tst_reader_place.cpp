/*
 * Reads small made-up libraries and checks which list and position the reader is put at, then
 * checks the wording of the position line. Both tests are data-driven: the _data method lays out
 * rows of input and expected result, and Qt Test runs the method of the same name once for each
 * row. Titled_Poems, Placed and Facts turn the short values of a row into the library bytes, poem
 * identities and facts that the tested functions take.
 */
#include "lib_fixture.h"
#include "lib_reader.h"
#include "position_line.h"
#include "reader_place.h"

#include <QTest>

// Where the reader is in a library read anew, and what the line under the
// page says of it.

namespace {

// A library of one category whose poems have these titles, all by 李白.
QByteArray Titled_Poems(const QStringList &titles)
{
    // The category header is written first, so a row without titles still gives a library file,
    // one with a category and no poem in it.
    QStringList lines{QStringLiteral("[五言绝句]")};
    for (const QString &title : titles)
        lines << u'<' + title + u'>' << QStringLiteral("(李白)") << QStringLiteral("一句") << QStringLiteral("/")
              << QStringLiteral("\\");
    return Gbk_Lines(lines);
}

// The author has to match the one Titled_Poems writes, since Poem_Identity holds title and author
// together.
Placed_Poem Placed(const QString &title, int place)
{
    return Placed_Poem{Poem_Identity{title, QStringLiteral("李白")}, place};
}

Position_Facts Facts(int pos, int listed, int poems, const QString &shelf = {}, const QString &list = {},
                     const QString &script = {}, const QString &trouble = {})
{
    return Position_Facts{pos, listed, poems, shelf, list, script, trouble};
}

} // namespace

// Lets Position_Facts be a column of a test table. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(Position_Facts)

class Tst_Reader_Place : public QObject
{
    Q_OBJECT

private slots:
    void follows_the_reader_data();
    void follows_the_reader();
    void position_line_data();
    void position_line();
};

void Tst_Reader_Place::follows_the_reader_data()
{
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<QString>("poem");
    QTest::addColumn<int>("place");
    QTest::addColumn<QStringList>("chosen");
    QTest::addColumn<int>("shown_before");
    QTest::addColumn<QList<int>>("list");
    QTest::addColumn<int>("pos");
    QTest::addColumn<bool>("found");

    const QStringList abcd{"甲", "乙", "丙", "丁"};
    QTest::newRow("the reader's poem at a new place: the page goes with it")
        << QStringList{"戊", "甲", "乙"} << "乙" << 1 << QStringList() << 1 << QList<int>{0, 1, 2} << 2 << true;
    QTest::newRow("the reader's poem gone: the position shown before")
        << abcd << "戊" << 1 << QStringList() << 1 << QList<int>{0, 1, 2, 3} << 1 << false;
    // Position 3 is past the end of two poems, so it comes down to 1, the last.
    QTest::newRow("the reader's poem gone from a shorter library: its last position")
        << QStringList{"甲", "乙"} << "丁" << 3 << QStringList() << 3 << QList<int>{0, 1} << 1 << false;
    // 甲 stands at 0 and 2. The place it had, 2, decides for the second one, although position 0
    // was shown before.
    QTest::newRow("of two poems of one identity, the one nearest the place it had")
        << QStringList{"甲", "乙", "甲"} << "甲" << 2 << QStringList() << 0 << QList<int>{0, 1, 2} << 2 << true;
    // 丙 and 甲 are at 2 and 0 in the library and 戊 is not there, which gives the list {2, 0}. The
    // expected 1 is the position of 甲 in that list, not its number in the library.
    QTest::newRow("a chosen list keeps its poems still there, in its order")
        << abcd << "甲" << 0 << QStringList{"丙", "戊", "甲"} << 0 << QList<int>{2, 0} << 1 << true;
    QTest::newRow("a chosen list holds a poem once, however often it names it")
        << abcd << "乙" << 1 << QStringList{"乙", "乙"} << 0 << QList<int>{1} << 0 << true;
    QTest::newRow("nothing left of a chosen list: the whole library")
        << abcd << "乙" << 1 << QStringList{"戊"} << 0 << QList<int>{0, 1, 2, 3} << 1 << true;
    QTest::newRow("a library without poems: nothing listed, at the first position")
        << QStringList() << "乙" << 1 << QStringList() << 3 << QList<int>() << 0 << false;
    QTest::newRow("no poem turned to yet: the position shown before")
        << abcd << "" << 0 << QStringList() << 2 << QList<int>{0, 1, 2, 3} << 2 << false;
}

void Tst_Reader_Place::follows_the_reader()
{
    QFETCH(QStringList, titles);
    QFETCH(QString, poem);
    QFETCH(int, place);
    QFETCH(QStringList, chosen);
    QFETCH(int, shown_before);
    QFETCH(QList<int>, list);
    QFETCH(int, pos);
    QFETCH(bool, found);

    const Lib_Fixture fixture(Titled_Poems(titles));
    Ly_Library library;
    QVERIFY(library.Open_Lib(fixture.Dir()));
    library.Scan_Lib();
    Reader_Place reader;
    if (!poem.isEmpty())
        reader.m_Poem = Placed(poem, place);
    if (!chosen.isEmpty()) {
        QList<Placed_Poem> kept;
        // The size before the append is the title's place in the chosen list: 0, 1, 2 and so on.
        for (const QString &title : chosen)
            kept.append(Placed(title, int(kept.size())));
        reader.m_List = kept;
    }
    Browse_State before;
    // The state before lists four poems in every row, however many the new library has, so its
    // position may lie past the new end.
    before.Show_Whole_Library(4);
    before.m_Show_Pos = shown_before;

    const Followed_Place followed = Follow_Place(library.Index(), reader, before);
    QCOMPARE(followed.m_Browse.m_Show_List, list);
    QCOMPARE(followed.m_Browse.m_Show_Pos, pos);
    QCOMPARE(followed.m_Found, found);
}

void Tst_Reader_Place::position_line_data()
{
    QTest::addColumn<Position_Facts>("facts");
    QTest::addColumn<QString>("text");

    // Positions count from 0 and the line from 1: position 2 is shown as 3. With as many listed as
    // the library has, no brackets follow.
    QTest::newRow("the whole library: the position and the poems") << Facts(2, 29, 29) << "3 / 29";
    QTest::newRow("a search's choice: and the whole library's poems") << Facts(0, 2, 4) << "1 / 2（查询所选，全库4首）";
    QTest::newRow("a named list: its name") << Facts(0, 3, 57, {}, QStringLiteral("收藏")) << "1 / 3（收藏，全库57首）";
    QTest::newRow("on a shelf of others: the library's name first")
        << Facts(2, 21053, 21053, QStringLiteral("全宋词")) << "全宋词 · 3 / 21053";
    // The script text brings its own separator, while the trouble is passed bare and gets its
    // brackets from Position_Text.
    QTest::newRow("the script, then the file's trouble, last")
        << Facts(3, 4, 4, {}, {}, QStringLiteral(" · 繁體"), QStringLiteral("库文件正在改动"))
        << "4 / 4 · 繁體（库文件正在改动）";
}

void Tst_Reader_Place::position_line()
{
    QFETCH(Position_Facts, facts);
    QFETCH(QString, text);
    QCOMPARE(Position_Text(facts), text);
}

QTEST_MAIN(Tst_Reader_Place)
#include "tst_reader_place.moc"
