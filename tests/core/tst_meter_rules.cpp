/*
 * Checks the reading of a poem's tones against the rules of regulated verse. A category and a body
 * go through Read into one meter reading, from which the tests take the marks, the name with its
 * verdict, the tone chosen for characters that can be both, and the rhymes. The tone readings are
 * loaded once before the tests and shared by those that read a meter; the cutting of a body into
 * verse lines is tested without them.
 */
#include "meter_rules.h"
#include "script_converter.h"
#include "tone_readings.h"

#include <QTest>

namespace {

// Each verse line's marks, parted by " / ".
QString All_Marks(const Meter_Reading &m)
{
    QStringList lines;
    for (const Verse_Line &line : m.m_Lines)
        lines.append(Line_Marks(line));
    return lines.join(QStringLiteral(" / "));
}

const QString Guanquelou = QStringLiteral("白日依山盡，黃河入海流。\n欲窮千里目，更上一層樓。");

} // namespace

class Tst_Meter_Rules : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void regulated_poems_data();
    void regulated_poems();
    void lines_that_break_the_rules_data();
    void lines_that_break_the_rules();
    void the_pattern_chooses_the_tone_of_both_data();
    void the_pattern_chooses_the_tone_of_both();
    void the_rhymes_data();
    void the_rhymes();
    void verse_lines_data();
    void verse_lines();

private:
    Meter_Reading Read(const QString &category, const QString &body) const
    {
        return Read_Meter(category, body, m_Readings, &m_Converter);
    }

    Tone_Readings m_Readings;
    Script_Converter m_Converter;
};

void Tst_Meter_Rules::initTestCase()
{
    // The tables are filled in this order, Load first and the Tang readings added to them. If
    // either step fails, the message gives the reason and the tests do not run.
    QVERIFY2(m_Readings.Load(), qPrintable(m_Readings.Failure() + QStringLiteral(" (scripts/install-deps.sh test)")));
    QString why;
    QVERIFY2(m_Readings.Add_Tang(Default_Tang_Path(), &why), qPrintable(why));
}

void Tst_Meter_Rules::regulated_poems_data()
{
    QTest::addColumn<QString>("category");
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("marks");
    QTest::addColumn<QString>("name");

    // With no category the form comes from the shape alone, four lines of five. The second
    // character 日 is oblique, hence 仄起, and 盡 is oblique, so the first line does not rhyme. In the
    // marks ● is oblique, ○ level and ◐ a character that can be both.
    QTest::newRow("王之渙's 登鸛雀樓 keeps the rules of a 五言绝句")
        << "" << Guanquelou << "●●○○● / ○○●●○ / ●○○●● / ◐●●○○"
        << "五言绝句 · 仄起 · 首句不入韵 · 合律";
    QTest::newRow("登鸛雀樓 in simplified characters reads the same")
        << "五言绝句"
        << "白日依山尽，黄河入海流。\n欲穷千里目，更上一层楼。"
        << "●●○○● / ○○●●○ / ●○○●● / ◐●●○○"
        << "五言绝句 · 仄起 · 首句不入韵 · 合律";
    QTest::newRow("杜甫's 登高 keeps the rules of a 七言律诗")
        << "七言律诗"
        << "風急天高猿嘯哀，渚清沙白鳥飛回。\n無邊落木蕭蕭下，不盡長江滾滾來。\n"
           "萬里悲秋常作客，百年多病獨登臺。\n艱難苦恨繁霜鬢，潦倒新停濁酒杯。"
        << "◐●○○○●○ / ●○◐●●○○ / ○○●●○○● / ◐●◐○◐◐○ / ●●○○○●● / ●○○●●○○ / ○◐●●○○● / ●●○○●●○"
        << "七言律诗 · 仄起 · 首句入韵 · 合律";
    QTest::newRow("杜甫's 春望 keeps the rules of a 五言律诗")
        << ""
        << "國破山河在，城春草木深。感時花濺淚，恨別鳥驚心。\n烽火連三月，家書抵萬金。白頭搔更短，渾欲不勝簪。"
        << "●●○○● / ○○●●◐ / ●○○◐● / ●●●○○ / ○●○◐● / ○○●●○ / ●○○◐● / ◐●◐◐○"
        << "五言律诗 · 仄起 · 首句不入韵 · 合律";
    // Only the places where the tone is fixed count: 鶴 is sixth in the first line and 去 fourth in
    // the third, both oblique where the pattern wants level.
    QTest::newRow("崔颢's 黃鶴樓 breaks the patterns of its first and third lines")
        << "七言律诗"
        << "昔人已乘黃鶴去，此地空餘黃鶴樓。黃鶴一去不復返，白雲千載空悠悠。\n"
           "晴川歷歷漢陽樹，芳草萋萋鸚鵡洲。日暮鄉關何處是，煙波江上使人愁。"
        << "●○●◐○●● / ●●◐○○●○ / ○●●●◐●● / ●○○●◐○○ / ○○●●●○● / ○●○○○●○ / ●●○○◐●● / ○○○●●○○"
        << "七言律诗 · 平起 · 首句不入韵 · 不合律：第一句第六字应平（拗），第三句第四字应平（拗）";
    // The second characters decide: 舍 in the second line is oblique and 君 in the third is level,
    // where the two should agree. The third line keeps a pattern of its own, so the one break is
    // named and no single characters are.
    QTest::newRow("王維's 送元二使安西 breaks the 粘 of its third line")
        << ""
        << "渭城朝雨浥輕塵，客舍青青柳色新。\n勸君更盡一杯酒，西出陽關無故人。"
        << "●○○●●◐○ / ●●○○●●○ / ●○◐●●○● / ○●○○○●○"
        << "七言绝句 · 平起 · 首句入韵 · 不合律：第三句失粘";
    // 人閒桂花落 has an oblique third and a level fourth character, an exchange that is accepted
    // although the fourth place is otherwise fixed.
    QTest::newRow("王維's 鳥鳴澗: 平平仄平仄 stands for 平平平仄仄")
        << ""
        << "人閒桂花落，夜靜春山空。月出驚山鳥，時鳴春澗中。"
        << "○◐●○● / ●●○○◐ / ●●○○● / ○○○●◐"
        << "五言绝句 · 平起 · 首句不入韵 · 合律";
    // The faults come in the order of the lines. 聲 is level at the end of a line that does not
    // rhyme, so it is named by its place, while 鳥 and 少 are named as oblique rhymes.
    QTest::newRow("孟浩然's 春曉 by its shape rhymes on oblique tones")
        << ""
        << "春眠不覺曉，處處聞啼鳥。夜來風雨聲，花落知多少。"
        << "○○◐●● / ●●◐○● / ●○◐●○ / ○●○○●"
        << "五言绝句 · 平起 · 首句不入韵 · 不合律：第二句押仄韵，第三句失粘，第三句第五字应仄（拗），第四句押仄韵";
    // The same body as the row before: the category alone decides that no faults are looked for.
    QTest::newRow("春曉 under 五言古诗 is not a regulated form, not a wrong one")
        << "五言古诗"
        << "春眠不覺曉，處處聞啼鳥。夜來風雨聲，花落知多少。"
        << "○○◐●● / ●●◐○● / ●○◐●○ / ○●○○●"
        << "五言古诗 · 不是格律诗";
    QTest::newRow("six lines are not a regulated form")
        << "" << Guanquelou + QStringLiteral("\n白日依山盡，黃河入海流。")
        << "●●○○● / ○○●●○ / ●○○●● / ◐●●○○ / ●●○○● / ○○●●○"
        << "六句，五言 · 不是格律诗";
    QTest::newRow("a long poem is counted in its lines")
        << "" << QStringLiteral("白日依山盡，").repeated(123)
        << QStringList(123, QStringLiteral("●●○○●")).join(QStringLiteral(" / ")) << "123句，五言 · 不是格律诗";
    // Five times two lines and two more make twelve. The last has six characters, and that one is
    // enough for 杂言.
    QTest::newRow("twelve lines of mixed lengths")
        << "" << QStringLiteral("白日依山盡，黃河入海流。").repeated(5) + QStringLiteral("欲窮千里目，更上一層樓臺。")
        << QStringList(5, QStringLiteral("●●○○● / ○○●●○")).join(QStringLiteral(" / "))
            + QStringLiteral(" / ●○○●● / ◐●●○○○")
        << "十二句，杂言 · 不是格律诗";
    // The same poem keeps the rules in the first row. Here the name given and the shape found are
    // both reported, and neither is judged.
    QTest::newRow("a category that names another form than the shape is not taken")
        << "七言律诗" << Guanquelou << "●●○○● / ○○●●○ / ●○○●● / ◐●●○○"
        << "类别为七言律诗，诗为四句，五言 · 不是格律诗";
}

void Tst_Meter_Rules::regulated_poems()
{
    QFETCH(QString, category);
    QFETCH(QString, body);
    QFETCH(QString, marks);
    QFETCH(QString, name);

    const Meter_Reading m = Read(category, body);
    QCOMPARE(All_Marks(m), marks);
    QCOMPARE(Meter_Name(m), name);
}

void Tst_Meter_Rules::lines_that_break_the_rules_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("name");

    // 白 in place of 黃 gives ●○●●○, where 河 is the only level tone before the rhyme.
    QTest::newRow("仄平仄仄平 has one level tone besides the rhyme: 孤平")
        << "白日依山盡，白河入海流。欲窮千里目，更上一層樓。"
        << "五言绝句 · 仄起 · 首句不入韵 · 不合律：第二句孤平";
    QTest::newRow("the last three level: 三平尾") << "白日依山盡，黃河入海流。欲窮千里目，更上千層樓。"
                                                  << "五言绝句 · 仄起 · 首句不入韵 · 不合律：第四句三平尾";
    QTest::newRow("the last three oblique: 三仄尾") << "白日依山盡，黃河入海流。欲窮萬里目，更上一層樓。"
                                                    << "五言绝句 · 仄起 · 首句不入韵 · 不合律：第三句三仄尾";
    // 鶴 is oblique like 日 above it, hence 失对. The line is then measured by the pattern its own
    // second character begins, which wants a level fourth, so 海 is named too. 窮 in the third line
    // no longer agrees with 鶴, hence 失粘.
    QTest::newRow("a couplet's second line like its first: 失对, and the next line 失粘")
        << "白日依山盡，黃鶴入海流。欲窮千里目，更上一層樓。"
        << "五言绝句 · 仄起 · 首句不入韵 · 不合律：第二句失对，第二句第四字应平（拗），第三句失粘";
    QTest::newRow("a rhyme on an oblique tone: 押仄韵") << "白日依山盡，黃河入海流。欲窮千里目，更上一層樹。"
                                                        << "五言绝句 · 仄起 · 首句不入韵 · 不合律：第四句押仄韵";
    // Again 白 stands for 黃, but 千 in the third place is level and makes up for it: ●○○●○ has two
    // level tones before the rhyme.
    QTest::newRow("the first and third characters are free, 仄平平仄平 is no 孤平")
        << "黃日依山盡，白河千海流。欲窮千里目，更上一層樓。"
        << "五言绝句 · 仄起 · 首句不入韵 · 合律";
}

void Tst_Meter_Rules::lines_that_break_the_rules()
{
    QFETCH(QString, body);
    QFETCH(QString, name);

    QCOMPARE(Meter_Name(Read(QString(), body)), name);
}

void Tst_Meter_Rules::the_pattern_chooses_the_tone_of_both_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("place");
    QTest::addColumn<QString>("fits");

    const QString chunwang = QStringLiteral(
        "國破山河在，城春草木深。感時花濺淚，恨別鳥驚心。烽火連三月，家書抵萬金。白頭搔更短，渾欲不勝簪。");
    // Line and place count from 0, so 6 and 3 mean the seventh line's fourth character.
    QTest::newRow("更 in 白頭搔更短 stands where 仄 is fixed") << chunwang << 6 << 3 << "●";
    QTest::newRow("勝 in 渾欲不勝簪 stands where 平 is fixed") << chunwang << 7 << 3 << "○";
    // The wide space is the mark for no tone chosen: either reading keeps the pattern here.
    QTest::newRow("更 in 更上一層樓 stands on a free place: no choice") << Guanquelou << 3 << 0 << "\u3000";
    // 看 could be oblique and the line then not rhyme; the reading taken is the one that rhymes
    // with 殘 and 寒.
    QTest::newRow("看 ending a rhyming line is 平")
        << "鳥在林梢脚底看，夕陽無際戍煙殘。凍開河水奔渾急，雪洗條山錯落寒。" << 0 << 6 << "○";
}

void Tst_Meter_Rules::the_pattern_chooses_the_tone_of_both()
{
    QFETCH(QString, body);
    QFETCH(int, line);
    QFETCH(int, place);
    QFETCH(QString, fits);

    const Meter_Reading m = Read(QString(), body);
    // The choice is kept beside the mark, which stays Both, so what the character can be is not
    // lost.
    QCOMPARE(m.m_Lines[line][place].m_Mark, Tone_Mark::Both);
    QCOMPARE(QString(Mark_Char(m.m_Lines[line][place].m_Fits)), fits);
}

void Tst_Meter_Rules::the_rhymes_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("rhymes");

    QTest::newRow("流 樓 share the final u") << Guanquelou << "韵脚 流 樓 · 同韵母 -u";
    // 酒 ends the third line, which does not rhyme, and is left out. The finals are not those of
    // pinyin, where 塵 is chen and 新 is xin.
    QTest::newRow("a rhyming first line is among them")
        << "渭城朝雨浥輕塵，客舍青青柳色新。\n勸君更盡一杯酒，西出陽關無故人。"
        << "韵脚 塵 新 人 · 同韵母 -in";
    // 臺 is level and stands at a rhyming place, so it is listed as a rhyme; only its final sets it
    // apart.
    QTest::newRow("finals that differ are each named") << "白日依山盡，黃河入海流。欲窮千里目，更上一層臺。"
                                                       << "韵脚 流 臺 · 韵母不一：流 -u，臺 -ai";
}

void Tst_Meter_Rules::the_rhymes()
{
    QFETCH(QString, body);
    QFETCH(QString, rhymes);

    QCOMPARE(Rhyme_Text(Read(QString(), body)), rhymes);
}

void Tst_Meter_Rules::verse_lines_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("lines");

    // The line end right after 。 adds no empty verse line, and the last line counts without a
    // pause mark.
    QTest::newRow("pause marks and line ends part verse lines") << "白日依山盡，黃河入海流。\r\n欲窮千里目"
                                                                << "白日依山盡|黃河入海流|欲窮千里目";
    QTest::newRow("an editor's note is left out") << "白日依山盡（一作白日依山尽），黃河入海流。"
                                                  << "白日依山盡|黃河入海流";
    QTest::newRow("a character described by its parts is one") << "白日{山盡}依，黃河"
                                                               << "白日{山盡}依|黃河";
    QTest::newRow("a character beyond the first plane is one") << "\U00020000字，詩"
                                                               << "\U00020000字|詩";
    QTest::newRow("ASCII pause marks part verse lines too") << "白日依山盡,黃河入海流."
                                                            << "白日依山盡|黃河入海流";
}

void Tst_Meter_Rules::verse_lines()
{
    QFETCH(QString, body);
    QFETCH(QString, lines);

    QStringList found;
    QList<int> lengths;
    for (const QStringList &line : Verse_Line_Characters(body)) {
        found.append(line.join(QString()));
        // Counts the list's entries, not UTF-16 units: a character beyond the first plane takes
        // two units but should be one entry.
        lengths.append(int(line.size()));
    }
    QCOMPARE(found.join(u'|'), lines);
    // The count of each line's characters, for the form, walks the same way.
    QCOMPARE(Verse_Line_Lengths(body), lengths);
}

QTEST_GUILESS_MAIN(Tst_Meter_Rules)
#include "tst_meter_rules.moc"
