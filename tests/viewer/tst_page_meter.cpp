/*
 * Checks the tone marks a page can carry: which mark a character gets, where it is drawn and how
 * the reader turns the marks on and off. The earlier tests build a page straight from a record
 * with Page_Of and With_Meter and compare its marks as a string, or show it in a Page_View and
 * look for ink, a tooltip or printed text. The last two drive a whole Viewer_Window by keys,
 * clipboard, settings file and context menu. The tone readings and the script converter are made
 * once and shared by the tests that build pages themselves.
 */
#include "character_marks.h"
#include "controls.h"
#include "key_driving.h"
#include "lib_fixture.h"
#include "meter_readings.h"
#include "page_meter.h"
#include "page_view.h"
#include "picture_label.h"
#include "scripted_prompter.h"
#include "shown_viewer.h"
#include "tone_readings.h"
#include "vertical_page.h"
#include "viewer_settings.h"

#include <QAbstractTextDocumentLayout>
#include <QClipboard>
#include <QMenu>
#include <QPrinter>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QToolTip>

Q_DECLARE_METATYPE(Poem_Record)
Q_DECLARE_METATYPE(Page_Direction)
Q_DECLARE_METATYPE(Page_Script)

namespace {

// The category matters here although no verse shows it, because Marked_Page hands it to With_Meter
// next to the page.
Poem_Record Record(const QString &category, const QString &title, const QString &author, const QStringList &body,
                   const QStringList &note = {})
{
    Poem_Record r;
    r.m_Cat = category;
    r.m_Title = title;
    r.m_Author = author;
    r.m_Body_Lines = body;
    r.m_Note_Lines = note;
    return r;
}

// Twenty characters besides the punctuation. The drawing and print tests count on that number, so
// a change to the text has to be carried into them.
const Poem_Record Guanquelou
    = Record(QStringLiteral("唐诗"), QStringLiteral("登鸛雀樓"), QStringLiteral("王之渙"),
             {QStringLiteral("白日依山盡，黃河入海流。"), QStringLiteral("欲窮千里目，更上一層樓。")});

const Poem_Record Huanghelou
    = Record(QStringLiteral("唐诗"), QStringLiteral("黃鶴樓"), QStringLiteral("崔顥"),
             {QStringLiteral("昔人已乘黃鶴去，此地空餘黃鶴樓。黃鶴一去不復返，白雲千載空悠悠。"),
              QStringLiteral("晴川歷歷漢陽樹，芳草萋萋鸚鵡洲。日暮鄉關何處是，煙波江上使人愁。")});

// Loaded by the first call and kept for the whole run. The Tang readings are added only once the
// main ones are in; whether the load worked is asked afterwards through Available and Failure.
const Tone_Readings &Readings()
{
    static const Tone_Readings readings = [] {
        Tone_Readings r;
        if (r.Load()) {
            QString why;
            r.Add_Tang(Default_Tang_Path(), &why);
        }
        return r;
    }();
    return readings;
}

const Script_Converter &Converter()
{
    static const Script_Converter converter;
    return converter;
}

// The page is made in the wanted script first and marked afterwards, so the marks' positions are
// those of the text as shown. With_Meter gets the converter too, and a simplified page must come
// out with the same tones as the stored one.
Poem_Page Marked_Page(const Poem_Record &poem, Page_Script script = Page_Script::Stored)
{
    return With_Meter(Page_Of(poem, script, Converter()), poem.m_Cat, Readings(), &Converter());
}

// The verse paragraphs' marks, each after its character, the paragraphs
// between "|", then the line under the poem after "P:".
QString Marks_Of(const Poem_Page &page)
{
    // Titles, authors and notes are left out, so the string holds just what the metre added to the
    // page and the characters it belongs to.
    QStringList shown;
    for (const Page_Paragraph &p : page.m_Paragraphs) {
        if (p.m_Kind == Paragraph_Kind::Pattern) {
            shown << QStringLiteral("P:") + p.m_Text;
            continue;
        }
        if (p.m_Kind != Paragraph_Kind::Verse)
            continue;
        QString line;
        // The loop goes over the marks and not over the text, so a character without a mark drops
        // out: 白日， with two marks gives 白●日●, without the comma.
        for (const Character_Mark &m : p.m_Marks)
            line += p.m_Text.mid(m.m_At, 1) + m.m_Mark;
        shown << line;
    }
    return shown.join(u'|');
}

// A page in a window of its own.
struct Shown_Page
{
    // The window is shown without waiting for it. Tests that grab the view or send it events have
    // to wait until it is exposed.
    explicit Shown_Page(const Poem_Page &page, Page_Direction direction = Page_Direction::Horizontal)
    {
        m_Window.resize(520, 420);
        m_Page->setGeometry(10, 10, 500, 400);
        m_Page->Set_Direction(direction);
        m_Window.show();
        m_Page->Show_Page(page);
    }

    QWidget m_Window;
    Page_View *m_Page = new Page_View(&m_Window);
};

// True when a pixel in the box has a gray value below 200, where white is 255. The box is in the
// image's own pixels and is cut to its edges first, so a box wholly outside has no pixels and
// gives false. QRect's bottom and right belong to the box, hence the <= in both loops.
bool Inked(const QImage &image, const QRect &box)
{
    for (int y = qMax(0, box.top()); y <= qMin(image.height() - 1, box.bottom()); ++y) {
        for (int x = qMax(0, box.left()); x <= qMin(image.width() - 1, box.right()); ++x) {
            if (qGray(image.pixel(x, y)) < 200)
                return true;
        }
    }
    return false;
}

// Where each marked character of the rows stands in the viewport, and the
// band under it the marks have.
struct Marked_Cell
{
    QRect m_Character;
    QRect m_Under;
};

// Works the places out from the text layout, in the order of the marks. Layout coordinates are
// used as viewport coordinates, which holds only while the page is not scrolled. Paragraphs and
// blocks are walked in step, so the document must have one block for each paragraph.
QList<Marked_Cell> Row_Cells(Page_View *view)
{
    QList<Marked_Cell> cells;
    QTextDocument *document = view->document();
    const QList<Page_Paragraph> &paragraphs = view->Page().m_Paragraphs;
    QTextBlock block = document->begin();
    for (const Page_Paragraph &p : paragraphs) {
        const QTextLayout *rows = block.layout();
        const qreal height = Mark_Room(document->defaultFont(), view->viewport());
        for (const Character_Mark &m : p.m_Marks) {
            // The rows of a short page are not broken: the places are the paragraph's.
            const QTextLine row = rows->lineForTextPosition(int(m.m_At));
            // A character reaches from the cursor's place before it to the place after it.
            const qreal left = rows->position().x() + row.cursorToX(int(m.m_At));
            const qreal right = rows->position().x() + row.cursorToX(int(m.m_At) + 1);
            const qreal top = rows->position().y() + row.y();
            const qreal bottom = top + row.ascent() + row.descent();
            // The band under the character starts one pixel below the row and ends one short of
            // the marks' room, so that a neighbouring row's ink is not taken for a mark: a room of
            // 10 gives a band from 1 to 9.
            cells.append({QRectF(left, top, right - left, bottom - top).toAlignedRect(),
                          QRectF(left, bottom + 1, right - left, height - 2).toAlignedRect()});
        }
        block = block.next();
    }
    return cells;
}

// The dash makes pdftotext write to its standard output. If the tool cannot be started the result
// is empty, and the counts in the caller fail.
QString Pdf_Text(const QString &pdf)
{
    QProcess run;
    run.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    run.waitForFinished();
    return QString::fromUtf8(run.readAllStandardOutput());
}

// Counts the characters of the text that occur in the given set, taken together: ○●◐ gives the
// number of tones of whatever kind.
int Count_Of(const QString &text, const QString &characters)
{
    int n = 0;
    for (const QChar c : text)
        n += characters.contains(c) ? 1 : 0;
    return n;
}

// The window tests do this after loading the library, before they look at the poem's page.
void Click_Cover(Viewer_Window &w)
{
    QTest::mouseClick(Control<Picture_Label>(w, "Picture1"), Qt::LeftButton);
}

} // namespace

class Tst_Page_Meter : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void each_character_has_its_tone_data();
    void each_character_has_its_tone();
    void a_broken_rule_is_named_on_hover_data();
    void a_broken_rule_is_named_on_hover();
    void rows_draw_the_marks_under_the_characters();
    void columns_draw_the_marks_beside_the_characters();
    void the_print_has_the_marks_data();
    void the_print_has_the_marks();
    void ctrl_g_shows_the_tones_the_copy_leaves_them_out_and_the_next_start_remembers();
    void without_the_readings_the_item_is_greyed_and_says_why();
};

void Tst_Page_Meter::initTestCase()
{
    // Asked here once, with the reason, because QTest runs none of the test functions after
    // initTestCase fails; otherwise each test that needs marks would fail without saying why.
    QVERIFY2(Readings().Available(), qPrintable(Readings().Failure()));
}

void Tst_Page_Meter::each_character_has_its_tone_data()
{
    QTest::addColumn<Poem_Record>("poem");
    QTest::addColumn<Page_Script>("script");
    QTest::addColumn<QString>("marks");

    // A rhyme has its tone and 韵 in a single mark, so 流 reads 流○韵 while 海 before it reads 海●.
    const QString guanquelou = QStringLiteral("白●日●依○山○盡●黃○河○入●海●流○韵|欲●窮○千○里●目●更◐上●一●層○樓○韵|"
                                              "P:五言绝句 · 仄起 · 首句不入韵 · 合律");
    QTest::newRow("登鸛雀樓: a tone under each character, 韵 on the rhymes, its pattern named")
        << Guanquelou << Page_Script::Stored << guanquelou;
    // Only the characters differ, as 盡 becoming 尽 or 樓 becoming 楼; the tones and the pattern line
    // must be the same as above.
    QTest::newRow("登鹳雀楼 in simplified characters reads the same")
        << Guanquelou << Page_Script::Simplified
        << QStringLiteral("白●日●依○山○尽●黄○河○入●海●流○韵|欲●穷○千○里●目●更◐上●一●层○楼○韵|"
                          "P:五言绝句 · 仄起 · 首句不入韵 · 合律");
    // The two faults in the pattern line can be found among the marks: 鶴 is the sixth character of
    // the first sentence and 去 the fourth of the third, both ● where a level tone is wanted.
    QTest::newRow("黃鶴樓: 乘 of both tones shows the oblique its place fixes")
        << Huanghelou << Page_Script::Stored
        << QStringLiteral("昔●人○已●乘●黃○鶴●去●此●地●空◐餘○黃○鶴●樓○韵黃○鶴●一●去●不◐復●返●白●雲○千○載●"
                          "空◐悠○悠○韵|晴○川○歷●歷●漢●陽○樹●芳○草●萋○萋○鸚○鵡●洲○韵日●暮●鄉○關○何◐處●是●"
                          "煙○波○江○上●使●人○愁○韵|P:七言律诗 · 平起 · 首句不入韵 · 不合律：第一句第六字应平（拗），"
                          "第三句第四字应平（拗）");
    // The category names the form here and the pattern line takes it over. In the next row the
    // category is 唐诗, and the line gives the count instead: one sentence of five characters.
    QTest::newRow("an old-style poem has its tones and is said to be no regulated form")
        << Record(QStringLiteral("五言古诗"), QStringLiteral("题"), QStringLiteral("某"),
                  {QStringLiteral("白日依山盡，")})
        << Page_Script::Stored << QStringLiteral("白●日●依○山○盡●|P:五言古诗 · 不是格律诗");
    // The bracketed （一作月） has no marks and does not lengthen the sentence, which stays at five
    // characters. 〓 is replaced by the U+9AD8 of its note, so the page shows 高 with that
    // character's tone.
    QTest::newRow("punctuation and an editor's note take no mark; a stand-in is read as its original")
        << Record(QStringLiteral("唐诗"), QStringLiteral("题"), QStringLiteral("某"),
                  {QStringLiteral("白日（一作月）依山〓，")}, {QStringLiteral("〓：原字 U+9AD8")})
        << Page_Script::Stored << QStringLiteral("白●日●依○山○高○|P:一句，五言 · 不是格律诗");
}

void Tst_Page_Meter::each_character_has_its_tone()
{
    QFETCH(Poem_Record, poem);
    QFETCH(Page_Script, script);
    QFETCH(QString, marks);
    QCOMPARE(Marks_Of(Marked_Page(poem, script)), marks);
}

void Tst_Page_Meter::a_broken_rule_is_named_on_hover_data()
{
    QTest::addColumn<Page_Direction>("direction");
    QTest::newRow("on a horizontal page") << Page_Direction::Horizontal;
    QTest::newRow("on a vertical page") << Page_Direction::Vertical;
}

// 鶴, the sixth character of 昔人已乘黃鶴去, is oblique where the pattern wants a level tone.
void Tst_Page_Meter::a_broken_rule_is_named_on_hover()
{
    QFETCH(Page_Direction, direction);
    const Poem_Page page = Marked_Page(Huanghelou);
    // The paragraph's index is also its block number in the document, which the search for block 3
    // below relies on.
    const Page_Paragraph &first = page.m_Paragraphs[3];
    QCOMPARE(first.m_Kind, Paragraph_Kind::Verse);
    // The sixth mark is the sixth character only because the five before it are marked as well;
    // the comparison of the text makes sure of it.
    const Character_Mark &he = first.m_Marks[5];
    QCOMPARE(first.m_Text.mid(he.m_At, 1), QStringLiteral("鶴"));
    QCOMPARE(he.m_Colour, Broken_Rule_Colour());

    Shown_Page shown(page, direction);
    QVERIFY(QTest::qWaitForWindowExposed(&shown.m_Window));
    QWidget *area = shown.m_Page->viewport();
    QPoint at;
    if (direction == Page_Direction::Horizontal) {
        QTextCursor cursor(shown.m_Page->document()->findBlockByNumber(3));
        // The cursor is put behind the character, at its right edge. With m_At at 5 it stands 6
        // places into the block, and the step of three pixels to the left brings the point back
        // onto 鶴.
        cursor.setPosition(cursor.position() + int(he.m_At) + 1);
        at = shown.m_Page->cursorRect(cursor).center() - QPoint(3, 0);
    } else {
        // The columns are a widget of their own, so both the coordinates and the event have to be
        // those of its viewport.
        area = shown.m_Page->Columns().viewport();
        const Column_Layout &layout = shown.m_Page->Columns().Layout();
        for (qsizetype i = 0; i < layout.m_Cells.size(); ++i) {
            // The search stops at the first tip that names a broken rule, which has to be the one
            // on 鶴. If no cell has such a tip the point stays at the corner and the comparison of
            // the tooltip fails.
            if (layout.m_Cells[i].m_Mark.m_Tip.contains(u'拗')) {
                at = shown.m_Page->Columns().Cell_Rect(i).center().toPoint();
                break;
            }
        }
    }
    // Sending the event directly spares the wait for the pointer to rest.
    QHelpEvent help(QEvent::ToolTip, at, area->mapToGlobal(at));
    QApplication::sendEvent(area, &help);
    QTRY_COMPARE(QToolTip::text(), QStringLiteral("第一句第六字应平（拗）"));
    // The tooltip belongs to the whole application, so it is put away before the next row could
    // read it.
    QToolTip::hideText();
}

void Tst_Page_Meter::rows_draw_the_marks_under_the_characters()
{
    Shown_Page shown(Marked_Page(Guanquelou));
    QVERIFY(QTest::qWaitForWindowExposed(&shown.m_Window));
    const QImage image = shown.m_Page->viewport()->grab().toImage();
    const QList<Marked_Cell> cells = Row_Cells(shown.m_Page);
    QCOMPARE(cells.size(), 20);
    for (const Marked_Cell &cell : cells) {
        QVERIFY2(Inked(image, cell.m_Character), "a marked character is not drawn");
        QVERIFY2(Inked(image, cell.m_Under), "a character has no mark under it");
    }
    // Without the marks the band under the poem's last row is the page's white.
    Shown_Page plain(Page_Of(Guanquelou, Page_Script::Stored, Converter()));
    QVERIFY(QTest::qWaitForWindowExposed(&plain.m_Window));
    const QImage plain_image = plain.m_Page->viewport()->grab().toImage();
    // The counter-check: the box is the one that held a mark on the marked page, so the ink found
    // there came from the mark and not from the poem's text.
    QVERIFY(!Inked(plain_image, cells.back().m_Under));
}

void Tst_Page_Meter::columns_draw_the_marks_beside_the_characters()
{
    Shown_Page shown(Marked_Page(Guanquelou), Page_Direction::Vertical);
    QVERIFY(QTest::qWaitForWindowExposed(&shown.m_Window));
    const Vertical_Page &columns = shown.m_Page->Columns();
    const QImage image = columns.viewport()->grab().toImage();
    const qreal room = columns.Metrics().m_Mark_Room;
    QVERIFY(room > 0);
    int marked = 0;
    for (qsizetype i = 0; i < columns.Layout().m_Cells.size(); ++i) {
        const Column_Cell &cell = columns.Layout().m_Cells[i];
        const QRectF rect = columns.Cell_Rect(i);
        // A cell includes the room for its mark, at its left. With a room of 8 the first 8 pixels
        // are the mark's and the character has the rest; the strip is drawn in by a pixel on each
        // side, to 6, so that ink from a neighbour does not count.
        const QRect beside
            = QRectF(rect.left(), rect.top(), room, rect.height()).toAlignedRect().adjusted(1, 1, -1, -1);
        const QRect character = rect.adjusted(room, 0, 0, 0).toAlignedRect();
        // Cells without a mark, such as punctuation, are passed over.
        if (cell.m_Mark.m_Mark.isEmpty())
            continue;
        QVERIFY2(Inked(image, character), qPrintable(cell.m_Shown));
        ++marked;
        QVERIFY2(Inked(image, beside), qPrintable(QStringLiteral("%1 has no mark beside it").arg(cell.m_Shown)));
    }
    // Without this count the test would pass on a page that has no marks.
    QCOMPARE(marked, 20);
}

void Tst_Page_Meter::the_print_has_the_marks_data()
{
    QTest::addColumn<Page_Direction>("direction");
    QTest::newRow("a horizontal page") << Page_Direction::Horizontal;
    QTest::newRow("a vertical page") << Page_Direction::Vertical;
}

// The PDF's text holds each tone, the rhymes' 韵 (and the 韵 of 首句不入韵) and the pattern.
void Tst_Page_Meter::the_print_has_the_marks()
{
    QFETCH(Page_Direction, direction);
    Shown_Page shown(Marked_Page(Guanquelou), direction);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("page.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    // With the PDF format and a file name the printer writes to the file and needs no device.
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    shown.m_Page->Print_To(printer);
    // Read while the temporary directory still exists, since it is removed with its contents at
    // the end of the test.
    const QString text = Pdf_Text(pdf);
    QCOMPARE(Count_Of(text, QStringLiteral("○●◐")), 20);
    QCOMPARE(Count_Of(text, QStringLiteral("韵")), 3);
    // Across the rows or down the columns, the pattern's characters are all there.
    for (const QChar c : QStringLiteral("五言绝句仄起首句不入韵合律"))
        QVERIFY2(text.contains(c), qPrintable(text));
}

void Tst_Page_Meter::ctrl_g_shows_the_tones_the_copy_leaves_them_out_and_the_next_start_remembers()
{
    const QStringList lines{"[唐诗]", "<登鸛雀樓>", "(王之渙)", "白日依山盡，黃河入海流。", "欲窮千里目，更上一層樓。",
                            "\\"};
    Lib_Fixture fixture = Lib_Fixture::From_Lines(lines);
    QTemporaryDir dir;
    // Both starts use this one file, which is what carries the reader's choice from the first
    // window to the second.
    const QString file = dir.filePath(QStringLiteral("lyview.conf"));
    // The plain poem: neither the category nor the brackets of the record are in it, and no tones
    // or pattern line although they are on the page when it is copied.
    const QString copied = QStringLiteral("登鸛雀樓\n王之渙\n白日依山盡，黃河入海流。\n欲窮千里目，更上一層樓。");
    Scripted_Prompter prompter;
    {
        // The inner block is the first start. At its end the window is destroyed and then the
        // settings it points to, so the second pair below begins with nothing but the file.
        Viewer_Settings settings(file);
        Viewer_Window w(fixture.Dir(), prompter, &settings);
        QVERIFY(w.Load_Library());
        w.show();
        // Shortcuts work only in the active window, so the keys have to wait for it.
        QVERIFY(QTest::qWaitForWindowActive(&w));
        Click_Cover(w);
        QVERIFY(!Has_Marks(w.Page().m_Paragraphs));
        Press_Ctrl(&w, Qt::Key_G);
        // Polled, since the marks need not be on the page when the key press returns. Turning them
        // off, further down, is expected to take effect at once.
        QTRY_VERIFY(Has_Marks(w.Page().m_Paragraphs));
        QVERIFY(settings.Meter_Shown());
        Press_Ctrl(&w, Qt::Key_C);
        QCOMPARE(QGuiApplication::clipboard()->text(), copied);
    }
    Viewer_Settings settings(file);
    QVERIFY(settings.Meter_Shown());
    Viewer_Window w(fixture.Dir(), prompter, &settings);
    QVERIFY(w.Load_Library());
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    Click_Cover(w);
    // No key has been pressed in this window: the marks come from the remembered setting alone.
    QTRY_VERIFY(Has_Marks(w.Page().m_Paragraphs));
    // The page read from the library must match the one built straight from the record, pattern
    // line included.
    QCOMPARE(Marks_Of(w.Page()), Marks_Of(Marked_Page(Guanquelou)));
    Press_Ctrl(&w, Qt::Key_G);
    QVERIFY(!Has_Marks(w.Page().m_Paragraphs));
    QVERIFY(!settings.Meter_Shown());
    // The prompter is shared by both windows, so this covers the whole course of the test.
    QCOMPARE(prompter.m_Beeps, 0);
}

void Tst_Page_Meter::without_the_readings_the_item_is_greyed_and_says_why()
{
    Lib_Fixture fixture
        = Lib_Fixture::From_Lines({"[唐诗]", "<登鸛雀樓>", "(王之渙)", "白日依山盡，黃河入海流。", "\\"});
    QTemporaryDir dir;
    Scripted_Prompter prompter;
    Viewer_Window w(fixture.Dir(), prompter);
    // The directory is new and empty, so there is no file at this path and the readings cannot be
    // loaded. The path is set before the library is loaded and the poem opened.
    w.Read_Tones_From(dir.filePath(QStringLiteral("zyenpheng.dict.yaml")));
    QVERIFY(w.Load_Library());
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    Click_Cover(w);
    auto *page = Control<Page_View>(w, "rText1");
    // Filled in while the menu is open and used after that, so the action has to outlive the menu.
    QAction *meter = nullptr;
    Use_Context_Menu(page->viewport(), [&meter](QMenu &menu) {
        for (QAction *action : menu.actions()) {
            if (action->text() == u"格律")
                meter = action;
        }
    });
    QVERIFY(meter);
    // Polled, as the item need not be greyed yet at the moment the menu is read.
    QTRY_VERIFY(!meter->isEnabled());
    // The tip has to give both the name rime-data-zyenpheng and, below, the full path that was
    // tried.
    QVERIFY2(meter->toolTip().contains(QStringLiteral("rime-data-zyenpheng")), qPrintable(meter->toolTip()));
    QVERIFY2(meter->toolTip().contains(dir.filePath(QStringLiteral("zyenpheng.dict.yaml"))),
             qPrintable(meter->toolTip()));
    // Ctrl+G then does nothing.
    Press_Ctrl(&w, Qt::Key_G);
    QVERIFY(!page->Meter_Shown());
    QVERIFY(!Has_Marks(w.Page().m_Paragraphs));
}

QTEST_MAIN(Tst_Page_Meter)
#include "tst_page_meter.moc"
