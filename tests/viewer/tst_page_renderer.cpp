/*
 * Renders poem pages into a QTextDocument and reads the document back block by block, to check
 * that text, alignment and colour arrive as the paragraphs asked. Render does both halves, and the
 * tests compare its list with one built by hand from the same record.
 */
#include "page_renderer.h"

#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

namespace {

struct Shown_Paragraph
{
    QString m_Text;
    Qt::Alignment m_Alignment;
    QColor m_Colour; // invalid: the default colour
};

QList<Shown_Paragraph> Render(const Poem_Record &poem)
{
    QTextDocument document;
    const Script_Converter converter(QStringLiteral("/nonexistent"));
    Render_Page(Page_Of(poem, Page_Script::Stored, converter).m_Paragraphs, &document);
    QList<Shown_Paragraph> shown;
    // An empty block has no fragments, so its colour stays invalid. Where a block has several
    // coloured fragments, the last one counts.
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        QColor colour;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            // Without this test an unset foreground would read as black, because a default brush
            // has that colour, and could not be told from a colour that was set.
            if (format.hasProperty(QTextFormat::ForegroundBrush))
                colour = format.foreground().color();
        }
        // The mask leaves the horizontal part of the alignment. A block with no alignment of its
        // own reads back as AlignLeft.
        shown.append({block.text(), block.blockFormat().alignment() & Qt::AlignHorizontal_Mask, colour});
    }
    return shown;
}

// The colours are written out here instead of being taken from Colour_Of, so that a change there
// is noticed by this test too.
const QColor Blue(0, 0, 255);
const QColor Red(255, 0, 0);
const QColor Grey_Green(100, 128, 128);
const QColor Green(0, 140, 0);

} // namespace

class Tst_Page_Renderer : public QObject
{
    Q_OBJECT

private slots:
    void paragraphs_data();
    void paragraphs();
    void cr_inside_a_line_data();
    void cr_inside_a_line();
};

void Tst_Page_Renderer::paragraphs_data()
{
    QTest::addColumn<QStringList>("body");
    QTest::addColumn<QStringList>("note");
    QTest::addColumn<QString>("title");

    QTest::newRow("chinese") << QStringList{"床前明月光，", "疑是地上霜。"} << QStringList{"又题：夜思", "床：井栏。"}
                             << QStringLiteral("静夜思");
    // In RTF a control word takes a number or a space right after it as its own, and braces and
    // backslashes are markup. Lines that start with these must still arrive whole.
    QTest::newRow("lines the marks could swallow")
        << QStringList{"abc", "-1", " x", "{y}"} << QStringList{"9 notes", "\\par"} << QStringLiteral("2 Title");
    QTest::newRow("one line, empty note") << QStringList{"句"} << QStringList{QString()} << QStringLiteral("题");
}

void Tst_Page_Renderer::paragraphs()
{
    QFETCH(QStringList, body);
    QFETCH(QStringList, note);
    QFETCH(QString, title);

    Poem_Record poem;
    poem.m_Title = title;
    poem.m_Author = QStringLiteral("李白");
    poem.m_Body_Lines = body;
    poem.m_Note_Lines = note;

    QList<Shown_Paragraph> expected{{title, Qt::AlignHCenter, Blue},
                                    {poem.m_Author, Qt::AlignHCenter, Red},
                                    {QString(), Qt::AlignHCenter, QColor()}};
    for (const QString &line : body)
        expected.append({line, Qt::AlignHCenter, Grey_Green});
    expected.append({QString(), Qt::AlignLeft, QColor()});
    // An empty note line leaves an empty block with no fragment to read a colour from, so Green
    // cannot be expected for it.
    for (const QString &line : note)
        expected.append({line, Qt::AlignLeft, line.isEmpty() ? QColor() : Green});

    const QList<Shown_Paragraph> shown = Render(poem);
    // QCOMPARE leaves the function on a mismatch, so the loop below cannot index past the end of
    // expected.
    QCOMPARE(shown.size(), expected.size());
    for (int i = 0; i < shown.size(); ++i) {
        QCOMPARE(shown[i].m_Text, expected[i].m_Text);
        QCOMPARE(shown[i].m_Alignment, expected[i].m_Alignment);
        QCOMPARE(shown[i].m_Colour, expected[i].m_Colour);
    }
}

void Tst_Page_Renderer::cr_inside_a_line_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("shown");
    // QTextBlock::text() gives a line break inside a block as U+2028, not as a newline.
    const QString line_break(QChar::LineSeparator);
    QTest::newRow("a CR between two characters") << "床前\r明月光"
                                                 << "床前" + line_break + "明月光";
    QTest::newRow("a CR at the start, before a marker") << "\r)x" << line_break + ")x";
    QTest::newRow("a CR at the end, before the paragraph mark") << "x\r"
                                                                << "x" + line_break;
}

// A library line may hold a lone CR: the page keeps it, as a line break
// within the line's paragraph, as the manager's text box shows it.
void Tst_Page_Renderer::cr_inside_a_line()
{
    QFETCH(QString, line);
    QFETCH(QString, shown);

    Poem_Record poem;
    poem.m_Title = line;
    poem.m_Author = QStringLiteral("李白");
    poem.m_Body_Lines = QStringList{line};
    poem.m_Note_Lines = QStringList{line};
    const QList<Shown_Paragraph> page = Render(poem);
    // Title, author, gap, verse, gap and note make six blocks, so a CR that split a paragraph
    // would raise the count. The line under test is in blocks 0, 3 and 5.
    QCOMPARE(page.size(), 6);
    for (int i : {0, 3, 5})
        QCOMPARE(page[i].m_Text, shown);
}

// A QTextDocument works with fonts, which need a GUI application.
QTEST_MAIN(Tst_Page_Renderer)
#include "tst_page_renderer.moc"
