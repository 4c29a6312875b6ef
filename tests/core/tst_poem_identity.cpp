/*
 * Checks that a poem is known by its title and author together, and found again by them. Small
 * libraries are built from lists of lines, opened and scanned, and their index is then searched.
 * The single look-up and the finder made for many must give the same answer: category first, when
 * one is asked for, then nearness to a place. Folded identities, compared without a library, make
 * the two scripts equal.
 */
#include "lib_fixture.h"
#include "lib_reader.h"
#include "poem_identity.h"
#include "two_categories.h"

#include <QTest>

// One poem told from another by its identity, wherever it is met again.

namespace {

bool Load(Ly_Library &lib, const Lib_Fixture &fixture)
{
    // The library is opened before it is scanned, and the tests use its index only once both are
    // done.
    if (!lib.Open_Lib(fixture.Dir()))
        return false;
    lib.Scan_Lib();
    return true;
}

// Poems of the one line 诗句, each "title/author".
QStringList Poems(const QStringList &poems)
{
    // One header, then five lines for a poem: title, author, text, the "/" that begins the notes
    // and the "\" that ends the record. An empty list leaves the header alone, a library without
    // poems.
    QStringList lines{QStringLiteral("[五言绝句]")};
    for (const QString &poem : poems)
        lines << u'<' + poem.section(u'/', 0, 0) + u'>' << u'(' + poem.section(u'/', 1) + u')' << QStringLiteral("诗句")
              << QStringLiteral("/") << QStringLiteral("\\");
    return lines;
}

} // namespace

class Tst_Poem_Identity : public QObject
{
    Q_OBJECT

private slots:
    void effective_author_data();
    void effective_author();
    void find_poem_data();
    void find_poem();
    void find_poem_in_category_data();
    void find_poem_in_category();
    void folded_identity_data();
    void folded_identity();
};

void Tst_Poem_Identity::effective_author_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("authors");

    QTest::newRow("the author line after the title")
        << QStringList{"[c]", "<甲>", "(李白)", "一", "/", "\\"} << QStringList{"李白"};
    // The rule behind these rows: a poem's author is the last author line between its title and
    // the next "\", or the end of the file.
    QTest::newRow("a later author line among the poem's lines replaces it")
        << QStringList{"[c]", "<甲>", "(李白)", "一", "(杜甫)", "二", "/", "\\"} << QStringList{"杜甫"};
    // The line stands after the "/", among the notes, and counts all the same.
    QTest::newRow("a note line that begins with ( replaces it")
        << QStringList{"[c]", "<甲>", "(李白)", "一", "/注", "(王维)", "\\"} << QStringList{"王维"};
    QTest::newRow("a record without an author line has none")
        << QStringList{"[c]", "<甲>", "一", "/", "\\"} << QStringList{""};
    // Without a "\" after 甲, the search for its author goes on through 乙 and ends at 杜甫, the last
    // one before the end line. Both titles still count as poems.
    QTest::newRow("a record without its end line runs into the next and takes its author")
        << QStringList{"[c]", "<甲>", "(李白)", "一", "<乙>", "(杜甫)", "二", "/", "\\"} << QStringList{"杜甫", "杜甫"};
    QTest::newRow("a record begun after the last author line before the end has none")
        << QStringList{"[c]", "<甲>", "(李白)", "一", "<乙>", "二", "/", "\\"} << QStringList{"李白", ""};
    // 甲 has ended at its "\" and 乙 starts only after the line, so it lies in neither record.
    QTest::newRow("an author line between records belongs to neither")
        << QStringList{"[c]", "<甲>", "(李白)", "一", "\\", "(杜甫)", "<乙>", "二", "\\"} << QStringList{"李白", ""};
    QTest::newRow("the last record ends with the file")
        << QStringList{"[c]", "<甲>", "(李白)", "一", "\\", "<乙>", "(杜甫)", "二", "(王维)"}
        << QStringList{"李白", "王维"};
}

// The index holds, for each poem, the author its record gives when read.
void Tst_Poem_Identity::effective_author()
{
    QFETCH(QStringList, lines);
    QFETCH(QStringList, authors);

    const Lib_Fixture fixture = Lib_Fixture::From_Lines(lines);
    Ly_Library lib;
    QVERIFY(Load(lib, fixture));
    const Lib_Index &index = lib.Index();
    QCOMPARE(index.m_Effective_Author.All(), authors);
    for (int i = 0; i < index.Poem_Count(); ++i) {
        // The record is read anew and compared with the index. If the two disagreed, an identity
        // taken from a poem just read would not find that poem in the index.
        std::optional<Poem_Record> read = lib.Read_Poem(i);
        QVERIFY(read);
        QCOMPARE(read->m_Author, authors[i]);
        // The inner parentheses are needed: the preprocessor would take the comma between the
        // braces as one that parts the macro's arguments.
        QCOMPARE(Identity_Of(index, i), (Poem_Identity{read->m_Title, read->m_Author}));
    }
}

void Tst_Poem_Identity::find_poem_data()
{
    QTest::addColumn<QStringList>("poems");
    QTest::addColumn<QString>("wanted");
    QTest::addColumn<int>("near");
    QTest::addColumn<int>("found");

    const QStringList twice{"无题/李商隐", "春晓/孟浩然", "无题/李商隐", "相思/王维", "无题/李商隐"};
    QTest::newRow("the one poem of that identity, wherever near is") << twice << "春晓/孟浩然" << 4 << 1;
    QTest::newRow("of three alike, the one at the place") << twice << "无题/李商隐" << 2 << 2;
    // Places 2 and 4 are both one away from 3, so the earlier is taken here too, as in the next
    // row, where 0 and 2 are equally near to 1.
    QTest::newRow("of three alike, the nearest the place") << twice << "无题/李商隐" << 3 << 2;
    QTest::newRow("of two as near, the earlier") << twice << "无题/李商隐" << 1 << 0;
    // The place need not be that of a poem: 400 and -5 are only measured from, not used as an
    // index.
    QTest::newRow("a place beyond the last poem finds the last alike") << twice << "无题/李商隐" << 400 << 4;
    QTest::newRow("a place before the first poem finds the first alike") << twice << "无题/李商隐" << -5 << 0;
    QTest::newRow("the title with another author is another poem") << twice << "无题/王维" << 0 << -1;
    QTest::newRow("the author with another title is another poem") << twice << "春晓/李商隐" << 0 << -1;
    QTest::newRow("a title that holds the other's is another poem") << twice << "无题二/李商隐" << 0 << -1;
    QTest::newRow("an empty library has no poem") << QStringList() << "春晓/孟浩然" << 0 << -1;
}

// The look-up for one poem and the one for many find the same poem.
void Tst_Poem_Identity::find_poem()
{
    QFETCH(QStringList, poems);
    QFETCH(QString, wanted);
    QFETCH(int, near);
    QFETCH(int, found);

    const Lib_Fixture fixture = Lib_Fixture::From_Lines(Poems(poems));
    Ly_Library lib;
    QVERIFY(Load(lib, fixture));
    const Poem_Identity poem{wanted.section(u'/', 0, 0), wanted.section(u'/', 1)};
    // A -1 in the table stands for no poem found.
    const std::optional<int> expected = found < 0 ? std::nullopt : std::optional<int>(found);
    QCOMPARE(Find_Poem(lib.Index(), poem, near), expected);
    QCOMPARE(Poem_Finder(lib.Index()).Find(poem, near), expected);
}

void Tst_Poem_Identity::find_poem_in_category_data()
{
    QTest::addColumn<QStringList>("lines");
    // The category asked for, when one is.
    QTest::addColumn<QStringList>("cat");
    QTest::addColumn<int>("near");
    QTest::addColumn<int>("found");

    const QStringList lu{"[七言律诗]"};
    const QStringList yue{"[乐府]"};
    // 静夜思 of 李白 at 0, 2 and 4.
    const QStringList three = H5 + P0 + P1 + lu + P0 + yue + P1 + P0;
    // Places 0 and 2 are each one away from 1, yet 4 is found, the only one of the three under 乐府.
    QTest::newRow("the one in the category before one nearer the place") << three << QStringList{"乐府"} << 1 << 4;
    // The name stands over two separate stretches, and the poems at 0 and 2 both belong to it, so
    // nearness decides between them.
    QTest::newRow("of two in categories of the name, the nearest the place")
        << H5 + P0 + lu + P1 + H5 + P0 << QStringList{"五言绝句"} << 2 << 2;
    // A category that holds no such poem does not make the look-up fail. It falls back to nearness
    // alone: 2 and 4 are equally near to 3, and the earlier is taken.
    QTest::newRow("none in the category: the nearest of all") << three << QStringList{"七言绝句"} << 3 << 2;
    QTest::newRow("no category asked for: the nearest of all") << three << QStringList() << 3 << 2;
    // The poem at 1 is exactly at the place but under a header, so the one at 0 is found.
    QTest::newRow("a poem before the first header is in the category with no name")
        << P0 + H5 + P0 << QStringList{""} << 1 << 0;
    QTest::newRow("none has the identity, whatever the category") << H5 + P1 << QStringList{"五言绝句"} << 0 << -1;
}

// Poems that share an identity told apart by their category, then their
// place: one look-up, and the look-up for many, alike.
void Tst_Poem_Identity::find_poem_in_category()
{
    QFETCH(QStringList, lines);
    QFETCH(QStringList, cat);
    QFETCH(int, near);
    QFETCH(int, found);

    const Lib_Fixture fixture = Lib_Fixture::From_Lines(lines);
    Ly_Library lib;
    QVERIFY(Load(lib, fixture));
    const Poem_Identity poem{QStringLiteral("静夜思"), QStringLiteral("李白")};
    const std::optional<QString> in = cat.isEmpty() ? std::nullopt : std::optional<QString>(cat.front());
    const std::optional<int> expected = found < 0 ? std::nullopt : std::optional<int>(found);
    QCOMPARE(Find_Poem(lib.Index(), poem, near, in), expected);
    QCOMPARE(Poem_Finder(lib.Index()).Find(poem, near, in), expected);
    // A finder made for a set of wanted identities must answer for one of the set as the finder
    // for the whole index does.
    QCOMPARE(Poem_Finder(lib.Index(), QSet<Poem_Identity>{poem}).Find(poem, near, in), expected);
}

void Tst_Poem_Identity::folded_identity_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<bool>("same");

    QTest::newRow("the title in the other script") << "靜夜思/李白"
                                                   << "静夜思/李白" << true;
    QTest::newRow("the author in the other script") << "相思/王維"
                                                    << "相思/王维" << true;
    QTest::newRow("a variant character") << "牀前/李白"
                                         << "床前/李白" << true;
    QTest::newRow("another author in either script") << "靜夜思/李白"
                                                     << "静夜思/杜甫" << false;
    // Joined without a border, both would read 静夜思李白, so the folded form has to keep title and
    // author apart.
    QTest::newRow("the title and the author are not run together") << "静夜/思李白"
                                                                   << "静夜思/李白" << false;
}

// The same poem in the other script, or with variant characters, has one
// folded identity.
void Tst_Poem_Identity::folded_identity()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(bool, same);

    const auto identity = [](const QString &poem) {
        return Folded_Identity(Poem_Identity{poem.section(u'/', 0, 0), poem.section(u'/', 1)});
    };
    // Comparing the outcome with the column tests both ways: the false rows fail if folding makes
    // different poems equal.
    QCOMPARE(identity(a) == identity(b), same);
}

QTEST_GUILESS_MAIN(Tst_Poem_Identity)
#include "tst_poem_identity.moc"
