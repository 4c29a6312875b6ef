/*
 * Runs the poem search over small GBK libraries and compares the positions of the poems found with
 * expected lists. A test hands bytes to a Lib_Fixture, lets Ly_Library open and then scan its
 * directory, sets criteria in a Find_State and calls Run_Filters, which leaves the hits in that
 * same Find_State. Poems and categories count from 0 in the order of their lines, so a title line
 * added to a sample library shifts the expected numbers after it. Further tests check that
 * repeated searches start afresh and keep their buffer, and that text search and Read_Poem agree
 * on what belongs to a poem.
 */
#include "find_state.h"
#include "lib_fixture.h"
#include "lib_reader.h"
#include "list_choice.h"

#include <QTest>

using Hits = QList<int>;

namespace {

// Poems 0 to 6: one before the first header, an empty category, Latin
// text, an author line with a trailing space, and characters whose second
// GBK byte is an ASCII character (園 and 丂 end in "@", 丄 in "A", 乗 in "\").
// In "白日" and "山河" the bytes across the character boundary spell 兹 and 胶.
const QStringList Anthology{
    "<孤诗>",
    "(无名氏)",
    "孤句在此。",
    "/",
    "\\",
    "[五言绝句]",
    "<静夜思>",
    "(李白)",
    "床前明月光，",
    "疑是地上霜。",
    "/注：明月",
    "\\",
    "<登鹳雀楼>",
    "(王之涣)",
    "白日依山尽，",
    "黄河入海流。",
    "/",
    "\\",
    "[七言绝句]",
    "[五言律诗]",
    "<春望>",
    "(杜甫)",
    "国破山河在，",
    "/城春草木深",
    "\\",
    "<Moon Song>",
    "(Li Bai)",
    "Moon over the river",
    "/",
    "\\",
    "<月下独酌>",
    "(李白 )",
    "花间一壶酒，",
    "独酌无相亲。",
    "/",
    "\\",
    "<園中>",
    "(李白)",
    "丂丄乗",
    "/",
    "\\",
};

// Records that break the format: poem 0 has no note line, poem 1 a poem
// line that begins with "/", poem 2 neither note line nor end line before
// the next record, so that it reads on to that record's end line, poem 4
// neither before the end of the file.
const QStringList Broken{
    "[卷一]",   "<甲>",   "(甲作者)", "甲句一", "\\",       "<乙>",     "(乙作者)", "乙句一",
    "/乙句二",  "乙注",   "\\",       "<丁>",   "(丁作者)", "丁句一",   "[卷二]",   "<戊>",
    "(戊作者)", "戊句一", "/",        "\\",     "<丙>",     "(丙作者)", "丙句一",   "丙句二",
};

// A title line as the last line: its poem position is the end of the file.
const QStringList Lone_Title{"[卷]", "<甲>", "(某)", "句", "/", "\\", "<末>"};

// Raw bytes: the first line ends with the lead byte of 啊 (B0 A1), which
// decodes to U+FFFD; the next line begins with 　 (A1 A1). Joined as bytes
// they would spell 啊.
const QByteArray Split_Character("[c]\r\n<t>\r\n(a)\r\nx\xb0\r\n\xa1\xa1y\r\n/\r\n\\\r\n");

// Turns the library name of a test row into the bytes of its file. A name without a branch gives
// no bytes, which is how the rows named "empty" get an empty file, so a new sample library needs
// its branch here before a row can use it.
QByteArray Library(const QString &name)
{
    // These bytes are passed on as they stand, because no text encodes to the lone lead byte that
    // the sample is about.
    if (name == u"split character")
        return Split_Character;
    if (name == u"anthology")
        return Gbk_Lines(Anthology);
    if (name == u"broken")
        return Gbk_Lines(Broken);
    if (name == u"lone title")
        return Gbk_Lines(Lone_Title);
    // Two categories without a single poem, so that category places 0 and 1 exist but their ranges
    // are empty.
    if (name == u"headers only")
        return Gbk_Lines({"[五言]", "[七言]"});
    return QByteArray();
}

} // namespace

// Holds no state of its own: a test builds its fixture, library and Find_State as locals, so no
// test depends on what another one left behind.
class Tst_Filters : public QObject
{
    Q_OBJECT

private slots:
    // QTest finds the rows of a test by name: the slot X_data fills the table for X, which then
    // runs once for each row. Renaming one of the two without the other leaves the test without
    // its rows.
    void run_filters_data();
    void run_filters();
    void each_run_starts_from_the_whole_library();
    void the_hits_keep_their_room_data();
    void the_hits_keep_their_room();
    void record_reader_works_after_the_filters();
    void text_search_finds_what_the_page_shows_data();
    void text_search_finds_what_the_page_shows();
};

void Tst_Filters::run_filters_data()
{
    // The values streamed into a row must follow the order and types of these columns, and
    // run_filters fetches them by the same names. Plain string literals arrive as QString, since
    // QTest converts them when they are streamed in.
    QTest::addColumn<QString>("library");
    QTest::addColumn<Choice>("cat");
    QTest::addColumn<Choice>("author");
    QTest::addColumn<QString>("author_text");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("line");
    QTest::addColumn<Hits>("hits");

    const QString a = QStringLiteral("anthology");
    const QString none;
    // A default Choice sets no limit. It differs from Choice(0), which picks the first entry of a
    // list.
    const Choice any;

    QTest::newRow("neutral criteria give every poem")
        << a << any << any << none << none << none << Hits{0, 1, 2, 3, 4, 5, 6};

    // Poem 0 stands before "[五言绝句]" and so belongs to no category: place 0 gives {1, 2}, and poem
    // 0 turns up only while the category is left open.
    QTest::newRow("category leaves out the poem before the first header")
        << a << Choice(0) << any << none << none << none << Hits{1, 2};
    QTest::newRow("empty category") << a << Choice(1) << any << none << none << none << Hits{};
    QTest::newRow("last category reaches the end of the file")
        << a << Choice(2) << any << none << none << none << Hits{3, 4, 5, 6};
    // The anthology has places 0 to 2. Place 3 has to give nothing, not fall back to the whole
    // library as an unset Choice does.
    QTest::newRow("category place beyond the list") << a << Choice(3) << any << none << none << none << Hits{};

    // The author text decides the hits, once a Choice is set. Choice(0) goes with three texts here
    // and the result follows the text: "李白" gives {1, 6}, "李白 " gives {5} and "李" gives nothing.
    QTest::newRow("author") << a << any << Choice(0) << "李白" << none << none << Hits{1, 6};
    QTest::newRow("author line with a trailing space") << a << any << Choice(0) << "李白 " << none << none << Hits{5};
    QTest::newRow("author matches the whole line only") << a << any << Choice(0) << "李" << none << none << Hits{};
    // With the Choice unset the author text is ignored, even though it is filled in, so all seven
    // poems remain.
    QTest::newRow("no author switches the author off")
        << a << any << any << "李白" << none << none << Hits{0, 1, 2, 3, 4, 5, 6};
    QTest::newRow("author in another letter case") << a << any << Choice(1) << "li bai" << none << none << Hits{};
    QTest::newRow("author in its own letter case") << a << any << Choice(1) << "Li Bai" << none << none << Hits{4};

    QTest::newRow("title piece") << a << any << any << none << "夜" << none << Hits{1};
    QTest::newRow("title in another letter case") << a << any << any << none << "moon" << none << Hits{};
    QTest::newRow("title in its own letter case") << a << any << any << none << "Moon" << none << Hits{4};
    QTest::newRow("title does not search the poem text") << a << any << any << none << "明月" << none << Hits{};
    // The title 園中 of poem 6 holds the byte 40 as the second half of 園, which a search of the raw
    // bytes would take for "@".
    QTest::newRow("title never matches a second byte") << a << any << any << none << "@" << none << Hits{};

    QTest::newRow("text piece") << a << any << any << none << none << "明月" << Hits{1};
    // Poem lines are joined with nothing between them for the search: "床前明月光，" and "疑是地上霜。" meet
    // as "光，疑", without the line break of the file.
    QTest::newRow("text across two poem lines") << a << any << any << none << none << "光，疑" << Hits{1};
    QTest::newRow("text does not search the note") << a << any << any << none << none << "城春" << Hits{};
    QTest::newRow("text does not search the title") << a << any << any << none << none << "鹳雀" << Hits{};
    QTest::newRow("text does not search the author line") << a << any << any << none << none << "杜甫" << Hits{};
    QTest::newRow("text in another letter case") << a << any << any << none << none << "River" << Hits{};
    QTest::newRow("text in its own letter case") << a << any << any << none << none << "river" << Hits{4};
    // The text of poem 6 is the bytes 81 40 81 41 81 5C. A plain byte search for "@", "A" or "\"
    // would stop at 40, 41 or 5C, so a match counts only when it begins at the first byte of a
    // character.
    QTest::newRow("text never matches a second byte \\") << a << any << any << none << none << "\\" << Hits{};
    QTest::newRow("text never matches a second byte @") << a << any << any << none << none << "@" << Hits{};
    QTest::newRow("text never matches a second byte A") << a << any << any << none << none << "A" << Hits{};
    // 白日 is B0 D7 C8 D5 and 兹 is D7 C8, so the piece is present in the bytes one place off the
    // character boundary. Finding it there must not end in a hit.
    QTest::newRow("text never matches across a character boundary")
        << a << any << any << none << none << "兹" << Hits{};
    QTest::newRow("text never matches across a boundary in another poem")
        << a << any << any << none << none << "胶" << Hits{};
    // The counterpart of the rows above: skipping second bytes must not lose 乗 itself, whose two
    // bytes 81 5C do begin on a boundary.
    QTest::newRow("text with a second byte \\ matches as a character")
        << a << any << any << none << none << "乗" << Hits{6};

    // Criteria narrow each other: category 0 holds {1, 2}, the author wrote {1, 6}, and the two
    // share poem 1.
    QTest::newRow("category and author") << a << Choice(0) << Choice(0) << "李白" << none << none << Hits{1};
    QTest::newRow("last category and author") << a << Choice(2) << Choice(0) << "李白" << none << none << Hits{6};
    QTest::newRow("author and text") << a << any << Choice(0) << "李白" << none << "霜" << Hits{1};
    QTest::newRow("category and title") << a << Choice(2) << any << none << "月" << none << Hits{5};
    QTest::newRow("all four") << a << Choice(0) << Choice(0) << "李白"
                              << "夜"
                              << "明月" << Hits{1};
    // 黄河 does stand in the library, in poem 2, which the author and the title rule out. A text
    // search that ignored the earlier criteria would wrongly give {2}.
    QTest::newRow("all four, the text failing") << a << Choice(0) << Choice(0) << "李白"
                                                << "夜"
                                                << "黄河" << Hits{};
    // The comma occurs in poems of categories 0 and 2. The hits are compared as a list, so their
    // order counts as well as their membership.
    QTest::newRow("hits across categories stay in library order")
        << a << any << any << none << none << "，" << Hits{1, 2, 3, 5};

    // The poems of this library are 甲, 乙, 丁, 戊 and 丙, numbered 0 to 4 in that order, which is not
    // the order of the names.
    const QString b = QStringLiteral("broken");
    QTest::newRow("record without note line: its own text") << b << any << any << none << none << "甲句一" << Hits{0};
    QTest::newRow("record without note line: not the next record")
        << b << any << any << none << none << "乙句一" << Hits{1};
    QTest::newRow("poem line beginning with / ends the text") << b << any << any << none << none << "乙句二" << Hits{};
    // Poem 2 has no end line of its own, so its text runs through "[卷二]" and the title of poem 3
    // up to the "\" there. The verse 戊句一 is thus part of both records and gives two hits.
    QTest::newRow("record without end line reads on to the next end line, as the page does")
        << b << any << any << none << none << "戊句一" << Hits{2, 3};
    QTest::newRow("record without note and end line: its own text")
        << b << any << any << none << none << "丁句一" << Hits{2};
    // Both lines are searched as one piece, which shows that the last record keeps its text up to
    // the last line of the file although no "\" closes it.
    QTest::newRow("record cut off by the end of the file")
        << b << any << any << none << none << "丙句一丙句二" << Hits{4};

    // The text of this poem reads x, U+FFFD, U+3000, y. The lead byte B0 stands alone before the
    // line break, and the break must be taken into account before the lines are joined, or B0 and
    // A1 would pair up.
    const QString s = QStringLiteral("split character");
    QTest::newRow("a broken last byte never pairs with the next line")
        << s << any << any << none << none << "啊" << Hits{};
    QTest::newRow("the broken byte is a character of its own")
        << s << any << any << none << none << QStringLiteral("x\uFFFD\u3000y") << Hits{0};
    QTest::newRow("the character after the broken byte")
        << s << any << any << none << none << QStringLiteral("\u3000y") << Hits{0};
    QTest::newRow("a piece that GBK holds only by another character")
        << a << any << any << none << none << QStringLiteral("\u30FB") << Hits{};

    // The last record has a title and nothing after it, so a text or author search must pass over
    // it and still give poem 0.
    const QString l = QStringLiteral("lone title");
    QTest::newRow("title at the end of the file: text") << l << any << any << none << none << "句" << Hits{0};
    QTest::newRow("title at the end of the file: author")
        << l << Choice(0) << Choice(0) << "某" << none << none << Hits{0};

    QTest::newRow("empty file, neutral") << "empty" << any << any << none << none << none << Hits{};
    // Place 0 does not exist in a library without categories, so the criteria here point at list
    // entries that are missing as well as at poems that are missing.
    QTest::newRow("empty file, every criterion") << "empty" << Choice(0) << Choice(0) << "李白"
                                                 << "月"
                                                 << "月" << Hits{};
    QTest::newRow("headers only, last category")
        << "headers only" << Choice(1) << any << none << none << none << Hits{};
    // 五言 is present in the file, but in a header line outside any record, which is not poem text.
    QTest::newRow("headers only, text") << "headers only" << any << any << none << none << "五言" << Hits{};
}

void Tst_Filters::run_filters()
{
    QFETCH(QString, library);
    QFETCH(Choice, cat);
    QFETCH(Choice, author);
    QFETCH(QString, author_text);
    QFETCH(QString, title);
    QFETCH(QString, line);
    QFETCH(Hits, hits);

    // Declared before the library, so that it is destroyed after it and the directory outlives the
    // object that opened it.
    Lib_Fixture fixture(Library(library));
    Ly_Library lib;
    QVERIFY(lib.Open_Lib(fixture.Dir()));
    lib.Scan_Lib();

    Find_State find;
    // The exact search, as the library stores the text.
    find.m_Either_Script = false;
    find.m_Find_Cat = cat;
    find.m_Find_Author = author;
    find.m_Find_Author_Text = author_text;
    find.m_Find_Title = title;
    find.m_Find_Line = line;
    Run_Filters(find, lib);

    // The hits come first, then two criteria are compared with what was put in: a search may write
    // its hits into the Find_State but must leave the category and the author text as they were
    // set.
    QCOMPARE(Hits_Of(find), hits);
    QCOMPARE(find.m_Find_Cat, cat);
    QCOMPARE(find.m_Find_Author_Text, author_text);
}

// Runs three searches on one Find_State. If a search narrowed the hits of the one before, the
// title 月 would be looked for in {1} alone and give nothing instead of {5}, and the last search
// could not get back to all seven poems.
void Tst_Filters::each_run_starts_from_the_whole_library()
{
    Lib_Fixture fixture(Library(QStringLiteral("anthology")));
    Ly_Library lib;
    QVERIFY(lib.Open_Lib(fixture.Dir()));
    lib.Scan_Lib();

    Find_State find;
    // The exact search, as the library stores the text.
    find.m_Either_Script = false;
    find.m_Find_Line = QStringLiteral("明月");
    Run_Filters(find, lib);
    QCOMPARE(Hits_Of(find), (Hits{1}));
    // The old criterion is cleared first because criteria combine: poem 5 has 月 in its title but
    // not 明月 in its text.
    find.m_Find_Line.clear();
    find.m_Find_Title = QStringLiteral("月");
    Run_Filters(find, lib);
    QCOMPARE(Hits_Of(find), (Hits{5}));
    find.m_Find_Title.clear();
    Run_Filters(find, lib);
    // The parentheses around the list are needed: the preprocessor would otherwise split the
    // macro's arguments at the commas inside the braces.
    QCOMPARE(Hits_Of(find), (Hits{0, 1, 2, 3, 4, 5, 6}));
}

void Tst_Filters::the_hits_keep_their_room_data()
{
    // The rows carry no expected hits, since the test follows the address of the buffer and
    // compares hits just once, after its last search.
    QTest::addColumn<bool>("either_script");
    QTest::addColumn<QString>("line");

    QTest::newRow("exact, a piece no poem holds") << false << "丂丄";
    QTest::newRow("exact, a piece one poem holds") << false << "明月";
    QTest::newRow("either script, near hits after the exact ones") << true << "明月光";
    QTest::newRow("either script, a piece of one character") << true << "月";
}

// Each keystroke refills the hits into the room the first search made for
// every poem, whatever it leaves, so that typing never allocates it again.
void Tst_Filters::the_hits_keep_their_room()
{
    QFETCH(bool, either_script);
    QFETCH(QString, line);

    Lib_Fixture fixture(Library(QStringLiteral("anthology")));
    Ly_Library lib;
    QVERIFY(lib.Open_Lib(fixture.Dir()));
    lib.Scan_Lib();

    Find_State find;
    find.m_Either_Script = either_script;
    // With no criteria set this search takes in all seven poems, so the buffer is at its full size
    // before its address is noted.
    Run_Filters(find, lib);
    // A bare address, not a copy of the list: a copy would share the buffer, and the next write
    // would then detach into a new one and change the address.
    const int *room = find.m_Hit_List.constData();
    QVERIFY(find.m_Hit_List.capacity() >= lib.Index().Poem_Count());
    // Plays a piece being typed and then erased. For "明月" the searches are "明", "明月" and the empty
    // text, which brings back every poem and so needs the full room again.
    for (const QString &typed : {line.left(1), line, QString()}) {
        find.m_Find_Line = typed;
        Run_Filters(find, lib);
        QCOMPARE(find.m_Hit_List.constData(), room);
    }
    // The loop ended with an empty text, so the category alone decides the last result, poems 3 to
    // 6.
    find.m_Find_Cat = 2;
    Run_Filters(find, lib);
    QCOMPARE(find.m_Hit_List.constData(), room);
    QCOMPARE(Hits_Of(find), (Hits{3, 4, 5, 6}));
}

// The filters move the file's read position; the record reader must not
// depend on where they left it.
void Tst_Filters::record_reader_works_after_the_filters()
{
    Lib_Fixture fixture(Library(QStringLiteral("anthology")));
    Ly_Library lib;
    QVERIFY(lib.Open_Lib(fixture.Dir()));
    lib.Scan_Lib();

    Find_State find;
    // The exact search, as the library stores the text.
    find.m_Either_Script = false;
    // The one poem that meets both criteria is 6, the last in the file, while the record read
    // afterwards is poem 2. The reader therefore has to find its own way back to an earlier place.
    find.m_Find_Author = 0;
    find.m_Find_Author_Text = QStringLiteral("李白");
    find.m_Find_Line = QStringLiteral("乗");
    Run_Filters(find, lib);
    std::optional<Poem_Record> read = lib.Read_Poem(2);
    QVERIFY(read);
    QCOMPARE(read->m_Author, QStringLiteral("王之涣"));
    // The body keeps its lines apart with CR LF and has none after the last line, unlike the text
    // the search sees, where the lines join directly.
    QCOMPARE(read->m_Body, QStringLiteral("白日依山尽，\r\n黄河入海流。"));
}

// Odd records: the search finds a piece of a line in the poem's text
// exactly when the page, which reads the record as Read_Poem does, shows
// that line among the poem's lines.
void Tst_Filters::text_search_finds_what_the_page_shows_data()
{
    // The rows follow one reading of a record: lines after the title are hidden until an author
    // line, then lines are verses until one begins with "/", then they are note until a "\" line
    // ends the record. A later author line switches back to verses, whether it comes among verses
    // or after a note.
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<int>("poem");
    QTest::addColumn<QString>("piece");
    QTest::addColumn<bool>("shown");

    const QStringList two_authors{"<题>", "(甲某)", "句一", "(乙某)", "句二", "/", "\\"};
    QTest::newRow("the first of two author lines is no poem text") << two_authors << 0 << "甲某" << false;
    QTest::newRow("a later author line is the author, not poem text") << two_authors << 0 << "乙某" << false;
    QTest::newRow("a verse before a later author line is shown") << two_authors << 0 << "句一" << true;
    QTest::newRow("a verse after a later author line is shown") << two_authors << 0 << "句二" << true;

    // A title line begins a poem of its own even inside an open record, so these lines hold two
    // overlapping poems. Poem 0 runs through to "\" and owns 句二, while poem 1 begins at 内题 and has
    // no author line to start its verses.
    const QStringList inner_title{"<题>", "(某)", "句一", "<内题>", "句二", "/", "\\"};
    QTest::newRow("a title line before the end line is a verse of the record") << inner_title << 0 << "内题" << true;
    QTest::newRow("the verse after an inner title line stays in the record") << inner_title << 0 << "句二" << true;
    QTest::newRow("the record an inner title begins has no author line, so no verse")
        << inner_title << 1 << "句二" << false;

    const QStringList inner_header{"<题>", "(某)", "句一", "[内卷]", "句二", "/", "\\"};
    QTest::newRow("a header line inside a record is a verse") << inner_header << 0 << "内卷" << true;
    QTest::newRow("the verse after an inner header line stays in the record") << inner_header << 0 << "句二" << true;

    const QStringList note{"<题>", "(某)", "句一", "/注一", "注二", "\\"};
    QTest::newRow("the note's first line is no poem text") << note << 0 << "注一" << false;
    QTest::newRow("a note line is no poem text") << note << 0 << "注二" << false;
    const QStringList author_after_note{"<题>", "(某)", "句一", "/注一", "(他)", "句二", "\\"};
    QTest::newRow("an author line after the note starts verses again") << author_after_note << 0 << "句二" << true;
    QTest::newRow("a note before a later author line is no poem text") << author_after_note << 0 << "注一" << false;

    // The same two lines are looked for from both sides: poem 1 has to reach the end of the file,
    // and poem 0 has to stop at its own "\".
    const QStringList cut_off{"<甲>", "(某)", "句一", "/", "\\", "<乙>", "(某)", "末句一", "末句二"};
    QTest::newRow("a record without an end line ends with the file") << cut_off << 1 << "末句二" << true;
    QTest::newRow("a record cut off at the end is not read by the one before") << cut_off << 0 << "末句" << false;

    const QStringList hidden{"<题>", "隐行", "(某)", "句一", "/", "\\", "外行", "<次>", "(某)", "句二", "/", "\\"};
    QTest::newRow("a line between the title and the author is hidden") << hidden << 0 << "隐行" << false;
    QTest::newRow("the author line after a hidden line is no poem text") << hidden << 0 << "某" << false;
    QTest::newRow("a line between records is hidden from the record before") << hidden << 0 << "外行" << false;
    QTest::newRow("a line between records is hidden from the record after") << hidden << 1 << "外行" << false;
    QTest::newRow("a record without an author line shows no verse")
        << QStringList{"<题>", "句一", "句二", "/", "\\"} << 0 << "句二" << false;
}

void Tst_Filters::text_search_finds_what_the_page_shows()
{
    QFETCH(QStringList, lines);
    QFETCH(int, poem);
    QFETCH(QString, piece);
    QFETCH(bool, shown);

    Lib_Fixture fixture(Gbk_Lines(lines));
    Ly_Library lib;
    QVERIFY(lib.Open_Lib(fixture.Dir()));
    lib.Scan_Lib();
    const std::optional<Poem_Record> page = lib.Read_Poem(poem);
    QVERIFY(page);
    // Checks the row itself against the reader before the search is tried. The lines are joined
    // with nothing between them, as the search joins them.
    QCOMPARE(page->m_Body_Lines.join(QString()).contains(piece), shown);

    // Both ways of searching must agree with the page, and each gets a fresh Find_State so that no
    // hit is carried over from the first.
    for (const bool either_script : {false, true}) {
        Find_State find;
        find.m_Either_Script = either_script;
        find.m_Find_Line = piece;
        Run_Filters(find, lib);
        // Asks about one poem and not the whole list, because another poem may hold the piece: 句二
        // under the inner title belongs to poem 0 while the row asks about poem 1.
        QCOMPARE(find.m_Hit_List.contains(poem), shown);
    }
}

// Runs the tests under a QCoreApplication, so no display is needed. The moc output is included
// after it because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(Tst_Filters)
#include "tst_filters.moc"
