/*
 * Tests Ly_Library from the bytes of a file to its index and its single records. A fixture puts
 * bytes or lines into a library file, Load opens and scans it, and the tests compare the index and
 * then records read by their place in it. The scan and the reading of a record treat some lines
 * differently, so each has its own table: scan_data for the index, read_poem_data for the records.
 * A slot ending in _data fills rows, and Qt Test runs the slot of the same stem once for each row.
 */
#include "lib_fixture.h"
#include "lib_reader.h"
#include "verify.h"

#include <QTest>

using Positions = QList<Lib_Pos>;

namespace {

// Scans the library of a fixture into lib.
void Load(Ly_Library &lib, const Lib_Fixture &fixture)
{
    // A failed QVERIFY returns from Load alone, not from the test that called it, so the tests
    // make the call inside VERIFY_IN. Scan_Lib comes second because it builds the index from the
    // library just opened.
    QVERIFY(lib.Open_Lib(fixture.Dir()));
    lib.Scan_Lib();
}

// n categories, each with one poem by its own author.
QStringList Many(int cats, int poems_per_cat, int authors_total)
{
    // Makes cats * poems_per_cat poems whose authors repeat in turn. Many(1, 501, 151) gives poem
    // 151 the author A0 again, so 501 poems share 151 names. With fewer poems than authors_total,
    // not all the names would appear.
    QStringList lines;
    int poem = 0;
    for (int c = 0; c < cats; ++c) {
        lines << QStringLiteral("[C%1]").arg(c);
        // The poem number runs on from one category to the next, so titles are unique in the whole
        // library and the cycle of authors does not start again at a header.
        for (int p = 0; p < poems_per_cat; ++p, ++poem)
            lines << QStringLiteral("<T%1>").arg(poem) << QStringLiteral("(A%1)").arg(poem % authors_total)
                  << QStringLiteral("text") << QStringLiteral("/") << QStringLiteral("\\");
    }
    return lines;
}

} // namespace

class Tst_Lib_Reader : public QObject
{
    Q_OBJECT

private slots:
    void example_index();
    void example_read_poem_data();
    void example_read_poem();
    void line_ends_data();
    void line_ends();
    void scan_data();
    void scan();
    void capacity_data();
    void capacity();
    void read_poem_data();
    void read_poem();
    void read_poem_outside_the_index_data();
    void read_poem_outside_the_index();
    void each_read_starts_empty_data();
    void each_read_starts_empty();
    void chinese_widths();
    void missing_library();
    void name_in_any_letter_case_data();
    void name_in_any_letter_case();
    void rescan_gives_a_fresh_index();
    void closing_lets_go_of_the_bytes_data();
    void closing_lets_go_of_the_bytes();
};

void Tst_Lib_Reader::example_index()
{
    Lib_Fixture fixture(Fixture_Bytes(QStringLiteral("example.lib")));
    Ly_Library lib;
    VERIFY_IN(Load(lib, fixture));
    const Lib_Index &x = lib.Index();

    // A position is the byte after the line end of a header or title line, not the start of that
    // line. "[Category A]" takes 12 bytes and its CR LF two, which gives 14; "<Title One>" adds 11
    // and two, which gives 27.
    QCOMPARE(x.m_Cat_Pos, (Positions{14, 142}));
    QCOMPARE(x.m_Cat_Name, (QStringList{"Category A", "Category B"}));
    QCOMPARE(x.m_Poem_Pos, (Positions{27, 155}));
    QCOMPARE(x.m_Poem_Title.All(), (QStringList{"Title One", "Title Two"}));
    QCOMPARE(x.m_Author_Name, (QStringList{"Author X", "Author Y"}));
    // The category follows from the positions: poem 0 at 27 lies between the headers' 14 and 142,
    // poem 1 at 155 after both.
    QCOMPARE(lib.Poem_Cat(0), std::optional<int>(0));
    QCOMPARE(lib.Poem_Cat(1), std::optional<int>(1));
}

void Tst_Lib_Reader::example_read_poem_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("note");
    QTest::addColumn<QString>("cat");

    QTest::newRow("the fields as the manager shows them")
        << QStringLiteral("First line of poem one\r\nSecond line of poem one")
        << QStringLiteral("Note on poem one\r\nMore of the note") << QStringLiteral("Category A");
}

void Tst_Lib_Reader::example_read_poem()
{
    QFETCH(QString, body);
    QFETCH(QString, note);
    QFETCH(QString, cat);

    Lib_Fixture fixture(Fixture_Bytes(QStringLiteral("example.lib")));
    Ly_Library lib;
    VERIFY_IN(Load(lib, fixture));
    std::optional<Poem_Record> read = lib.Read_Poem(0);
    QVERIFY(read);
    QCOMPARE(read->m_Title, QStringLiteral("Title One"));
    QCOMPARE(read->m_Author, QStringLiteral("Author X"));
    // The joined text has CR LF between the lines, while the two line lists checked below hold the
    // same lines without line ends. Both forms must agree.
    QCOMPARE(read->m_Body, body);
    QCOMPARE(read->m_Note, note);
    QCOMPARE(read->m_Cat, cat);
    QCOMPARE(read->m_Body_Lines, (QStringList{"First line of poem one", "Second line of poem one"}));
    QCOMPARE(read->m_Note_Lines, (QStringList{"Note on poem one", "More of the note"}));
}

void Tst_Lib_Reader::line_ends_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<Positions>("cat_pos");
    QTest::addColumn<Positions>("poem_pos");
    QTest::addColumn<QString>("last_note");

    const QByteArray crlf = Fixture_Bytes(QStringLiteral("example.lib"));
    QByteArray lf = crlf;
    lf.replace("\r\n", "\n");
    // Without the CRs a position moves back by one byte for each line end before it: one for 14,
    // two for 27, nine for 142 and ten for 155. That gives 13, 25, 133 and 145.
    QTest::newRow("lf only") << lf << Positions{13, 133} << Positions{25, 145} << QStringLiteral("Note on poem two");
    QByteArray unended = crlf;
    // The five bytes are CR LF, the backslash and CR LF, so the file now stops right after the
    // text of the last note. A different ending of example.lib would need a different number here.
    unended.chop(5); // the end line and the line end before it
    QTest::newRow("last line without line end, no end line")
        << unended << Positions{14, 142} << Positions{27, 155} << QStringLiteral("Note on poem two");
    QByteArray lone_cr = crlf;
    // One byte takes the place of one byte, so the positions stay those of the unchanged file.
    lone_cr.replace("Only line", "Only\rline");
    QTest::newRow("lone cr stays inside its line")
        << lone_cr << Positions{14, 142} << Positions{27, 155} << QStringLiteral("Note on poem two");
}

void Tst_Lib_Reader::line_ends()
{
    QFETCH(QByteArray, bytes);
    QFETCH(Positions, cat_pos);
    QFETCH(Positions, poem_pos);
    QFETCH(QString, last_note);

    Lib_Fixture fixture(bytes);
    Ly_Library lib;
    VERIFY_IN(Load(lib, fixture));
    QCOMPARE(lib.Index().m_Cat_Pos, cat_pos);
    QCOMPARE(lib.Index().m_Poem_Pos, poem_pos);
    // The last poem is read before the first: records can be read in any order, since each is
    // found by its place in the index.
    std::optional<Poem_Record> read = lib.Read_Poem(1);
    QVERIFY(read);
    QCOMPARE(read->m_Author, QStringLiteral("Author Y"));
    QCOMPARE(read->m_Note, last_note);
    read = lib.Read_Poem(0);
    QVERIFY(read);
    // Lines are joined with CR LF even when the file has LF alone, so one expected body serves all
    // the rows.
    QCOMPARE(read->m_Body, QStringLiteral("First line of poem one\r\nSecond line of poem one"));
}

void Tst_Lib_Reader::scan_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("cats");
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<QStringList>("authors");
    QTest::addColumn<QList<int>>("poem_cats"); // -1 before the first header

    QTest::newRow("empty file") << QByteArray() << QStringList() << QStringList() << QStringList() << QList<int>();
    QTest::newRow("only line ends") << QByteArray("\r\n\r\n") << QStringList() << QStringList() << QStringList()
                                    << QList<int>();
    // Authors are entered once, in the order in which they first appear. The author of 丙 is
    // already known from 甲, so three poems give two names.
    QTest::newRow("same author in two categories")
        << Gbk_Lines({"[五言]", "<甲>", "(李白)", "x", "/", "\\", "[七言]", "<乙>", "(杜甫)", "y", "/", "\\", "<丙>",
                      "(李白)", "z", "/", "\\"})
        << QStringList{"五言", "七言"} << QStringList{"甲", "乙", "丙"} << QStringList{"李白", "杜甫"}
        << QList<int>{0, 1, 1};
    QTest::newRow("authors differing in letter case are two")
        << Gbk_Lines({"[c]", "<a>", "(Li Bai)", "x", "/", "\\", "<b>", "(li bai)", "x", "/", "\\"}) << QStringList{"c"}
        << QStringList{"a", "b"} << QStringList{"Li Bai", "li bai"} << QList<int>{0, 0};
    QTest::newRow("empty author entered once")
        << Gbk_Lines({"[c]", "<a>", "()", "x", "/", "\\", "<b>", "()", "x", "/", "\\"}) << QStringList{"c"}
        << QStringList{"a", "b"} << QStringList{""} << QList<int>{0, 0};
    // A name is its line without the first and the last character, so a line of one character
    // leaves an empty name, which still gets its entry.
    QTest::newRow("one-character lines give empty texts")
        << Gbk_Lines({"[", "<", "(", "x", "/", "\\"}) << QStringList{""} << QStringList{""} << QStringList{""}
        << QList<int>{0};
    QTest::newRow("poem before the first header has no category")
        << Gbk_Lines({"<a>", "(A)", "x", "/", "\\", "[c]", "<b>", "(A)", "y", "/", "\\"}) << QStringList{"c"}
        << QStringList{"a", "b"} << QStringList{"A"} << QList<int>{-1, 0};
    // The last character is dropped whatever it is. Here it is the space, so the closing bracket
    // stays in the name.
    QTest::newRow("header with a space after its bracket")
        << Gbk_Lines({"[五言] ", "<a>", "(A)", "x", "/", "\\"}) << QStringList{"五言]"} << QStringList{"a"}
        << QStringList{"A"} << QList<int>{0};
    // The scan goes by the first character of a line and not by the record around it, so "<b>"
    // inside a note becomes an entry of its own, in the same category as "<a>".
    QTest::newRow("note line beginning with < is a new poem")
        << Gbk_Lines({"[c]", "<a>", "(A)", "x", "/n", "<b>", "\\"}) << QStringList{"c"} << QStringList{"a", "b"}
        << QStringList{"A"} << QList<int>{0, 0};
    // By the same rule a text line in round brackets enters the author list, so one poem can bring
    // in two authors.
    QTest::newRow("poem line beginning with ( is an author")
        << Gbk_Lines({"[c]", "<a>", "(A)", "(B)", "/", "\\"}) << QStringList{"c"} << QStringList{"a"}
        << QStringList{"A", "B"} << QList<int>{0};
    // c1 keeps its entry though no poem lies in it, so the poem under c2 has category 1 and not 0.
    QTest::newRow("empty category keeps its place")
        << Gbk_Lines({"[c1]", "[c2]", "<a>", "(A)", "x", "/", "\\"}) << QStringList{"c1", "c2"} << QStringList{"a"}
        << QStringList{"A"} << QList<int>{1};
    // The length is given because the constructor would otherwise stop at the NUL; 27 counts every
    // byte up to the last LF. The byte b0 opens a two-byte GBK character that ">" cannot complete,
    // so it reads as U+FFFD.
    QTest::newRow("nul bytes and broken gbk are only text")
        << QByteArray("[c]\r\n<a\xb0>\r\n(A)\r\nx\0y\r\n/\r\n\\\r\n", 27) << QStringList{"c"}
        << QStringList{QStringLiteral("a\uFFFD")} << QStringList{"A"} << QList<int>{0};
}

void Tst_Lib_Reader::scan()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, cats);
    QFETCH(QStringList, titles);
    QFETCH(QStringList, authors);
    QFETCH(QList<int>, poem_cats);

    Lib_Fixture fixture(bytes);
    Ly_Library lib;
    VERIFY_IN(Load(lib, fixture));
    const Lib_Index &x = lib.Index();
    QCOMPARE(x.m_Cat_Name, cats);
    QCOMPARE(x.m_Poem_Title.All(), titles);
    QCOMPARE(x.m_Author_Name, authors);
    // Positions and names of the categories are parallel lists, in which one index must serve
    // both.
    QCOMPARE(x.m_Cat_Pos.size(), x.m_Cat_Name.size());
    // The loop checks only as many poems as poem_cats has entries, so a row needs one entry for
    // each of its titles.
    for (int i = 0; i < poem_cats.size(); ++i)
        QCOMPARE(lib.Poem_Cat(int(i)).value_or(-1), poem_cats[i]);
    // Poems are indexed in file order, so positions must rise strictly; two equal ones would mean
    // the same title line entered twice.
    for (int i = 1; i < x.Poem_Count(); ++i)
        QVERIFY(x.m_Poem_Pos[i - 1] < x.m_Poem_Pos[i]);
}

void Tst_Lib_Reader::capacity_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<int>("poems");
    QTest::addColumn<int>("authors");
    QTest::addColumn<int>("cats");

    // What once filled a fixed index, and beyond it: every entry is kept.
    QTest::newRow("50 categories are all indexed") << Many(50, 1, 50) << 50 << 50 << 50;
    QTest::newRow("52 categories are all indexed") << Many(52, 1, 52) << 52 << 52 << 52;
    QTest::newRow("501 poems and 151 authors are all indexed") << Many(1, 501, 151) << 501 << 151 << 1;
    QTest::newRow("502 poems are all indexed") << Many(1, 502, 10) << 502 << 10 << 1;
    QTest::newRow("152 authors are all indexed") << Many(1, 152, 152) << 152 << 152 << 1;
    // 300 categories of 200 poems make 60,000, and the cycle of 4,000 names runs through them 15
    // times, so most author lines repeat a name already entered.
    QTest::newRow("60,000 poems by 4,000 authors in 300 categories are all indexed")
        << Many(300, 200, 4000) << 60000 << 4000 << 300;
}

void Tst_Lib_Reader::capacity()
{
    QFETCH(QStringList, lines);
    QFETCH(int, poems);
    QFETCH(int, authors);
    QFETCH(int, cats);

    Lib_Fixture fixture = Lib_Fixture::From_Lines(lines);
    Ly_Library lib;
    VERIFY_IN(Load(lib, fixture));
    const Lib_Index &x = lib.Index();
    QCOMPARE(x.Poem_Count(), poems);
    QCOMPARE(x.Author_Count(), authors);
    QCOMPARE(x.Cat_Count(), cats);
    QCOMPARE(x.m_Cat_Pos.size(), x.m_Cat_Name.size());
    // The last record, at place 59,999 in the largest row, shows that positions still lead to the
    // right lines at the far end of the file.
    std::optional<Poem_Record> read = lib.Read_Poem(x.Poem_Count() - 1);
    QVERIFY(read);
    QCOMPARE(read->m_Body, QStringLiteral("text"));
}

void Tst_Lib_Reader::read_poem_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("author");
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("note");
    QTest::addColumn<QString>("cat");

    // Lines are joined with CR LF, so an empty last line shows as a final line end: the lines "b1"
    // and "" give "b1" followed by CR LF, and the note works the same way.
    QTest::newRow("body with a final line end reads back unchanged")
        << QStringList{"[c]", "<t>", "(A)", "b1", "", "/n1", "", "\\"} << "A"
        << "b1\r\n"
        << "n1\r\n"
        << "c";
    // The line with the slash ends the poem's text and is itself the first line of the note,
    // without its slash.
    QTest::newRow("record without poem lines gives an empty body")
        << QStringList{"[c]", "<t>", "(A)", "/n", "\\"} << "A"
        << ""
        << "n"
        << "c";
    QTest::newRow("record cut off by the end of the file") << QStringList{"[c]", "<t>", "(A)", "b1", "/n1", "n2"} << "A"
                                                           << "b1"
                                                           << "n1\r\nn2"
                                                           << "c";
    // An author line does two things: it sets the author anew and turns the reading back to the
    // poem's text. So b2 joins b1 in the body and does not follow n1 in the note.
    QTest::newRow("note line beginning with ( replaces the author")
        << QStringList{"[c]", "<t>", "(A)", "b1", "/n1", "(B)", "b2", "\\"} << "B"
        << "b1\r\nb2"
        << "n1"
        << "c";
    // Each line beginning with / starts the note afresh. What followed the first slash, x and b2,
    // is gone once /n1 comes and appears in neither field.
    QTest::newRow("poem line beginning with / starts the note early")
        << QStringList{"[c]", "<t>", "(A)", "b1", "/x", "b2", "/n1", "\\"} << "A"
        << "b1"
        << "n1"
        << "c";
    // A header line does not end a record that is being read, although the scan enters it as a
    // category. The poem keeps category c because its position lies before that of x.
    QTest::newRow("title and header lines inside a record are text")
        << QStringList{"[c]", "<t>", "(A)", "b1", "/n1", "[x]", "\\"} << "A"
        << "b1"
        << "n1\r\n[x]"
        << "c";
    // A record shows the lack of a category as an empty m_Cat, where Poem_Cat returns no value.
    QTest::newRow("poem before the first header has the empty category")
        << QStringList{"<t>", "(A)", "b1", "/", "\\"} << "A"
        << "b1"
        << ""
        << "";
    QTest::newRow("chinese")
        << QStringList{"[五言绝句]",  "<静夜思>", "(李白)", "床前明月光，疑是地上霜。", "举头望明月，低头思故乡。",
                       "/又题：夜思", "\\"}
        << "李白"
        << "床前明月光，疑是地上霜。\r\n举头望明月，低头思故乡。"
        << "又题：夜思"
        << "五言绝句";
}

void Tst_Lib_Reader::read_poem()
{
    QFETCH(QStringList, lines);
    QFETCH(QString, author);
    QFETCH(QString, body);
    QFETCH(QString, note);
    QFETCH(QString, cat);

    Lib_Fixture fixture = Lib_Fixture::From_Lines(lines);
    Ly_Library lib;
    VERIFY_IN(Load(lib, fixture));
    std::optional<Poem_Record> read = lib.Read_Poem(0);
    QVERIFY(read);
    QCOMPARE(read->m_Author, author);
    QCOMPARE(read->m_Body, body);
    QCOMPARE(read->m_Note, note);
    QCOMPARE(read->m_Cat, cat);
}

void Tst_Lib_Reader::read_poem_outside_the_index_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("place");

    const QByteArray example = Fixture_Bytes(QStringLiteral("example.lib"));
    // example.lib holds two poems, at places 0 and 1, so 2 is the first place past the end.
    QTest::newRow("the place after the last poem names no poem") << example << 2;
    QTest::newRow("a place before the first poem names no poem") << example << -1;
    QTest::newRow("an empty library has no first poem") << QByteArray() << 0;
    QTest::newRow("a library of headers alone has no first poem") << Gbk_Lines({"[五言]", "[七言]"}) << 0;
}

void Tst_Lib_Reader::read_poem_outside_the_index()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, place);

    Lib_Fixture fixture(bytes);
    Ly_Library lib;
    VERIFY_IN(Load(lib, fixture));
    // Both calls accept any number and answer for a place outside the index: Read_Poem with no
    // value, Record_Ends with false.
    QCOMPARE(lib.Read_Poem(place).has_value(), false);
    QCOMPARE(lib.Record_Ends(place), false);
}

void Tst_Lib_Reader::each_read_starts_empty_data()
{
    // The second poem's lines, after a first poem with every field.
    QTest::addColumn<QStringList>("second");
    QTest::addColumn<QString>("author");
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("note");

    QTest::newRow("a record without a note line has no note") << QStringList{"<乙>", "(杜甫)", "乙诗句", "\\"} << "杜甫"
                                                              << "乙诗句"
                                                              << "";
    // Lines count as the poem's text only after an author line. Here the text stands before any,
    // so the body stays empty, while the note is still read.
    QTest::newRow("a record without an author line has no author") << QStringList{"<乙>", "乙诗句", "/乙注", "\\"} << ""
                                                                   << ""
                                                                   << "乙注";
    QTest::newRow("a record of its title alone has nothing else") << QStringList{"<乙>", "\\"} << ""
                                                                  << ""
                                                                  << "";
}

void Tst_Lib_Reader::each_read_starts_empty()
{
    QFETCH(QStringList, second);
    QFETCH(QString, author);
    QFETCH(QString, body);
    QFETCH(QString, note);

    // The first poem fills the author, the body and two note lines, so whatever a second reading
    // carried over would show in a field that a row expects to be empty.
    Lib_Fixture fixture = Lib_Fixture::From_Lines(
        QStringList{"[类]", "<甲>", "(李白)", "甲诗句", "/甲的注释", "甲注续", "\\"} + second);
    Ly_Library lib;
    VERIFY_IN(Load(lib, fixture));
    // Poem 0 has to be read first and from the same Ly_Library, or there would be nothing to carry
    // over. Its two note lines show that it was read in full.
    std::optional<Poem_Record> read = lib.Read_Poem(0);
    QVERIFY(read);
    QCOMPARE(read->m_Note_Lines.size(), 2);
    read = lib.Read_Poem(1);
    QVERIFY(read);
    QCOMPARE(read->m_Title, QStringLiteral("乙"));
    QCOMPARE(read->m_Author, author);
    // The expected texts have one line at most, so joining with a bar or with CR LF gives the same
    // string and one column can check both forms.
    QCOMPARE(read->m_Body_Lines.join(u'|'), body);
    QCOMPARE(read->m_Note_Lines.join(u'|'), note);
    QCOMPARE(read->m_Body, body);
    QCOMPARE(read->m_Note, note);
}

void Tst_Lib_Reader::chinese_widths()
{
    // A title of three characters takes 10 bytes with its brackets and line end.
    Lib_Fixture fixture = Lib_Fixture::From_Lines({"[五言]", "<静夜思>", "(李白)", "床前明月光", "/", "\\"});
    Ly_Library lib;
    VERIFY_IN(Load(lib, fixture));
    // Positions count the bytes of the GBK file, not characters: two brackets, two characters of
    // two bytes each and CR LF make 8.
    QCOMPARE(lib.Index().m_Cat_Pos[0], 8);
    QCOMPARE(lib.Index().m_Poem_Pos[0], 8 + 10);
    QCOMPARE(lib.Index().m_Poem_Title[0], QStringLiteral("静夜思"));
}

void Tst_Lib_Reader::missing_library()
{
    QTemporaryDir empty;
    Ly_Library lib;
    // A directory without a library is reported by the result of Open_Lib, which a caller has to
    // check before it scans.
    QVERIFY(!lib.Open_Lib(empty.path()));
}

void Tst_Lib_Reader::name_in_any_letter_case_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("Ly.lib") << QStringLiteral("Ly.lib");
    QTest::newRow("Ly.Lib") << QStringLiteral("Ly.Lib");
    QTest::newRow("LY.LIB") << QStringLiteral("LY.LIB");
    QTest::newRow("ly.lib") << QStringLiteral("ly.lib");
}

void Tst_Lib_Reader::name_in_any_letter_case()
{
    QFETCH(QString, name);
    Lib_Fixture fixture(Fixture_Bytes(QStringLiteral("example.lib")), name);
    // The path found must equal the fixture's own, spelled as the row spells it, and not a path
    // with one fixed spelling of the name.
    QCOMPARE(Find_Lib_Path(fixture.Dir()), fixture.Path());
    Ly_Library lib;
    VERIFY_IN(Load(lib, fixture));
    QCOMPARE(lib.Index().Poem_Count(), 2);
}

void Tst_Lib_Reader::rescan_gives_a_fresh_index()
{
    // This library has 3 categories, 6 poems and 6 authors, more of each than example.lib, so
    // entries left from the first scan would show in the second index.
    Lib_Fixture big = Lib_Fixture::From_Lines(Many(3, 2, 6));
    Lib_Fixture small(Fixture_Bytes(QStringLiteral("example.lib")));
    Ly_Library lib;
    VERIFY_IN(Load(lib, big));
    lib.Close_Lib();
    VERIFY_IN(Load(lib, small));
    const Lib_Index &x = lib.Index();
    QCOMPARE(x.m_Author_Name, (QStringList{"Author X", "Author Y"}));
    QCOMPARE(x.m_Cat_Pos, (Positions{14, 142}));
    QCOMPARE(x.Poem_Count(), 2);
}

void Tst_Lib_Reader::closing_lets_go_of_the_bytes_data()
{
    QTest::addColumn<bool>("titles_read");

    QTest::newRow("a library closed with its titles not yet read keeps them") << false;
    QTest::newRow("a library closed after its titles were read keeps them") << true;
}

// The index outlives its file: once closed, the bytes it was made of are
// held by no one but their owner, and the titles still read as they did.
void Tst_Lib_Reader::closing_lets_go_of_the_bytes()
{
    QFETCH(bool, titles_read);

    // A QByteArray shares its data with its copies until one is written to. As this one is const,
    // the test never detaches it, and isDetached tells whether anyone else still holds the data.
    const QByteArray bytes = Fixture_Bytes(QStringLiteral("example.lib"));
    Ly_Library lib;
    // Hold_Lib takes the place of Open_Lib and works from memory, so the test owns the bytes and
    // can see who shares them.
    lib.Hold_Lib(QStringLiteral("Ly.lib"), bytes);
    lib.Scan_Lib();
    // The library must still share the bytes here. Otherwise the check after closing would also
    // pass for a library that had copied them at the start, and would prove nothing.
    QVERIFY(!bytes.isDetached());
    // In the other row the titles are read for the first time after Close_Lib, so closing itself
    // has to keep what they need.
    if (titles_read)
        QCOMPARE(lib.Index().m_Poem_Title.All(), (QStringList{"Title One", "Title Two"}));
    lib.Close_Lib();
    QVERIFY(bytes.isDetached());
    // One title is asked for before the whole list, so in the row without an early reading it must
    // be found with no list made beforehand.
    QCOMPARE(lib.Index().m_Poem_Title.One(1), QStringLiteral("Title Two"));
    QCOMPARE(lib.Index().m_Poem_Title.All(), (QStringList{"Title One", "Title Two"}));
}

// The tests need no window system, so this main makes a QCoreApplication. The moc file is included
// below because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(Tst_Lib_Reader)
#include "tst_lib_reader.moc"
