/*
 * Checks the two strings made from a poem record: the RTF that Page_Document gives and the plain
 * text that Poem_Text gives. Records built by Poem go through both, and the results are compared
 * as whole strings, except for the very long poems, whose RTF is judged by its end, its notice and
 * its size. The expected RTF keeps one order: head, centred title and author, an empty paragraph,
 * the lines, then \pard, another empty paragraph and the note.
 */
#include "page_document.h"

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

// The colour table opens with a lone semicolon, which leaves entry 0 to the default colour. So
// \cf1 to \cf4 pick blue for the title, red for the author, grey-green for the lines and green for
// the note.
const QString Head = QStringLiteral(
    "{\\rtf1\\ansi\\ansicpg936\\deff0\\deflang1033\\deflangfe2052{\\fonttbl {\\f0\\fnil\\fprq2\\fcharset134 "
    "\\'cb\\'ce\\'cc\\'e5;}}\r\n{\\colortbl ;\\red0\\green0\\blue255;\\red255\\green0\\blue0;"
    "\\red100\\green128\\blue128;\\red0\\green140\\blue0;}");

} // namespace

// The macro specialises a template of Qt's own, so it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Poem_Record)

class Tst_Page_Document : public QObject
{
    Q_OBJECT

private slots:
    void document_data();
    void document();
    void plain_text_data();
    void plain_text();
    void long_poems_data();
    void long_poems();
};

void Tst_Page_Document::document_data()
{
    QTest::addColumn<Poem_Record>("poem");
    QTest::addColumn<QString>("rtf");

    QTest::newRow("chinese text goes in exactly as it stands")
        << Poem(QStringLiteral("静夜思"), QStringLiteral("李白"),
                {QStringLiteral("床前明月光，"), QStringLiteral("疑是地上霜。")},
                {QStringLiteral("又题：夜思"), QStringLiteral("床：井栏。")})
        << Head
            + QStringLiteral("\\qc\\cf1静夜思\\par\\cf2李白\\par\\par\\cf3床前明月光，\\par疑是地上霜。\\par"
                             "\\pard\\par\\cf4又题：夜思\\par床：井栏。}");
    QTest::newRow("empty note") << Poem(QStringLiteral("题"), QStringLiteral("人"), {QStringLiteral("句")}, {QString()})
                                << Head
            + QStringLiteral("\\qc\\cf1题\\par\\cf2人\\par\\par\\cf3句\\par\\pard\\par\\cf4}");
    // RTF takes letters, digits or a hyphen straight after a control word as part of it, and
    // swallows one space. So "abc" is written as \par abc, and " x" follows two spaces: the first
    // ends \par, the second is the line's own.
    QTest::newRow("latin, digits, hyphen and space get a delimiter")
        << Poem(QStringLiteral("Title"), QStringLiteral("2 authors"),
                {QStringLiteral("abc"), QStringLiteral("-1"), QStringLiteral(" x")}, {QStringLiteral("9 notes")})
        << Head
            + QStringLiteral("\\qc\\cf1 Title\\par\\cf2 2 authors\\par\\par\\cf3 abc\\par -1\\par  x\\par"
                             "\\pard\\par\\cf4 9 notes}");
    // {x} follows \cf2 without a delimiter, because the backslash of \{ already ends the control
    // word.
    QTest::newRow("backslash and braces are escaped")
        << Poem(QStringLiteral("a\\b"), QStringLiteral("{x}"), {QStringLiteral("诗\\par")}, {QStringLiteral("}")})
        << Head
            + QStringLiteral("\\qc\\cf1 a\\\\b\\par\\cf2\\{x\\}\\par\\par\\cf3诗\\\\par\\par"
                             "\\pard\\par\\cf4\\}}");
}

void Tst_Page_Document::document()
{
    QFETCH(Poem_Record, poem);
    QFETCH(QString, rtf);
    QCOMPARE(Page_Document(poem), rtf);
}

void Tst_Page_Document::plain_text_data()
{
    QTest::addColumn<Poem_Record>("poem");
    QTest::addColumn<QString>("text");

    QTest::newRow("title, author, the lines and the note, one line each")
        << Poem(QStringLiteral("静夜思"), QStringLiteral("李白"),
                {QStringLiteral("床前明月光，"), QStringLiteral("疑是地上霜。")},
                {QStringLiteral("又题：夜思"), QStringLiteral("床：井栏。")})
        << QStringLiteral("静夜思\n李白\n床前明月光，\n疑是地上霜。\n又题：夜思\n床：井栏。");
    QTest::newRow("an empty note adds no line")
        << Poem(QStringLiteral("题"), QStringLiteral("人"), {QStringLiteral("句")}, {QString()})
        << QStringLiteral("题\n人\n句");
    QTest::newRow("empty lines at the note's end add none, inside the poem they stay")
        << Poem(QStringLiteral("题"), QStringLiteral("人"), {QStringLiteral("一"), QString(), QStringLiteral("二")},
                {QStringLiteral("注"), QString(), QString()})
        << QStringLiteral("题\n人\n一\n\n二\n注");
    QTest::newRow("the marks' characters stay as they are")
        << Poem(QStringLiteral("a\\b"), QStringLiteral("{x}"), {QStringLiteral("诗\\par")}, {QStringLiteral("}")})
        << QStringLiteral("a\\b\n{x}\n诗\\par\n}");
}

void Tst_Page_Document::plain_text()
{
    QFETCH(Poem_Record, poem);
    QFETCH(QString, text);
    QCOMPARE(Poem_Text(poem), text);
}

// The lines "1", "2", ... up to count.
QStringList Numbered(int count)
{
    QStringList lines;
    lines.reserve(count);
    for (int i = 1; i <= count; ++i)
        lines.append(QString::number(i));
    return lines;
}

void Tst_Page_Document::long_poems_data()
{
    QTest::addColumn<Poem_Record>("poem");
    // How the page's document ends, and whether the page says that it holds
    // only the poem's beginning.
    QTest::addColumn<QString>("last_shown");
    QTest::addColumn<bool>("cut");

    // Compared character for character at the end of the RTF, so a change of the page's wording
    // has to be made here too.
    const QString notice = QStringLiteral("……（这首诗太长，页上只显示它的开头；“复制全诗”复制全文。）");
    const int lines = int(Page_Lines) - 2; // the title and the author take one each
    QTest::newRow("a poem that fills the page's lines exactly shows whole")
        << Poem(QStringLiteral("题"), QStringLiteral("人"), Numbered(lines - 1), {QStringLiteral("注")})
        << QStringLiteral("\\cf4注}") << false;
    // The last line shown is number Page_Lines - 2. The space before %1 is the delimiter after
    // \par, and it pins the whole number: a longer one with the same last digits would not match.
    QTest::newRow("a poem of a million lines shows as many as the page holds")
        << Poem(QStringLiteral("题"), QStringLiteral("人"), Numbered(1000000), {QStringLiteral("注")})
        << QStringLiteral(" %1\\par\\pard\\par\\cf4%2}").arg(lines).arg(notice) << true;
    QTest::newRow("a note of a million lines shows as many as the page holds")
        << Poem(QStringLiteral("题"), QStringLiteral("人"), {QStringLiteral("句")}, Numbered(1000000))
        << QStringLiteral(" %1\\par%2}").arg(lines - 1).arg(notice) << true;
    // 题 and 人 use two of the Page_Chars characters, so the line gets Page_Chars - 2; the notice
    // stands where the note would.
    QTest::newRow("one line longer than the page holds is cut where the room ends")
        << Poem(QStringLiteral("题"), QStringLiteral("人"), {QString(Page_Chars, u'诗')}, {QStringLiteral("注")})
        << QString(Page_Chars - 2, u'诗') + QStringLiteral("\\par\\pard\\par\\cf4") + notice + u'}' << true;
}

void Tst_Page_Document::long_poems()
{
    QFETCH(Poem_Record, poem);
    QFETCH(QString, last_shown);
    QFETCH(bool, cut);

    const QString rtf = Page_Document(poem);
    QVERIFY2(rtf.endsWith(last_shown), qPrintable(rtf.right(200)));
    QCOMPARE(rtf.contains(QStringLiteral("这首诗太长")), cut);
    // An escaped character takes two places and \par with its delimiter five, so this bound has
    // room for the head and the notice but not for a million lines.
    QVERIFY2(rtf.size() < 2 * Page_Chars + 6 * Page_Lines + 1000, qPrintable(QString::number(rtf.size())));
}

QTEST_GUILESS_MAIN(Tst_Page_Document)
#include "tst_page_document.moc"
