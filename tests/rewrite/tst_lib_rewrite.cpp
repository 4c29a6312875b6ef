/*
 * Checks, byte for byte, how a library's text is composed anew after a save or a delete. One table
 * goes the way of the program: the library is opened and scanned, the edit or delete becomes a
 * plan in the manager's state, and Compose_Lib makes the new bytes from the opened ones. The other
 * hands Compose_Lib a list of insertions and a record to leave out, without that state. The scan
 * has to come before both, since the positions they work with are taken from the index.
 */
#include "change_tracking.h"
#include "lib_fixture.h"
#include "lib_rewrite.h"
#include "two_categories.h"

#include <QTest>

namespace {

// The poem the saves write.
const QStringList Edited{"<新题>", "(王维)", "第一行", "第二行", "/新注", "\\"};

} // namespace

class Tst_Lib_Rewrite : public QObject
{
    Q_OBJECT

private slots:
    void rewrite_data();
    void rewrite();
    void unencodable_poem_is_refused();
    void several_poems_data();
    void several_poems();
};

void Tst_Lib_Rewrite::rewrite_data()
{
    QTest::addColumn<QByteArray>("library");
    QTest::addColumn<QString>("op");
    QTest::addColumn<int>("poem"); // -1: a new poem
    QTest::addColumn<QString>("cat");
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("save the first poem of its category in place")
        << Base << "save" << 0 << "五言绝句" << Gbk_Blocks({H5, Edited, P1, H7, P2, P3});
    // A save does not keep the poem's rank: the old record is left out and the new text goes right
    // under the category's header, so poem 1 comes out ahead of P0. In the row above, the two
    // places are the same.
    QTest::newRow("save a later poem: it becomes the first of its category")
        << Base << "save" << 1 << "五言绝句" << Gbk_Blocks({H5, Edited, P0, H7, P2, P3});
    QTest::newRow("save into another category")
        << Base << "save" << 0 << "七言绝句" << Gbk_Blocks({H5, P1, H7, Edited, P2, P3});
    QTest::newRow("save into a new category: its header and the poem come first")
        << Base << "save" << 2 << "乐府" << Gbk_Blocks({{"[乐府]"}, Edited, H5, P0, P1, H7, P3});
    // The blank after the name makes it another category than 七言绝句, so the poem gets a header of
    // its own at the start of the file.
    QTest::newRow("category names compare exactly; moving the last record repeats its end line")
        << Base << "save" << 3 << "七言绝句 " << Gbk_Blocks({{"[七言绝句 ]"}, Edited, H5, P0, P1, H7, P2, {"\\"}});
    QTest::newRow("new poem into a category")
        << Base << "save" << -1 << "七言绝句" << Gbk_Blocks({H5, P0, P1, H7, Edited, P2, P3});
    QTest::newRow("new poem into a new category")
        << Base << "save" << -1 << "乐府" << Gbk_Blocks({{"[乐府]"}, Edited, H5, P0, P1, H7, P2, P3});
    QTest::newRow("delete in the middle") << Base << "delete" << 1 << "" << Gbk_Blocks({H5, P0, H7, P2, P3});
    QTest::newRow("delete the last record: its end line is repeated")
        << Base << "delete" << 3 << "" << Gbk_Blocks({H5, P0, P1, H7, P2, {"\\"}});
    // The input already ends in a second end line after P1. One is expected, not two, so that
    // repeated deletes do not pile them up.
    QTest::newRow("delete the last record again: still one extra end line")
        << Gbk_Blocks({H5, P0, P1, {"\\"}}) << "delete" << 1 << "" << Gbk_Blocks({H5, P0, {"\\"}});
    QTest::newRow("delete the only poem of a category: its header stays")
        << Gbk_Blocks({H5, P0, H7, P2, {"[乐府]"}, P3}) << "delete" << 1 << ""
        << Gbk_Blocks({H5, P0, H7, {"[乐府]"}, P3});
    QTest::newRow("delete a never-saved poem: the library is unchanged") << Base << "delete" << -1 << "" << Base;
    // The position right after the header is the size of the file here, so no line starts there
    // and the poem has to be written once the last line is out.
    QTest::newRow("insertion at the end: the category's header is the last line")
        << Gbk_Blocks({H5, P0, {"[乐府]"}}) << "save" << -1 << "乐府" << Gbk_Blocks({H5, P0, {"[乐府]"}, Edited});
    QTest::newRow("replace the only poem of the last category by one in the emptied category")
        << Gbk_Blocks({H5, P0, {"[乐府]"}}) << "save" << 0 << "乐府" << Gbk_Blocks({H5, {"[乐府]"}, Edited});
    QTest::newRow("new poem into an empty library")
        << QByteArray() << "save" << -1 << "乐府" << Gbk_Blocks({{"[乐府]"}, Edited});
    QTest::newRow("a poem without an end line to leave out runs to the end of the file")
        << Gbk_Blocks({H5, P0, P1.mid(0, 4)}) << "delete" << 1 << "" << Gbk_Blocks({H5, P0});
    QTest::newRow("a poem without an end line replaced in place is not lost")
        << Gbk_Blocks({H5, P0, P1.mid(0, 4)}) << "save" << 1 << "五言绝句" << Gbk_Blocks({H5, Edited, P0});
    QTest::newRow("a title line as the last line, left out")
        << Gbk_Blocks({H5, P0, {"<春晓>"}}) << "delete" << 1 << "" << Gbk_Blocks({H5, P0});
    // The blank line and the stray end line after P0 belong to no record, so they stay where they
    // are while P1 is taken out from behind them.
    QTest::newRow("lines between records are copied") << Gbk_Blocks({H5, P0, {"", "\\"}, P1, {""}}) << "save" << 1
                                                      << "五言绝句" << Gbk_Blocks({H5, Edited, P0, {"", "\\"}, {""}});
    // Bytes that GBK cannot decode would be altered by a trip through QString, so the lines that
    // stay have to be copied raw.
    QTest::newRow("kept lines keep bytes that are not GBK")
        << Gbk_Blocks({H5, P0}) + QByteArray("<\x81\x7f>\r\n(\xff)\r\nabc\x80\r\n/\r\n\\\r\n") << "save" << 0
        << "五言绝句" << Gbk_Blocks({H5, Edited}) + QByteArray("<\x81\x7f>\r\n(\xff)\r\nabc\x80\r\n/\r\n\\\r\n");
    QTest::newRow("a lone CR inside a line is kept")
        << QByteArray("[A]\r\n<T>\r\n(W)\r\na\rb\r\n/\r\n\\\r\n") << "delete" << -1 << ""
        << QByteArray("[A]\r\n<T>\r\n(W)\r\na\rb\r\n/\r\n\\\r\n");
    // The index counts one byte for each line end here, though two are written. Compose_Lib must
    // walk the old bytes with the old lengths, or poem 1 would not be found at its position.
    QTest::newRow("LF line ends: the positions still meet, the lines come out with CR LF")
        << QByteArray(Base).replace("\r\n", "\n") << "delete" << 1 << "" << Gbk_Blocks({H5, P0, H7, P2, P3});
    QTest::newRow("a last line without its line end gets one") << Base.chopped(2) << "delete" << -1 << "" << Base;
}

void Tst_Lib_Rewrite::rewrite()
{
    QFETCH(QByteArray, library);
    QFETCH(QString, op);
    QFETCH(int, poem);
    QFETCH(QString, cat);
    QFETCH(QByteArray, expected);

    Lib_Fixture fixture(library);
    Ly_Library lib;
    QVERIFY(lib.Open_Lib(fixture.Dir()));
    const QByteArray indexed = lib.Bytes();
    lib.Scan_Lib();
    QCOMPARE(indexed, library);

    // What the callers set.
    Manager_State state;
    state.m_Cur_Index = poem < 0 ? std::nullopt : std::optional<int>(poem);
    if (op == u"save") {
        // The edit is collected first, since Place_Edit gets no fields of its own. The CR LF
        // inside the body has to come out as a line break, giving the two lines of Edited.
        Collect_Edits(state, Poem_Fields{cat, "新题", "王维", "第一行\r\n第二行", "新注"}, lib.Index());
        Place_Edit(state, lib.Index());
    } else {
        Place_Delete(state, lib.Index());
    }
    QByteArray out;
    QVERIFY(Compose_Lib(indexed, state.m_Plan, &out));
    QCOMPARE(out, expected);
}

void Tst_Lib_Rewrite::unencodable_poem_is_refused()
{
    Rewrite_Plan plan;
    plan.m_Insert_Pos = 0;
    plan.m_New_Cat = true;
    // The emoji in the body is outside GBK and the other characters are inside it, so it alone
    // must make Compose_Lib return false. No library is opened: a plan at position 0 needs no
    // index.
    plan.m_Poem = Poem_Fields{"乐府", "题", "作者", "一行😀", ""};
    QByteArray out;
    QVERIFY(!Compose_Lib(Base, plan, &out));
}

// Where poems go: "5" at the start of the 五言绝句 category, "7" at the
// start of 七言绝句, "1" at the start of the file, "e" at the end of the
// file, "m" in the middle of a line, "-" at no position.
using Places = QList<QPair<QString, QString>>; // place, title

namespace {

const QStringList Poem_A{"<甲>", "(王维)", "一行", "/", "\\"};
const QStringList Poem_B{"<乙>", "(王维)", "一行", "/", "\\"};
const QStringList Poem_C{"<丙>", "(王维)", "一行", "/", "\\"};

} // namespace

void Tst_Lib_Rewrite::several_poems_data()
{
    QTest::addColumn<QByteArray>("library");
    QTest::addColumn<int>("skip"); // the poem left out, -1 for none
    QTest::addColumn<Places>("places");
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("poems at one position keep the order of the list")
        << Base << -1 << Places{{"5", "甲"}, {"5", "乙"}} << Gbk_Blocks({H5, Poem_A, Poem_B, P0, P1, H7, P2, P3});
    // Needs the insertions to be matched by position and not by their turn in the list: 乙 is
    // second there but lands first in the file, while 甲 and 丙 keep their order.
    QTest::newRow("poems at two positions, given out of file order, in one pass")
        << Base << -1 << Places{{"7", "甲"}, {"5", "乙"}, {"7", "丙"}}
        << Gbk_Blocks({H5, Poem_B, P0, P1, H7, Poem_A, Poem_C, P2, P3});
    QTest::newRow("a new category at the start of the file, its poems after its header")
        << Base << -1 << Places{{"1", "[乐府]甲"}, {"1", "乙"}}
        << Gbk_Blocks({{"[乐府]"}, Poem_A, Poem_B, H5, P0, P1, H7, P2, P3});
    QTest::newRow("into an empty library: every poem after the last line, in the order of the list")
        << QByteArray() << -1 << Places{{"1", "[乐府]甲"}, {"1", "乙"}, {"1", "[杂诗]丙"}}
        << Gbk_Blocks({{"[乐府]"}, Poem_A, Poem_B, {"[杂诗]"}, Poem_C});
    QTest::newRow("a poem given no position goes after the last line")
        << Base << -1 << Places{{"-", "甲"}, {"5", "乙"}} << Gbk_Blocks({H5, Poem_B, P0, P1, H7, P2, P3, Poem_A});
    QTest::newRow("the position at the end of the file goes after the last line")
        << Base << -1 << Places{{"e", "甲"}, {"5", "乙"}} << Gbk_Blocks({H5, Poem_B, P0, P1, H7, P2, P3, Poem_A});
    QTest::newRow("a position no line start meets goes after the last line")
        << Base << -1 << Places{{"m", "甲"}, {"5", "乙"}} << Gbk_Blocks({H5, Poem_B, P0, P1, H7, P2, P3, Poem_A});
    QTest::newRow("poems after the last line keep the order of the list")
        << Base << -1 << Places{{"e", "甲"}, {"-", "乙"}, {"m", "丙"}}
        << Gbk_Blocks({H5, P0, P1, H7, P2, P3, Poem_A, Poem_B, Poem_C});
    // Poem 2 starts right under its category's header, the very position of both insertions:
    // leaving the record out must not take them along.
    QTest::newRow("a poem left out and poems written in the same pass")
        << Base << 2 << Places{{"7", "甲"}, {"7", "乙"}} << Gbk_Blocks({H5, P0, P1, H7, Poem_A, Poem_B, P3});
}

void Tst_Lib_Rewrite::several_poems()
{
    QFETCH(QByteArray, library);
    QFETCH(int, skip);
    QFETCH(Places, places);
    QFETCH(QByteArray, expected);

    Lib_Fixture fixture(library);
    Ly_Library lib;
    QVERIFY(lib.Open_Lib(fixture.Dir()));
    lib.Scan_Lib();
    QList<Lib_Insertion> insertions;
    for (const auto &[place, title] : places) {
        Lib_Insertion insertion;
        // The index holds the position just below a category's header, which is why the rows
        // expect these poems after H5 and not before it.
        if (place == u"5")
            insertion.m_Pos = lib.Index().m_Cat_Pos[0];
        else if (place == u"7")
            insertion.m_Pos = lib.Index().m_Cat_Pos[1];
        else if (place == u"1")
            insertion.m_Pos = 0;
        else if (place == u"e")
            insertion.m_Pos = Lib_Pos(library.size());
        else if (place == u"m")
            insertion.m_Pos = lib.Index().m_Cat_Pos[0] + 1;
        // "[乐府]甲" asks for a new header: the bracket closes at 3, so the category is the 2
        // characters from 1 and the title starts at 4. A plain "甲" has no bracket, indexOf gives
        // -1, and the title is taken from 0.
        insertion.m_New_Cat = title.startsWith(u'[');
        const QString cat = insertion.m_New_Cat ? title.mid(1, title.indexOf(u']') - 1) : QString();
        insertion.m_Poem = Poem_Fields{cat, title.mid(title.indexOf(u']') + 1), "王维", "一行", ""};
        insertions.append(insertion);
    }
    QByteArray out;
    const std::optional<Lib_Pos> skip_pos
        = skip < 0 ? std::nullopt : std::optional<Lib_Pos>(lib.Index().m_Poem_Pos[skip]);
    QVERIFY(Compose_Lib(library, skip_pos, insertions, &out));
    QCOMPARE(out, expected);
}

QTEST_GUILESS_MAIN(Tst_Lib_Rewrite)
#include "tst_lib_rewrite.moc"
