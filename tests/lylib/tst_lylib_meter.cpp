/*
 * Runs lylib's meter command on one small library and compares what it prints with texts written
 * out in full. With a title, and an author if wanted, the command prints each matching poem with
 * its tones and a verdict; with neither it prints counts for the whole library. Each test writes
 * its own library from Poems, so a change to a poem there can alter the expected poem texts and
 * the counts in the summary alike.
 */
#include "lib_fixture.h"
#include "lylib_run.h"

#include <QTest>

namespace {

// Five poems under two category headers: a title in angle brackets, an author in parentheses, the
// verses, notes after a slash, and a backslash that ends the poem. Two poems share the title 登高,
// so that the author has something to choose. The notes for 〓 go by order: the first, U+9AD8,
// turns the first mark into 高, the second belongs to the second mark.
const QStringList Poems{"[唐诗]", "<登鸛雀樓>", "(王之渙)", "白日依山盡，黃河入海流。", "欲窮千里目，更上一層樓。",
                        "\\", "<黃鶴樓>", "(崔顥)", "昔人已乘黃鶴去，此地空餘黃鶴樓。黃鶴一去不復返，白雲千載空悠悠。",
                        "晴川歷歷漢陽樹，芳草萋萋鸚鵡洲。日暮鄉關何處是，煙波江上使人愁。", "\\", "<登高>", "(杜甫)",
                        "風急天高猿嘯哀，渚清沙白鳥飛回。無邊落木蕭蕭下，不盡長江滾滾來。",
                        "萬里悲秋常作客，百年多病獨登臺。艱難苦恨繁霜鬢，潦倒新停濁酒杯。", "\\", "<登高>", "(無名氏)",
                        "逈臨飛鳥上，〓出世塵間。〓前", "/〓：原字 U+9AD8",
                        // A mark whose note names a character the mark cannot stand for stays the mark.
                        "〓：原字 U+200B", "\\", "[五言古诗]", "<春曉>", "(孟浩然)",
                        "春眠不覺曉，處處聞啼鳥。夜來風雨聲，花落知多少。", "\\"};

const QString Guanquelou = QStringLiteral("登鸛雀樓　王之渙\n"
                                          "白日依山盡　●●○○●\n"
                                          "黃河入海流　○○●●○\n"
                                          "欲窮千里目　●○○●●\n"
                                          "更上一層樓　◐●●○○\n"
                                          "韵脚 流 樓 · 同韵母 -u\n"
                                          "五言绝句 · 仄起 · 首句不入韵 · 合律\n");

const QString Denggao = QStringLiteral("登高　杜甫\n"
                                       "風急天高猿嘯哀　◐●○○○●○\n"
                                       "渚清沙白鳥飛回　●○◐●●○○\n"
                                       "無邊落木蕭蕭下　○○●●○○●\n"
                                       "不盡長江滾滾來　◐●◐○◐◐○　滾读仄\n"
                                       "萬里悲秋常作客　●●○○○●●\n"
                                       "百年多病獨登臺　●○○●●○○\n"
                                       "艱難苦恨繁霜鬢　○◐●●○○●　難读平\n"
                                       "潦倒新停濁酒杯　●●○○●●○\n"
                                       "韵脚 哀 回 來 臺 杯 · 同韵母 -ai\n"
                                       "七言律诗 · 仄起 · 首句入韵 · 合律\n");

} // namespace

class Tst_Lylib_Meter : public QObject
{
    Q_OBJECT

private slots:
    void a_poem_by_its_title_data();
    void a_poem_by_its_title();
    void what_cannot_be_read_data();
    void what_cannot_be_read();
    void the_summary_of_a_library();
};

void Tst_Lylib_Meter::a_poem_by_its_title_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("shown");

    QTest::newRow("登鸛雀樓 line by line, its pattern named") << QStringList{"--title", "登鸛雀樓"} << Guanquelou;
    QTest::newRow("a title typed in simplified characters") << QStringList{"-t", "登鹳雀楼"} << Guanquelou;
    QTest::newRow("黃鶴樓 with the rules it breaks")
        << QStringList{"--title", "黃鶴樓", "--author", "崔颢"}
        << QStringLiteral("黃鶴樓　崔顥\n"
                          "昔人已乘黃鶴去　●○●◐○●●　乘读仄\n"
                          "此地空餘黃鶴樓　●●◐○○●○\n"
                          "黃鶴一去不復返　○●●●◐●●\n"
                          "白雲千載空悠悠　●○○●◐○○\n"
                          "晴川歷歷漢陽樹　○○●●●○●\n"
                          "芳草萋萋鸚鵡洲　○●○○○●○\n"
                          "日暮鄉關何處是　●●○○◐●●\n"
                          "煙波江上使人愁　○○○●●○○\n"
                          "韵脚 樓 悠 洲 愁 · 同韵母 -u\n"
                          "七言律诗 · 平起 · 首句不入韵 · 不合律：第一句第六字应平（拗），第三句第四字应平（拗）\n");
    QTest::newRow("the author chooses among the poems of a title")
        << QStringList{"--title", "登高", "--author", "杜甫"} << Denggao;
    // Poems come in library order with an empty line between them. A character without a reading
    // leaves a full-width space among the circles, which keeps the later circles in step with
    // their characters.
    QTest::newRow("every poem of the title, a stand-in read as its original, characters without a reading named")
        << QStringList{"--title", "登高"}
        << Denggao
            + QStringLiteral("\n登高　無名氏\n"
                             "逈臨飛鳥上　\u3000◐○●●\n"
                             "高出世塵間　○●●○◐\n"
                             "〓前　\u3000○\n"
                             "无读音的字 逈 〓\n"
                             "三句，杂言 · 不是格律诗\n");
    // 春曉 has four lines of five characters, just as 登鸛雀樓 has, so the line count alone does not
    // make a poem a 五言绝句.
    QTest::newRow("an old-style poem is not a regulated form") << QStringList{"--title", "春曉"}
                                                               << QStringLiteral("春曉　孟浩然\n"
                                                                                 "春眠不覺曉　○○◐●●\n"
                                                                                 "處處聞啼鳥　●●◐○●\n"
                                                                                 "夜來風雨聲　●○◐●○\n"
                                                                                 "花落知多少　○●○○●\n"
                                                                                 "五言古诗 · 不是格律诗\n");
}

void Tst_Lylib_Meter::a_poem_by_its_title()
{
    QFETCH(QStringList, options);
    QFETCH(QString, shown);

    const Lib_Fixture lib = Lib_Fixture::From_Lines(Poems);
    const Lylib_Run run = Run(QStringList{"meter", lib.Path()} + options);
    QCOMPARE(QString::fromUtf8(run.m_Out), shown);
    // Characters without a reading are part of the result, not an error, so the error output stays
    // empty for them too.
    QCOMPARE(QString::fromUtf8(run.m_Err), QString());
    QCOMPARE(run.m_Status, Exit_Status::Done);
}

// A request that finds no poem ends as Refused; a wrong combination of options or readings that
// cannot be opened end as Unreadable.
void Tst_Lylib_Meter::what_cannot_be_read_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<Exit_Status>("status");
    QTest::addColumn<QString>("said");

    QTest::newRow("a title no poem has") << QStringList{"--title", "靜夜思"} << Exit_Status::Refused
                                         << "lylib: no poem titled \"靜夜思\" in ";
    QTest::newRow("an author without the poem of that title")
        << QStringList{"--title", "登高", "--author", "李白"} << Exit_Status::Refused
        << "lylib: no poem titled \"登高\" by \"李白\" in ";
    QTest::newRow("an author without a title") << QStringList{"--author", "杜甫"} << Exit_Status::Unreadable
                                               << "lylib: --author chooses among the poems of a --title\n";
    QTest::newRow("readings that cannot be read name the package")
        << QStringList{"--title", "登高", "--readings", "/nonexistent/zyenpheng.dict.yaml"} << Exit_Status::Unreadable
        << "lylib: cannot open the Middle Chinese readings /nonexistent/zyenpheng.dict.yaml: No such file or "
           "directory\nThe tones come from the package rime-data-zyenpheng";
}

void Tst_Lylib_Meter::what_cannot_be_read()
{
    QFETCH(QStringList, options);
    QFETCH(Exit_Status, status);
    QFETCH(QString, said);

    const Lib_Fixture lib = Lib_Fixture::From_Lines(Poems);
    const Lylib_Run run = Run(QStringList{"meter", lib.Path()} + options);
    // Only the start is compared, because some of the messages go on after the expected part.
    QVERIFY2(QString::fromUtf8(run.m_Err).startsWith(said), run.m_Err.constData());
    QCOMPARE(run.m_Out, QByteArray());
    QCOMPARE(run.m_Status, status);
}

void Tst_Lylib_Meter::the_summary_of_a_library()
{
    const Lib_Fixture lib = Lib_Fixture::From_Lines(Poems);
    const Lylib_Run run = Run({"meter", lib.Path()});
    // Three of the five poems are regulated, one 五言绝句 and two 七言律诗, and two of the three keep the
    // rules, hence 66.7%. A form without poems shows a dash, as there is nothing to divide by. 黃鶴樓
    // breaks 拗 twice but counts once, since poems are counted there. 〓 counts once because its
    // first mark was read as 高.
    QCOMPARE(QString::fromUtf8(run.m_Out),
             lib.Path()
                 + QStringLiteral(": 5 poems, 3 of them in a regulated form, 2 of those keep its rules (66.7%)\n"
                                  "  五言绝句      1 poems,      1 keep the rules (100.0%)\n"
                                  "  七言绝句      0 poems,      0 keep the rules (-)\n"
                                  "  五言律诗      0 poems,      0 keep the rules (-)\n"
                                  "  七言律诗      2 poems,      1 keep the rules (50.0%)\n"
                                  "rules broken, by the poems that break them (the most first):\n"
                                  "  拗　　      1 poems\n"
                                  "characters without a reading: 2 in all, 2 different; the most frequent: 〓 1, 逈 "
                                  "1\n"));
    QCOMPARE(run.m_Status, Exit_Status::Done);
}

QTEST_GUILESS_MAIN(Tst_Lylib_Meter)
#include "tst_lylib_meter.moc"
