/*
 * Checks how a poem record is laid out as page paragraphs, coloured, aligned, copied as plain text
 * and cut short when it is too long. Each slot ending in _data fills a table, and Qt Test runs the
 * slot of the same base name once per row. Most rows carry a record that goes through Page, and
 * the result is squeezed into one string by Shown or read back by Whole_Poem, so an expected page
 * fits in a single literal.
 */
#include "page_paragraphs.h"

#include <QTest>

namespace {

Poem_Record Poem(const QString &title, const QString &author, const QStringList &body, const QStringList &note)
{
    Poem_Record r;
    r.m_Title = title;
    r.m_Author = author;
    r.m_Body_Lines = body;
    r.m_Note_Lines = note;
    return r;
}

// The paragraphs in short: each as its kind's letter and its text, the
// blank line before the poem as "+", the one before the note as "-", between "|".
QString Shown(const QList<Page_Paragraph> &paragraphs)
{
    // A gap's text is appended too, although it should be empty, so a gap that held text would
    // show as "+x" and fail the comparison. The switch has no default: a kind without a case here
    // would drop out of the string unnoticed.
    QStringList shown;
    for (const Page_Paragraph &paragraph : paragraphs) {
        switch (paragraph.m_Kind) {
        case Paragraph_Kind::Title: shown << QStringLiteral("T:") + paragraph.m_Text; break;
        case Paragraph_Kind::Author: shown << QStringLiteral("A:") + paragraph.m_Text; break;
        case Paragraph_Kind::Poem_Gap: shown << QStringLiteral("+") + paragraph.m_Text; break;
        case Paragraph_Kind::Note_Gap: shown << QStringLiteral("-") + paragraph.m_Text; break;
        case Paragraph_Kind::Verse: shown << QStringLiteral("V:") + paragraph.m_Text; break;
        case Paragraph_Kind::Note: shown << QStringLiteral("N:") + paragraph.m_Text; break;
        case Paragraph_Kind::Notice: shown << QStringLiteral("!:") + paragraph.m_Text; break;
        case Paragraph_Kind::Pattern: shown << QStringLiteral("P:") + paragraph.m_Text; break;
        }
    }
    return shown.join(u'|');
}

// Without OpenCC: every script shows the stored text.
const Script_Converter &No_Converter()
{
    // The path holds no conversion data. Being static, the converter is built at the first call
    // and shared by later rows, and the returned reference stays valid after the call.
    static const Script_Converter converter(QStringLiteral("/nonexistent"));
    return converter;
}

Poem_Page Page(const Poem_Record &poem)
{
    return Page_Of(poem, Page_Script::Stored, No_Converter());
}

} // namespace

// Lets a record travel through the QVariant behind addColumn and QFETCH. The macro has to stand
// outside any namespace and before the first addColumn that uses the type.
Q_DECLARE_METATYPE(Poem_Record)

class Tst_Page_Paragraphs : public QObject
{
    Q_OBJECT

private slots:
    void paragraphs_data();
    void paragraphs();
    void kinds_data();
    void kinds();
    void plain_text_data();
    void plain_text();
    void long_poems_data();
    void long_poems();
};

void Tst_Page_Paragraphs::paragraphs_data()
{
    QTest::addColumn<Poem_Record>("poem");
    QTest::addColumn<QString>("shown");

    QTest::newRow("title, author, a gap, the poem, a gap and the note, a line each")
        << Poem(QStringLiteral("静夜思"), QStringLiteral("李白"),
                {QStringLiteral("床前明月光，"), QStringLiteral("疑是地上霜。")},
                {QStringLiteral("又题：夜思"), QStringLiteral("床：井栏。")})
        << QStringLiteral("T:静夜思|A:李白|+|V:床前明月光，|V:疑是地上霜。|-|N:又题：夜思|N:床：井栏。");
    // A list with one empty string here and a list with no strings in the next row must give the
    // same page, so a page ends in a note paragraph whether or not the record has note lines.
    QTest::newRow("an empty note is one empty note paragraph")
        << Poem(QStringLiteral("题"), QStringLiteral("人"), {QStringLiteral("句")}, {QString()})
        << QStringLiteral("T:题|A:人|+|V:句|-|N:");
    QTest::newRow("a record without note lines ends in an empty note paragraph as well")
        << Poem(QStringLiteral("题"), QStringLiteral("人"), {QStringLiteral("句")}, {})
        << QStringLiteral("T:题|A:人|+|V:句|-|N:");
    QTest::newRow("a record without poem lines has the two gaps together")
        << Poem(QStringLiteral("题"), QString(), {}, {QStringLiteral("注")}) << QStringLiteral("T:题|A:|+|-|N:注");
    // Backslashes, braces, a leading space and "-1" would be read as markup in RTF. Here they must
    // come through as ordinary characters.
    QTest::newRow("latin, digits, marks and spaces stay as they are")
        << Poem(QStringLiteral("a\\b"), QStringLiteral("{2 x}"), {QStringLiteral(" -1"), QStringLiteral("诗\\par")},
                {QStringLiteral("}")})
        << QStringLiteral("T:a\\b|A:{2 x}|+|V: -1|V:诗\\par|-|N:}");
    // The CR becomes U+2028, which Qt draws as a line break inside a block, so the number of
    // paragraphs stays that of the record's lines. A CR at the end of a line is kept as well.
    QTest::newRow("a CR in a line is a line break within its paragraph")
        << Poem(QStringLiteral("题\r二"), QStringLiteral("人"), {QStringLiteral("床前\r明月光")},
                {QStringLiteral("注\r")})
        << QStringLiteral("T:题\u2028二|A:人|+|V:床前\u2028明月光|-|N:注\u2028");
    // The note lines are used up in order of appearance: the first gives the title's 〓 its U+4759,
    // the second the author's U+20000, the third the poem's U+4BC4. U+20000 lies beyond the 16-bit
    // range and takes two QChars, so a replacement that assumed one would fail here.
    QTest::newRow("the stand-ins of the title, author and poem show their originals, the note as it is")
        << Poem(QStringLiteral("〓字"), QStringLiteral("〓人"), {QStringLiteral("白〓，")},
                {QStringLiteral("〓：原字 U+4759"), QStringLiteral("〓：原字 U+20000"),
                 QStringLiteral("〓：原字 U+4BC4（“騧”的简化字）")})
        << QStringLiteral("T:\u4759字|A:𠀀人|+|V:白\u4BC4，|-|N:〓：原字 U+4759|N:〓：原字 U+20000|N:〓：原字 "
                          "U+4BC4（“騧”的简化字）");
}

void Tst_Page_Paragraphs::paragraphs()
{
    QFETCH(Poem_Record, poem);
    QFETCH(QString, shown);
    const Poem_Page page = Page(poem);
    QCOMPARE(Shown(page.m_Paragraphs), shown);
    // m_Uncut is set when the page was cut short, which none of these small records should cause.
    QVERIFY(!page.m_Uncut);
    for (const Page_Paragraph &paragraph : page.m_Paragraphs)
        QVERIFY(paragraph.m_Marks.isEmpty());
}

void Tst_Page_Paragraphs::kinds_data()
{
    // The kind travels as an int, which Qt's meta-type system knows already, and kinds() casts it
    // back to the enum.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<bool>("centred");

    QTest::newRow("the title is blue and centred") << int(Paragraph_Kind::Title) << QColor(0, 0, 255) << true;
    QTest::newRow("the author is red and centred") << int(Paragraph_Kind::Author) << QColor(255, 0, 0) << true;
    QTest::newRow("the poem is grey-green and centred") << int(Paragraph_Kind::Verse) << QColor(100, 128, 128) << true;
    QTest::newRow("the note is green from the left") << int(Paragraph_Kind::Note) << QColor(0, 140, 0) << false;
    QTest::newRow("the notice is green as the note") << int(Paragraph_Kind::Notice) << QColor(0, 140, 0) << false;
    // An invalid QColor stands for the page's own colour. It does not compare equal to black, so a
    // gap that answered black would fail.
    QTest::newRow("the blank line before the poem is centred in the page's own colour")
        << int(Paragraph_Kind::Poem_Gap) << QColor() << true;
    QTest::newRow("the blank line before the note is from the left in the page's own colour")
        << int(Paragraph_Kind::Note_Gap) << QColor() << false;
}

void Tst_Page_Paragraphs::kinds()
{
    QFETCH(int, kind);
    QFETCH(QColor, colour);
    QFETCH(bool, centred);
    QCOMPARE(Colour_Of(Paragraph_Kind(kind)), colour);
    // The alignment may carry vertical flags as well, so the horizontal centre bit is tested alone
    // instead of comparing the whole value.
    QCOMPARE(bool(Alignment_Of(Paragraph_Kind(kind)) & Qt::AlignHCenter), centred);
}

void Tst_Page_Paragraphs::plain_text_data()
{
    QTest::addColumn<Poem_Record>("poem");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("name");

    QTest::newRow("title, author, the lines and the note, one line each")
        << Poem(QStringLiteral("静夜思"), QStringLiteral("李白"),
                {QStringLiteral("床前明月光，"), QStringLiteral("疑是地上霜。")},
                {QStringLiteral("又题：夜思"), QStringLiteral("床：井栏。")})
        << QStringLiteral("静夜思\n李白\n床前明月光，\n疑是地上霜。\n又题：夜思\n床：井栏。")
        << QStringLiteral("静夜思（李白）");
    QTest::newRow("an empty note adds no line")
        << Poem(QStringLiteral("题"), QStringLiteral("人"), {QStringLiteral("句")}, {QString()})
        << QStringLiteral("题\n人\n句") << QStringLiteral("题（人）");
    // The first blank line in the expected text is the empty author, the second is the empty line
    // between 一 and 二. The two empty strings after 注 leave nothing behind, and without an author
    // the name is the bare title, with no brackets.
    QTest::newRow("empty lines at the note's end add none, inside the poem they stay")
        << Poem(QStringLiteral("题"), QString(), {QStringLiteral("一"), QString(), QStringLiteral("二")},
                {QStringLiteral("注"), QString(), QString()})
        << QStringLiteral("题\n\n一\n\n二\n注") << QStringLiteral("题");
    // Unlike the page, which shows a CR as U+2028, the copied text keeps the CR itself.
    QTest::newRow("the marks' characters and a CR stay as they are")
        << Poem(QStringLiteral("a\\b"), QStringLiteral("{x}"), {QStringLiteral("诗\r\\par")}, {QStringLiteral("}")})
        << QStringLiteral("a\\b\n{x}\n诗\r\\par\n}") << QStringLiteral("a\\b（{x}）");
    // Page_Lines verses together with the title, author and note make Page_Lines + 3 lines, more
    // than the page holds, yet the copy must have them all.
    QTest::newRow("a page cut short copies the whole poem")
        << Poem(QStringLiteral("题"), QStringLiteral("人"), QStringList(Page_Lines, QStringLiteral("句")),
                {QStringLiteral("注")})
        << (QStringList{QStringLiteral("题"), QStringLiteral("人")} + QStringList(Page_Lines, QStringLiteral("句"))
            + QStringList{QStringLiteral("注")})
               .join(u'\n')
        << QStringLiteral("题（人）");
}

void Tst_Page_Paragraphs::plain_text()
{
    QFETCH(Poem_Record, poem);
    QFETCH(QString, text);
    QFETCH(QString, name);
    const Poem_Page page = Page(poem);
    // Whole_Poem gets the page alone, not the record, so a cut page has to carry what it does not
    // show.
    QCOMPARE(Whole_Poem(page), text);
    QCOMPARE(page.m_Name, name);
}

// The lines "1", "2", ... up to count.
QStringList Numbered(int count)
{
    // Numbering the lines lets the last one shown tell how many fitted: a page that ends in "V:40"
    // shows forty verses.
    QStringList lines;
    lines.reserve(count);
    for (int i = 1; i <= count; ++i)
        lines.append(QString::number(i));
    return lines;
}

void Tst_Page_Paragraphs::long_poems_data()
{
    QTest::addColumn<Poem_Record>("poem");
    // How the page ends, and whether it says that it holds only the poem's
    // beginning.
    QTest::addColumn<QString>("last_shown");
    QTest::addColumn<bool>("cut");

    const QString notice = QStringLiteral("……（这首诗太长，页上只显示它的开头；“复制全诗”复制全文。）");
    const int lines = int(Page_Lines) - 2; // the title and the author take one each
    // Title and author take 2 lines, the verses Page_Lines - 3 and the note 1, which adds up to
    // Page_Lines. The two gaps are not counted, and one line more would cut the page.
    QTest::newRow("a poem that fills the page's lines exactly shows whole")
        << Poem(QStringLiteral("题"), QStringLiteral("人"), Numbered(lines - 1), {QStringLiteral("注")})
        << QStringLiteral("V:%1|-|N:注").arg(lines - 1) << false;
    // The verses use up all the room, so the notice takes the note's place after the gap.
    QTest::newRow("a poem of a million lines shows as many as the page holds")
        << Poem(QStringLiteral("题"), QStringLiteral("人"), Numbered(1000000), {QStringLiteral("注")})
        << QStringLiteral("V:%1|-|!:%2").arg(lines).arg(notice) << true;
    // The single verse takes one line of the room, which leaves lines - 1 for the note. The notice
    // then follows the note directly, without a second gap.
    QTest::newRow("a note of a million lines shows as many as the page holds")
        << Poem(QStringLiteral("题"), QStringLiteral("人"), {QStringLiteral("句")}, Numbered(1000000))
        << QStringLiteral("N:%1|!:%2").arg(lines - 1).arg(notice) << true;
    // The title and the author are one character each, so Page_Chars - 2 characters of the long
    // line still fit. The room is counted in characters as well as in lines.
    QTest::newRow("one line longer than the page holds is cut where the room ends")
        << Poem(QStringLiteral("题"), QStringLiteral("人"), {QString(Page_Chars, u'诗')}, {QStringLiteral("注")})
        << QStringLiteral("V:") + QString(Page_Chars - 2, u'诗') + QStringLiteral("|-|!:") + notice << true;
}

void Tst_Page_Paragraphs::long_poems()
{
    QFETCH(Poem_Record, poem);
    QFETCH(QString, last_shown);
    QFETCH(bool, cut);

    const Poem_Page page = Page(poem);
    const QString shown = Shown(page.m_Paragraphs);
    // Just the end is compared, and just the last 200 characters are printed on failure, since the
    // whole page may be very long.
    QVERIFY2(shown.endsWith(last_shown), qPrintable(shown.right(200)));
    QCOMPARE(bool(page.m_Uncut), cut);
    // A cut page has its Page_Lines counted lines, two gaps and the notice, that is Page_Lines + 3
    // paragraphs, which is within this bound.
    QVERIFY(page.m_Paragraphs.size() <= Page_Lines + 4);
    qsizetype characters = 0;
    for (const Page_Paragraph &paragraph : page.m_Paragraphs)
        characters += paragraph.m_Text.size();
    // The notice comes on top of the room for characters: in the row with one long line the texts
    // add up to Page_Chars plus the notice's 31. The 100 leaves space for that.
    QVERIFY2(characters <= Page_Chars + 100, qPrintable(QString::number(characters)));
}

// No GUI application is started: paragraphs, colours and alignments are plain values here, and
// nothing is drawn.
QTEST_GUILESS_MAIN(Tst_Page_Paragraphs)
#include "tst_page_paragraphs.moc"
