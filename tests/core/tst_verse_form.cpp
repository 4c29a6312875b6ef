/*
 * Checks how a poem's form is told from its number of verse lines and their length, and that the
 * manual page agrees with the tables in the code. Form_Of gets whole bodies, which also tests what
 * counts as a character and what ends a verse line. Regulated_Form gets the two numbers directly
 * and knows the regulated forms alone. The last two tests read the source of the manual, so a
 * change to the forms, their rules or the marks has to be made there as well.
 */
#include "verse_form.h"

#include "verse_marks.h"

#include <QFile>
#include <QRegularExpression>
#include <QTest>

class Tst_Verse_Form : public QObject
{
    Q_OBJECT

private slots:
    void form_of_data();
    void form_of();
    void regulated_form_data();
    void regulated_form();
    void the_manual_lists_each_form_with_its_rule();
    void the_manual_names_the_marks_of_their_table();
};

void Tst_Verse_Form::form_of_data()
{
    QTest::addColumn<QString>("body"); // lines separated by LF, or CR LF where the row says so
    QTest::addColumn<QString>("form");

    // 2 stored lines with 2 marks each give 4 verse lines of 5 characters.
    const QString jueju = "床前明月光，疑是地上霜。\n举头望明月，低头思故乡。";
    QTest::newRow("4 verse lines of 5, two to a stored line, are a 五言绝句") << jueju << "五言绝句";
    // replace() changes its string, so it works on a copy. A CR counted as a character would stand
    // as a verse line of 1 between the second and the third, and the poem would come out as 杂言.
    QTest::newRow("the same with CR LF line ends, as a record holds them")
        << QString(jueju).replace("\n", "\r\n") << "五言绝句";
    // The end of a stored line ends a verse line too, with or without a mark before it.
    QTest::newRow("one verse line to a stored line, without marks, counts the same")
        << "床前明月光\n疑是地上霜\n举头望明月\n低头思故乡"
        << "五言绝句";
    QTest::newRow("4 of 7 are a 七言绝句") << "远上寒山石径斜，白云生处有人家。\n停车坐爱枫林晚，霜叶红于二月花。"
                                           << "七言绝句";
    QTest::newRow("8 of 5 are a 五言律诗")
        << "胡馬大宛名，鋒棱瘦骨成。\n竹批雙耳峻，風入四蹄輕。\n所向無空闊，真堪託死生。\n驍騰有如此，萬里可橫行。"
        << "五言律诗";
    QTest::newRow("8 of 7 are a 七言律诗") << "相見時難別亦難，東風無力百花殘。\n春蠶到死絲方盡，蠟炬成灰淚始乾。\n"
                                              "曉鏡但愁雲鬢改，夜吟應覺月光寒。\n蓬山此去無多路，青鳥殷勤爲探看。"
                                           << "七言律诗";
    // The same length with 4 or 8 verse lines would be a 绝句 or a 律诗; 6 fits neither, so the poem
    // is 古诗.
    QTest::newRow("6 of 5 are a 五言古诗")
        << "近知名阿侯，住處小江流。\n腰細不勝舞，眉長惟是愁。\n黄金堪作屋，何不作重樓。"
        << "五言古诗";
    QTest::newRow("10 of 7 are a 七言古诗")
        << "一二三四五六七，一二三四五六七。\n一二三四五六七，一二三四五六七。\n一二三四五六七，一二三四五六七。\n"
           "一二三四五六七，一二三四五六七。\n一二三四五六七，一二三四五六七。"
        << "七言古诗";
    QTest::newRow("8 of 4 are a 四言诗") << "肅肅清廟，和鑾鏘鏘。\n肅肅清廟，和鑾鏘鏘。\n肅肅清廟，和鑾鏘鏘。\n"
                                            "肅肅清廟，和鑾鏘鏘。"
                                         << "四言诗";
    QTest::newRow("4 of 6 are a 六言诗") << "桃紅復含宿雨，柳綠更帶朝煙。\n花落家童未掃，鶯啼山客猶眠。"
                                         << "六言诗";
    // One verse line of another length is enough: 5, 5, 5, 5 and 7 have no common length.
    QTest::newRow("4 of 5 and one of 7 are 杂言")
        << "床前明月光，疑是地上霜。\n举头望明月，低头思故乡。\n一二三四五六七。"
        << "杂言";
    // Verse lines of equal length are 杂言 as well where that length has no form of its own, as here
    // with 3.
    QTest::newRow("4 of 3 are 杂言") << "一二三，一二三。\n一二三，一二三。"
                                     << "杂言";
    QTest::newRow("2 of 7 are 残句, what survives of a poem") << "白日放歌須縱酒，青春作伴好還鄉。"
                                                              << "残句";
    // With 3 verse lines the poem is a fragment even though all are of 5; the rows with 4 are the
    // shortest that get a form by their length.
    QTest::newRow("3 of 5 are 残句") << "近知名阿侯，住處小江流。\n腰細不勝舞。"
                                     << "残句";
    // With the note left out, the full stop closes an empty piece, which must not count as a verse
    // line.
    QTest::newRow("an editor's note alone is 残句: no verse line") << "（見《太平御覽》卷四一四引《史系》）。"
                                                                   << "残句";
    // Counted with its note, the first verse line would have 10 characters, 5 of them from the
    // note. The second note has ASCII brackets, which work like the full-width ones.
    QTest::newRow("an editor's note in round brackets is not counted")
        << "床前明月光（一作看月光），疑是地上霜。\n举头望明月(一作山月)，低头思故乡。"
        << "五言绝句";
    QTest::newRow("nor one in tortoise-shell brackets, nor a note inside a note")
        << "床前明月光〖1〗，疑是地上霜（一作（又作）霜）。\n举头望明月，低头思故乡。"
        << "五言绝句";
    // The full stop inside the open note ends nothing; the line end closes both the note and the
    // verse line. Otherwise the note would swallow the second stored line.
    QTest::newRow("a note left open ends with its stored line")
        << "床前明月光，疑是地上霜（一作。\n举头望明月，低头思故乡。"
        << "五言绝句";
    QTest::newRow("a restored character in square brackets counts, the brackets do not")
        << "[揚]子譚經去，淮王載酒過。\n醉來嗁鳥喚，坐久落花多。"
        << "五言绝句";
    QTest::newRow("the marks of a lost character count: □, ● and the stand-in 〓")
        << "□□明月光，●是地上霜。\n举头望〓月，低头思故乡。"
        << "五言绝句";
    // {金革} counts as 1, so the verse line is 3 + 1 + 1 = 5 long; counting the two parts would give
    // 6.
    QTest::newRow("a character described by its parts counts as one")
        << "觜上著{金革}頭，口中銜鐵片。\n举头望明月，低头思故乡。"
        << "五言绝句";
    QTest::newRow("a character of a far plane counts as one") << "征帆恣遠尋，逶迤過稱心。\n凝滯蘅𦶜岸，沿洄樝柚林。"
                                                              << "五言绝句";
    QTest::newRow("a private-use character counts as one") << "素練風霜起，蒼鷹畫作殊。\n\uE829身思狡兔，俱目似愁胡。"
                                                           << "五言绝句";
    // 7 marks part 8 pieces of 5, and the last piece ends with the body, without a mark.
    QTest::newRow("question marks, exclamation marks, semicolons, colons and commas of either width end verse lines")
        << "床前明月光？疑是地上霜！举头望明月；低头思故乡：一二三四五、一二三四五,一二三四五;一二三四五"
        << "五言律诗";
    // Unlike the brackets of a note, these marks drop out alone and the text between them counts.
    QTest::newRow("quotation marks and title marks are not counted")
        << "「床前明月光」，《疑是地上霜》。\n举头望明月，低头思故乡。"
        << "五言绝句";
}

void Tst_Verse_Form::form_of()
{
    QFETCH(QString, body);
    QFETCH(QString, form);

    QCOMPARE(Form_Name(Form_Of(body)), form);
}

// The meter checks the rules of the forms of the same table: 绝句 and 律诗,
// of 5 or 7 characters.
void Tst_Verse_Form::regulated_form_data()
{
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("form"); // "" for none

    QTest::newRow("4 verse lines of 5 are a 五言绝句") << 4 << 5 << "五言绝句";
    QTest::newRow("8 of 7 are a 七言律诗") << 8 << 7 << "七言律诗";
    // Here the two functions differ: Form_Of names a form for 6 of 5, while Regulated_Form returns
    // an empty optional.
    QTest::newRow("6 of 5 are no regulated form, though a 五言古诗") << 6 << 5 << "";
    QTest::newRow("4 of 4 are no regulated form") << 4 << 4 << "";
    QTest::newRow("no verse lines are none") << 0 << 0 << "";
}

void Tst_Verse_Form::regulated_form()
{
    QFETCH(int, lines);
    QFETCH(int, length);
    QFETCH(QString, form);

    const std::optional<Verse_Form> regulated = Regulated_Form(lines, length);
    // An empty optional becomes a null QString, which compares equal to the empty string of the
    // row.
    QCOMPARE(regulated ? Form_Name(*regulated) : QString(), form);
    if (regulated)
        QVERIFY(Is_Regulated(*regulated));
}

// The manual's list under --by-form is the table's rows, in its order.
void Tst_Verse_Form::the_manual_lists_each_form_with_its_rule()
{
    QFile manual(QStringLiteral(LY_SOURCE_DIR "/packaging/lylib.1.in"));
    QVERIFY(manual.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(manual.readAll());
    const qsizetype start = text.indexOf(QStringLiteral(".TP 12\n"));
    QVERIFY(start >= 0);
    // Takes the part from the first .TP 12 to the next .RE, so tagged paragraphs elsewhere in the
    // manual stay out. A list with .TP 12 placed earlier in the manual would be taken instead.
    const QString list = text.mid(start, text.indexOf(QStringLiteral(".RE"), start) - start);
    QStringList listed;
    // Reads the line after .TP as the name and the one after that as the rule. Each has to stay on
    // a single line of the manual's source, since a rule broken over two lines would be captured
    // in part and fail the comparison.
    const QRegularExpression entry(QStringLiteral("\\.TP(?: 12)?\n([^\n]+)\n([^\n]+)\n"));
    for (auto m = entry.globalMatch(list); m.hasNext();) {
        const QRegularExpressionMatch one = m.next();
        listed.append(one.captured(1) + QStringLiteral(": ") + one.captured(2));
    }
    QStringList forms;
    // Goes through the forms by number, so their values have to run from 0 to Verse_Form_Count - 1
    // without a gap.
    for (int f = 0; f < Verse_Form_Count; ++f)
        forms.append(Form_Name(Verse_Form(f)) + QStringLiteral(": ") + Form_Rule(Verse_Form(f)));
    // Comparing whole lists catches a missing form, an extra one and a changed order, not just a
    // changed rule.
    QCOMPARE(listed, forms);
    for (int f = 0; f < Verse_Form_Count; ++f)
        QVERIFY(Forms_Help().contains(Form_Name(Verse_Form(f)) + QStringLiteral(" (") + Form_Rule(Verse_Form(f))));
}

// The manual names the marks that part verse lines as their table holds
// them, in its order.
void Tst_Verse_Form::the_manual_names_the_marks_of_their_table()
{
    QFile manual(QStringLiteral(LY_SOURCE_DIR "/packaging/lylib.1.in"));
    QVERIFY(manual.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(manual.readAll());
    // The marks have to stand alone on the .B line right after this phrase. Rewording or
    // rewrapping the sentence in the manual breaks the match just as a changed mark does.
    QVERIFY(text.contains(QStringLiteral("the pieces between the marks\n.B %1\n").arg(Verse_Mark_Text())));
}

QTEST_GUILESS_MAIN(Tst_Verse_Form)
#include "tst_verse_form.moc"
