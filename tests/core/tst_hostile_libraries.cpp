#include "find_state.h"
#include "hostile_libraries.h"
#include "lib_fixture.h"
#include "lib_reader.h"

#include <QTest>

using Hits = QList<int>;

namespace {

// The figures the reader gives for a library, and poem 0 as the reader reads it.
struct Figures
{
    int m_Poem_Count, m_Author_Count, m_Cat_Count;
    QString m_Title, m_Author, m_Body, m_Note, m_Cat;
    // The poem's lines as the page takes them, between "|".
    QString m_Poem_Lines;
};

} // namespace

Q_DECLARE_METATYPE(Figures)

class Tst_Hostile_Libraries : public QObject
{
    Q_OBJECT

private slots:
    void read_data();
    void read();
};

void Tst_Hostile_Libraries::read_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<Figures>("figures");
    // The poems whose text holds "明月".
    QTest::addColumn<Hits>("text_hits");

    const Figures none{0, 0, 0, {}, {}, {}, {}, {}, {}};
    const Figures two{
        2, 2, 1, "静夜思", "李白", "床前明月光\r\n疑是地上霜", "注一\r\n注二", "五言", "床前明月光|疑是地上霜"};
    auto two_with_body = [&](const QString &first_line) {
        Figures f = two;
        f.m_Body.replace("床前明月光", first_line);
        f.m_Poem_Lines.replace("床前明月光", first_line);
        return f;
    };
    auto many = [](int poems, int authors, int cats) {
        return Figures{poems, authors, cats, "T0", "A0", "text", "", "C0", "text"};
    };

    QTest::newRow("empty file") << "empty file" << none << Hits{};
    QTest::newRow("only CR LF") << "only CR LF" << none << Hits{};
    QTest::newRow("LF-only lines read as CR LF lines") << "LF-only lines" << two << Hits{0};
    QTest::newRow("a lone CR stays in its line") << "lone CR inside a line" << two_with_body("床前\r明月光") << Hits{0};
    QTest::newRow("NUL bytes are characters")
        << "NUL bytes" << two_with_body(QString("床前") + QChar(0) + "明月光") << Hits{0};
    // A lead byte without its trail byte is U+FFFD; 0xFF, a unit of its
    // own, a private-use character that encodes back to the same byte.
    QTest::newRow("invalid GBK bytes") << "invalid GBK bytes" << two_with_body("床前\uF8F5明月光\uFFFD") << Hits{0};
    QTest::newRow("10 MB single line is one text line") << "10 MB single line" << none << Hits{};
    QTest::newRow("a record cut off by the end of the file ends there")
        << "no end line at the end" << Figures{1, 1, 1, "静夜思", "李白", "床前明月光", "注一", "五言", "床前明月光"}
        << Hits{0};
    QTest::newRow("one-character lines give empty names")
        << "one-character lines" << Figures{1, 1, 1, "", "", "床前明月光", "", "", "床前明月光"} << Hits{0};
    QTest::newRow("52 categories are all kept") << "52 categories" << many(52, 52, 52) << Hits{};
    QTest::newRow("152 authors are all kept") << "152 authors" << many(152, 152, 1) << Hits{};
    QTest::newRow("502 poems are all kept") << "502 poems" << many(502, 10, 1) << Hits{};
    QTest::newRow("a poem before the first header has the empty category")
        << "poem before the first header" << Figures{2, 2, 1, "静夜思", "李白", "床前明月光", "", "", "床前明月光"}
        << Hits{0};
    // The author line in the text sets the author; the title line in the
    // note is a poem of its own for the index, whose record is its end line.
    QTest::newRow("marker characters at line starts keep their kinds")
        << "marker characters at line starts" << Figures{2,
                                                         2,
                                                         1,
                                                         "静夜思",
                                                         "杜甫",
                                                         "床前明月光\r\n疑是地上霜",
                                                         "注一\r\n<注二>",
                                                         "五言",
                                                         "床前明月光|疑是地上霜"}
        << Hits{0};
}

void Tst_Hostile_Libraries::read()
{
    QFETCH(QString, name);
    QFETCH(Figures, figures);
    QFETCH(Hits, text_hits);

    Lib_Fixture fixture(Hostile_Library(name));
    Ly_Library lib;
    QVERIFY(lib.Open_Lib(fixture.Dir()));
    lib.Scan_Lib();
    const Lib_Index &x = lib.Index();
    QCOMPARE(x.Poem_Count(), figures.m_Poem_Count);
    QCOMPARE(x.Author_Count(), figures.m_Author_Count);
    QCOMPARE(x.Cat_Count(), figures.m_Cat_Count);
    QCOMPARE(x.m_Cat_Pos.size(), x.m_Cat_Name.size());

    // Every poem reads and lies in a category or before the first.
    for (int i = 0; i < x.Poem_Count(); ++i) {
        QVERIFY(lib.Read_Poem(i));
        const std::optional<int> cat = lib.Poem_Cat(i);
        QVERIFY(!cat || (*cat >= 0 && *cat < x.Cat_Count()));
    }
    const std::optional<Poem_Record> first = lib.Read_Poem(0);
    QCOMPARE(first.has_value(), figures.m_Poem_Count > 0);
    const Poem_Record r = first.value_or(Poem_Record());
    QCOMPARE(r.m_Body_Lines.join(u'|'), figures.m_Poem_Lines);
    QCOMPARE(r.m_Title, figures.m_Title);
    QCOMPARE(r.m_Author, figures.m_Author);
    QCOMPARE(r.m_Body, figures.m_Body);
    QCOMPARE(r.m_Note, figures.m_Note);
    QCOMPARE(r.m_Cat, figures.m_Cat);

    Find_State find;
    Run_Filters(find, lib);
    QCOMPARE(find.m_Hit_List.size(), figures.m_Poem_Count);
    find.m_Find_Line = QStringLiteral("明月");
    Run_Filters(find, lib);
    QCOMPARE(Hits_Of(find), text_hits);
    // Every category and every author as a criterion.
    find.m_Find_Line.clear();
    for (int k = 0; k < x.Cat_Count(); ++k) {
        find.m_Find_Cat = k;
        Run_Filters(find, lib);
        QVERIFY(find.m_Hit_List.size() <= x.Poem_Count());
    }
    find.m_Find_Cat.reset();
    find.m_Find_Author = 0;
    for (int a = 0; a < x.Author_Count(); ++a) {
        find.m_Find_Author_Text = x.m_Author_Name[a];
        Run_Filters(find, lib);
        QVERIFY(find.m_Hit_List.size() <= x.Poem_Count());
    }
}

QTEST_GUILESS_MAIN(Tst_Hostile_Libraries)
#include "tst_hostile_libraries.moc"
