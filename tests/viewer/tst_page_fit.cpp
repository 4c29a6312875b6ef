/*
 * Checks how the size of the type follows the size of the page. Shown_Page puts a Page_View of the
 * seed size into a larger window, shows one of three poems in it and resizes the view by a factor.
 * The tests then read the base size and the type size back from the view and measure the laid-out
 * text. They cover the growth of the type up to its bound, the inset of the note, and the reader's
 * zoom on top of the base size.
 */
#include "page_fit.h"
#include "page_renderer.h"
#include "page_view.h"
#include "vertical_page.h"

#include <QAbstractTextDocumentLayout>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

namespace {

// The page's size in the seed window.
const QSize Seed(357, 215);

const QStringList Long_Lines{"汉皇重色思倾国，御宇多年求不得。", "杨家有女初长成，养在深闺人未识。",
                             "天生丽质难自弃，一朝选在君王侧。", "回眸一笑百媚生，六宫粉黛无颜色。"};

// The kind decides only the body: "short" has two lines of 12 characters and "long" twelve of 16,
// while another kind gets three equal lines of 40, cut from the 64 characters that the four joined
// lines make.
Poem_Record Poem(const QString &kind)
{
    Poem_Record r;
    r.m_Title = QStringLiteral("静夜思");
    r.m_Author = QStringLiteral("李白");
    if (kind == u"short")
        r.m_Body_Lines = QStringList{"床前明月光，疑是地上霜。", "举头望明月，低头思故乡。"};
    else if (kind == u"long")
        r.m_Body_Lines = Long_Lines + Long_Lines + Long_Lines;
    else // Lines that fill a row long before the page stops growing.
        r.m_Body_Lines = QStringList(3, Long_Lines.join(QString()).left(40));
    r.m_Note_Lines = QStringList{"床：井栏。"};
    return r;
}

Poem_Page Stored_Page(const Poem_Record &poem)
{
    // Static, so that the calls share one converter, built on the first of them.
    static const Script_Converter no_converter(QStringLiteral("/nonexistent"));
    return Page_Of(poem, Page_Script::Stored, no_converter);
}

// A page of the seed size, grown by growth, in a window of its own.
struct Shown_Page
{
    // The view gets its seed size and direction before the page is shown, so the first layout a
    // test sees is already the one at growth 1.
    Shown_Page(const QString &poem, Page_Direction direction)
    {
        m_Window.resize(2000, 1500);
        m_Page->setGeometry(QRect(QPoint(10, 10), Seed));
        m_Page->Set_Seed_Size(Seed);
        m_Page->Set_Direction(direction);
        m_Window.show();
        m_Page->Show_Page(Stored_Page(Poem(poem)));
    }
    // The window has no layout to hold the view, so the size takes effect as given: a growth of 2
    // makes 714 by 430, and 1.5 is rounded to 536 by 323.
    void Grow(qreal growth) { m_Page->resize((QSizeF(Seed) * growth).toSize()); }

    // Must stay above m_Page, whose initializer takes its address. As the parent it also owns the
    // view and deletes it.
    QWidget m_Window;
    Page_View *m_Page = new Page_View(&m_Window);
};

// Whether every line the page keeps whole is one row (in rows) or one
// column (in columns).
bool Lines_Whole(const Page_View &page)
{
    const QList<Page_Paragraph> &paragraphs = page.Page().m_Paragraphs;
    if (page.Direction() == Page_Direction::Vertical) {
        // In columns the answer is worked out and not read from the layout: a character takes one
        // row, so a verse is whole when it has no more characters than the rows that fit the
        // height.
        const Column_Metrics &metrics = page.Columns().Metrics();
        const int rows = metrics.Rows_In(page.Columns().contentsRect().height());
        for (const Page_Paragraph &paragraph : paragraphs)
            if (paragraph.m_Kind == Paragraph_Kind::Verse && paragraph.m_Text.size() > rows)
                return false;
        return true;
    }
    // Blocks and paragraphs are walked in step, which relies on the document having one block for
    // each paragraph, in the same order.
    QTextBlock block = page.document()->begin();
    for (const Page_Paragraph &paragraph : paragraphs) {
        if (paragraph.m_Kind == Paragraph_Kind::Verse && block.layout()->lineCount() != 1)
            return false;
        block = block.next();
    }
    return true;
}

// Finds the block by the place of the first note among the paragraphs. A page without a note gives
// an invalid block, which the caller has to check for.
QTextBlock Note_Block(const Page_View &page)
{
    QTextBlock block = page.document()->begin();
    for (const Page_Paragraph &paragraph : page.Page().m_Paragraphs) {
        if (paragraph.m_Kind == Paragraph_Kind::Note)
            return block;
        block = block.next();
    }
    return {};
}

} // namespace

class Tst_Page_Fit : public QObject
{
    Q_OBJECT

private slots:
    void type_follows_the_page_data();
    void type_follows_the_page();
    void note_stands_in_data();
    void note_stands_in();
    void zoom_steps_from_the_base_data();
    void zoom_steps_from_the_base();
};

void Tst_Page_Fit::type_follows_the_page_data()
{
    QTest::addColumn<QString>("poem");
    QTest::addColumn<Page_Direction>("direction");
    // True where the length of the lines stops the growth before the bound does; the test then
    // wants the largest size to lie below the bound, not at it.
    QTest::addColumn<bool>("fills_its_lines");
    QTest::newRow("a short poem in rows grows to the bound") << "short" << Page_Direction::Horizontal << false;
    QTest::newRow("a long poem in rows grows with its lines whole") << "long" << Page_Direction::Horizontal << false;
    QTest::newRow("a poem of very long lines in rows grows as far as they fit")
        << "wide" << Page_Direction::Horizontal << true;
    QTest::newRow("a short poem in columns grows to the bound") << "short" << Page_Direction::Vertical << false;
    QTest::newRow("a poem of very long lines in columns grows as far as they fit")
        << "wide" << Page_Direction::Vertical << true;
}

// At the seed size the page is as it always was; beyond it the type never
// shrinks as the page grows, never passes the bound, and keeps the lines whole
// from the size where they first fit on.
void Tst_Page_Fit::type_follows_the_page()
{
    QFETCH(QString, poem);
    QFETCH(Page_Direction, direction);
    QFETCH(bool, fills_its_lines);
    Shown_Page shown(poem, direction);
    QCOMPARE(shown.m_Page->Base_Size(), Page_Points);
    QCOMPARE(shown.m_Page->Type_Points(), Page_Points);
    // The largest base size so far. It starts at the seed's size, so the first growth is already
    // held to it.
    qreal before = Page_Points;
    bool whole = Lines_Whole(*shown.m_Page);
    for (const qreal growth : {1.5, 2.0, 3.0, 4.0, 6.0}) {
        shown.Grow(growth);
        const qreal base = shown.m_Page->Base_Size();
        QVERIFY2(base >= before, qPrintable(QString::number(growth)));
        QVERIFY(base >= Page_Points);
        QVERIFY(base <= Max_Page_Growth * Page_Points);
        // Nothing has been zoomed here, so the type is shown at exactly the base size.
        QCOMPARE(shown.m_Page->Type_Points(), base);
        // Checked before whole is brought up to date: the size at which the lines first fit
        // passes, and from the next size on they must stay whole.
        if (whole)
            QVERIFY2(Lines_Whole(*shown.m_Page), qPrintable(QString::number(growth)));
        whole = whole || Lines_Whole(*shown.m_Page);
        before = std::max(before, base);
    }
    // The largest page: a short poem at the bound, a long line only as
    // large as it fits.
    if (fills_its_lines)
        QVERIFY(before < Max_Page_Growth * Page_Points);
    else
        QCOMPARE(before, Max_Page_Growth * Page_Points);
    // Keeps a type that hardly grows from passing, above all for the long lines, which are
    // otherwise only held below the bound.
    QVERIFY(before > 1.5 * Page_Points);
    QVERIFY(whole);
}

void Tst_Page_Fit::note_stands_in_data()
{
    QTest::addColumn<qreal>("growth");
    QTest::addColumn<bool>("set_in");
    QTest::newRow("at the seed size the note keeps its place") << 1.0 << false;
    QTest::newRow("at twice the seed size the note stands in an em") << 2.0 << true;
    QTest::newRow("at three times the seed size the note stands in an em") << 3.0 << true;
}

void Tst_Page_Fit::note_stands_in()
{
    QFETCH(qreal, growth);
    QFETCH(bool, set_in);
    Shown_Page shown("short", Page_Direction::Horizontal);
    shown.Grow(growth);
    const QTextBlock note = Note_Block(*shown.m_Page);
    QVERIFY(note.isValid());
    // The note's left edge is put together from the block's place in the document, its left margin
    // and the x of its first line. lineAt(0) needs a block that has been laid out.
    const qreal left = shown.m_Page->document()->documentLayout()->blockBoundingRect(note).left()
        + note.blockFormat().leftMargin() + note.layout()->lineAt(0).x();
    // The ideographic space U+3000 is one full-width character wide, so its advance is the em,
    // measured for the viewport the page is drawn on.
    const qreal em = QFontMetricsF(shown.m_Page->document()->defaultFont(), shown.m_Page->viewport())
                         .horizontalAdvance(QChar(0x3000));
    // The document's margin comes before the inset, so it is added to the em. A wider inset passes
    // too.
    if (set_in)
        QVERIFY2(left >= em + shown.m_Page->document()->documentMargin(), qPrintable(QString::number(left)));
    else
        QCOMPARE(left, 4.0);
}

void Tst_Page_Fit::zoom_steps_from_the_base_data()
{
    QTest::addColumn<Page_Direction>("direction");
    QTest::newRow("in rows the zoom steps from the page's size") << Page_Direction::Horizontal;
    QTest::newRow("in columns the zoom steps from the page's size") << Page_Direction::Vertical;
}

// The zoom is the reader's share on top of the page's size: kept as the
// page grows, and Ctrl+0 goes back to the page's own size.
void Tst_Page_Fit::zoom_steps_from_the_base()
{
    QFETCH(Page_Direction, direction);
    Shown_Page shown("short", direction);
    shown.Grow(2);
    const qreal base = shown.m_Page->Base_Size();
    // The base must have left the seed's size, or the checks below could not tell a zoom on the
    // base from one on Page_Points.
    QVERIFY(base > Page_Points);
    shown.m_Page->Zoom_In();
    QCOMPARE(shown.m_Page->Zoom().Percent(), 110);
    // One step is ten percent of the base: a base of 20 points would be shown at 22.
    QCOMPARE(shown.m_Page->Type_Points(), base * 1.1);
    shown.Grow(3);
    QCOMPARE(shown.m_Page->Zoom().Percent(), 110);
    // The larger page must bring a larger base, so that the next line shows the zoom being applied
    // to the new base and not to the old one.
    QVERIFY(shown.m_Page->Base_Size() > base);
    QCOMPARE(shown.m_Page->Type_Points(), shown.m_Page->Base_Size() * 1.1);
    shown.m_Page->Zoom_Reset();
    QCOMPARE(shown.m_Page->Type_Points(), shown.m_Page->Base_Size());
}

QTEST_MAIN(Tst_Page_Fit)
#include "tst_page_fit.moc"
