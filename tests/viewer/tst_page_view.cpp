/*
 * Drives the page widget through real key, wheel and menu events, and compares what it shows,
 * copies, draws and prints with expected values. Each test starts with a record, which Stored_Page
 * lays out as a page and Shown_Page puts into a small window; the test then acts on that window
 * and reads the document, the clipboard, a grabbed picture or a PDF. A slot ending in _data fills
 * the table whose columns the slot of the same name fetches, once for each row. Tests that send
 * keys wait for the window to be active first. The print test reads its PDF through pdftotext and
 * pdfinfo, so both must be on the path.
 */
#include "key_driving.h"
#include "page_view.h"
#include "pdf_text_layer.h"
#include "verse_breaks.h"
#include "vertical_page.h"

#include <QAbstractTextDocumentLayout>
#include <QClipboard>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

// QTest::addColumn needs the record known to the meta-type system, and the macro has to stand at
// global scope, before the first column of this type.
Q_DECLARE_METATYPE(Poem_Record)

namespace {

// Only the note varies between tests. A poem without a note is given as a list holding one empty
// string, which still makes a paragraph on the page, as the expected text of the 全选 row shows.
Poem_Record Poem(const QStringList &note)
{
    Poem_Record r;
    r.m_Title = QStringLiteral("静夜思");
    r.m_Author = QStringLiteral("李白");
    r.m_Body_Lines = QStringList{"床前明月光，疑是地上霜。", "举头望明月，低头思故乡。"};
    r.m_Note_Lines = note;
    return r;
}

// A page of the record as stored, without OpenCC.
Poem_Page Stored_Page(const Poem_Record &poem)
{
    // Built on the first call and shared by the later ones, as a stored page needs nothing from it
    // that depends on the poem.
    static const Script_Converter no_converter(QStringLiteral("/nonexistent"));
    return Page_Of(poem, Page_Script::Stored, no_converter);
}

// A page in a window of its own, showing a poem with a note.
struct Shown_Page
{
    // The default note has two lines, and every_part_scales counts on that when it expects eight
    // blocks.
    explicit Shown_Page(const Poem_Record &poem = Poem({"又题：夜思", "床：井栏。"}))
    {
        m_Window.resize(400, 300);
        // The page ends at x = 367 in a window 400 wide. The strip left on the right is where
        // focus_mark puts its second widget, at x = 380.
        m_Page->setGeometry(10, 10, 357, 215);
        m_Window.show();
        m_Page->Show_Page(Stored_Page(poem));
    }

    // Has to be declared before m_Page: members are initialised in the order of declaration, and
    // the page takes this window as its parent. As the parent it also deletes the page, so nothing
    // else may.
    QWidget m_Window;
    Page_View *m_Page = new Page_View(&m_Window);
};

// Steps the zoom as the reader does: "in", "out", "reset" by keys,
// "wheel up" or "wheel down" one notch with Ctrl held, or "wheel 60" for a
// touchpad's part of a notch.
void Zoom_Step(Page_View *page, const QString &step)
{
    if (step == u"in")
        QTest::keyClick(page, Qt::Key_Equal, Qt::ControlModifier);
    else if (step == u"plus")
        QTest::keyClick(page, Qt::Key_Plus, Qt::ControlModifier);
    else if (step == u"out")
        QTest::keyClick(page, Qt::Key_Minus, Qt::ControlModifier);
    else if (step == u"reset")
        QTest::keyClick(page, Qt::Key_0, Qt::ControlModifier);
    else {
        // Wheel angles come in eighths of a degree, 120 to a usual notch. For any other wheel step
        // the number after the space is the angle, so "wheel 60" gives 60. A misspelt step has no
        // number there and gives 0, a wheel event that turns nothing.
        const int delta = step == u"wheel up" ? 120 : step == u"wheel down" ? -120 : step.section(u' ', 1).toInt();
        const QPointF at(page->viewport()->rect().center());
        // The event goes to the viewport, where a scroll area gets its wheel events, and carries
        // only an angle, no pixel distance. It is sent, not posted, so it has been handled when
        // Zoom_Step returns and the next step builds on its result.
        QWheelEvent wheel(at, page->viewport()->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::ControlModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(page->viewport(), &wheel);
    }
}

// What every_part_scales compares for a paragraph before and after zooming: the height should
// change by the zoom's ratio, the other two not at all.
struct Block_Look
{
    qreal m_Height;
    Qt::Alignment m_Alignment;
    QColor m_Colour;
};

QList<Block_Look> Looks(QTextDocument *document)
{
    QList<Block_Look> looks;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        // A blank paragraph has no fragments, so its colour stays invalid, and two invalid colours
        // compare equal. In a paragraph of several fragments the last one's colour counts.
        QColor colour;
        for (auto it = block.begin(); !it.atEnd(); ++it)
            colour = it.fragment().charFormat().foreground().color();
        // The height comes from the layout and so covers all rows of a wrapped paragraph. That is
        // why a test that compares heights must keep lines from wrapping. The mask drops the
        // vertical alignment flags.
        looks.append({document->documentLayout()->blockBoundingRect(block).height(),
                      block.blockFormat().alignment() & Qt::AlignHorizontal_Mask, colour});
    }
    return looks;
}

// With -layout the tool keeps a line's place across the sheet as leading spaces, from which the
// print test reads indents; "-" sends the text to standard output. If the tool can't be started
// the result is empty, and the comparison with the expected texts fails.
QString Pdf_Text(const QString &pdf)
{
    QProcess run;
    run.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    run.waitForFinished();
    return QString::fromUtf8(run.readAllStandardOutput());
}

// One field of what pdfinfo tells of the file.
QString Pdf_Info(const QString &pdf, const char *field)
{
    QProcess run;
    run.start(QStringLiteral("pdfinfo"), {pdf});
    run.waitForFinished();
    // The colon is part of the prefix, so a field whose name merely begins the same way doesn't
    // match. A line "Pages:   1" gives "1"; a missing field or a failed run gives a null string.
    const QString name = QString::fromLatin1(field) + u':';
    for (const QString &line : QString::fromUtf8(run.readAllStandardOutput()).split(u'\n')) {
        if (line.startsWith(name))
            return line.mid(name.size()).trimmed();
    }
    return QString();
}

// The sheet and the boxes of its words, in points from its top left.
struct Pdf_Layout
{
    // Stays invalid when the output has no page element.
    QSizeF m_Sheet;
    QList<QRectF> m_Words;
};

// Takes the sheet's size from the first page element but the words of all pages, so the boxes make
// sense together only for a PDF of one page. The print test checks the page count before it calls
// this.
Pdf_Layout Pdf_Boxes(const QString &pdf)
{
    QProcess run;
    run.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    run.waitForFinished();
    const QString html = QString::fromUtf8(run.readAllStandardOutput());
    Pdf_Layout layout;
    static const QRegularExpression page(QStringLiteral("<page width=\"([\\d.]+)\" height=\"([\\d.]+)\""));
    const QRegularExpressionMatch sheet = page.match(html);
    if (sheet.hasMatch())
        layout.m_Sheet = QSizeF(sheet.captured(1).toDouble(), sheet.captured(2).toDouble());
    static const QRegularExpression word(
        QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\""));
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // The tool gives two corners, not a corner and a size: xMin 100, yMin 50, xMax 160, yMax
        // 74 becomes a box 60 wide and 24 high.
        layout.m_Words.append(QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                                     QPointF(m.captured(3).toDouble(), m.captured(4).toDouble())));
    }
    return layout;
}

} // namespace

Q_DECLARE_METATYPE(Page_Direction)

class Tst_Page_View : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test finds the tests by their slot names and runs them in this order, calling the slot
    // with _data added first. Renaming one of a pair without the other leaves the test without its
    // rows.
    void zoom_steps_data();
    void zoom_steps();
    void every_part_scales_data();
    void every_part_scales();
    void verses_never_split_data();
    void verses_never_split();
    void copying_data();
    void copying();
    void context_menu_data();
    void context_menu();
    void printing_to_a_pdf_file_data();
    void printing_to_a_pdf_file();
    void mending_the_text_layer_data();
    void mending_the_text_layer();
    void focus_mark_data();
    void focus_mark();
    void turning_to_the_columns_and_back_data();
    void turning_to_the_columns_and_back();
};

void Tst_Page_View::zoom_steps_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<int>("percent");

    QTest::newRow("the page starts at its designed size") << QStringList() << 100;
    QTest::newRow("Ctrl+= enlarges one step") << QStringList{"in"} << 110;
    QTest::newRow("Ctrl++ enlarges one step") << QStringList{"plus"} << 110;
    QTest::newRow("Ctrl+- shrinks one step") << QStringList{"out"} << 90;
    QTest::newRow("a Ctrl+wheel notch up enlarges") << QStringList{"wheel up"} << 110;
    QTest::newRow("a Ctrl+wheel notch down shrinks") << QStringList{"wheel down"} << 90;
    // The steps run along a ladder of set sizes and don't add a fixed amount: one step up is 110,
    // two are 125 and four are 175.
    QTest::newRow("four notches up keep growing") << QStringList{"wheel up", "wheel up", "wheel up", "wheel up"} << 175;
    // Touchpads send a notch in parts. The page has to add them up between events, 60 + 60 = 120,
    // and act only when a whole notch is reached; the next row checks that the first half alone
    // changes nothing.
    QTest::newRow("two half notches make one") << QStringList{"wheel 60", "wheel 60"} << 110;
    QTest::newRow("half a notch does nothing yet") << QStringList{"wheel 60"} << 100;
    QTest::newRow("enlarging stops at 300%") << QStringList(9, "in") << 300;
    // Seven steps reach the floor, and the nine steps out in every_part_scales_data end at the
    // same 50%, so steps past the limit change nothing.
    QTest::newRow("shrinking stops at 50%") << QStringList(7, "out") << 50;
    // Steps pressed at the limit must not be saved up: the first one back takes effect at once.
    QTest::newRow("from the limit one step back") << QStringList(9, "in") + QStringList{"out"} << 250;
    QTest::newRow("Ctrl+0 goes back to the designed size") << QStringList{"in", "in", "reset"} << 100;
    QTest::newRow("Ctrl+0 after shrinking") << QStringList{"out", "reset"} << 100;
}

void Tst_Page_View::zoom_steps()
{
    QFETCH(QStringList, steps);
    QFETCH(int, percent);

    Shown_Page shown;
    // Keys sent before the window is active can miss shortcuts, which Qt matches against the
    // active window.
    QVERIFY(QTest::qWaitForWindowActive(&shown.m_Window));
    shown.m_Page->setFocus();
    for (const QString &step : steps)
        Zoom_Step(shown.m_Page, step);
    QCOMPARE(shown.m_Page->Zoom().Percent(), percent);
    // The zoom must reach the document's font, not just the number the page reports. The designed
    // size is 12 points, so 110% gives 13.2 and 175% gives 21.
    QCOMPARE(shown.m_Page->document()->defaultFont().pointSizeF(), 12.0 * percent / 100);
}

void Tst_Page_View::every_part_scales_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<qreal>("ratio");

    QTest::newRow("two steps up: 125%") << QStringList{"in", "in"} << 1.25;
    QTest::newRow("to the largest: 300%") << QStringList(9, "in") << 3.0;
    QTest::newRow("to the smallest: 50%") << QStringList(9, "out") << 0.5;
}

// Title, author, the blank lines, the poem and the note all grow or shrink
// with the zoom, and keep their colour and alignment.
void Tst_Page_View::every_part_scales()
{
    QFETCH(QStringList, steps);
    QFETCH(qreal, ratio);

    Shown_Page shown;
    // Wide enough that no line wraps at the largest size.
    shown.m_Window.resize(1100, 300);
    shown.m_Page->resize(1000, 215);
    QVERIFY(QTest::qWaitForWindowActive(&shown.m_Window));
    const QList<Block_Look> before = Looks(shown.m_Page->document());
    for (const QString &step : steps)
        Zoom_Step(shown.m_Page, step);
    const QList<Block_Look> after = Looks(shown.m_Page->document());

    QCOMPARE(after.size(), before.size());
    // Title, author, a blank line, two lines of verse, another blank line and two lines of note.
    QCOMPARE(after.size(), 8);
    for (int i = 0; i < after.size(); ++i) {
        QCOMPARE(after[i].m_Alignment, before[i].m_Alignment);
        QCOMPARE(after[i].m_Colour, before[i].m_Colour);
        const qreal grown = after[i].m_Height / before[i].m_Height;
        // Line heights don't follow the point size exactly, so each block may be off by 15% of the
        // ratio: for 3.0 anything between 2.55 and 3.45 passes, for 0.5 between 0.425 and 0.575.
        QVERIFY2(qAbs(grown - ratio) < 0.15 * ratio,
                 qPrintable(QStringLiteral("block %1 grew %2 times, not %3").arg(i).arg(grown).arg(ratio)));
    }
}

void Tst_Page_View::verses_never_split_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("zoom_steps");

    // Three widths by three zooms make nine rows. 357 is the width Shown_Page gives the page
    // anyway.
    for (int width : {357, 260, 180}) {
        for (int steps : {0, 3, 6})
            QTest::addRow("%d px wide, %d steps larger", width, steps) << width << steps;
    }
}

// A stored line longer than the page breaks after the last verse that
// fits, never inside a verse, at every width and zoom; copying a selection
// gives the stored lines as they are.
void Tst_Page_View::verses_never_split()
{
    QFETCH(int, width);
    QFETCH(int, zoom_steps);

    Poem_Record poem;
    poem.m_Title = QStringLiteral("长恨歌");
    poem.m_Author = QStringLiteral("白居易");
    // Four verses of eight characters with their punctuation, 32 in all. The short line has two of
    // six. The traces below count in these.
    const QString long_line = QStringLiteral("汉皇重色思倾国，御宇多年求不得。杨家有女初长成，养在深闺人未识。");
    const QString short_line = QStringLiteral("遥怜小儿女，未解忆长安。");
    poem.m_Body_Lines = QStringList{long_line, short_line};
    Shown_Page shown(poem);
    shown.m_Page->resize(width, 215);
    for (int i = 0; i < zoom_steps; ++i)
        shown.m_Page->Zoom_In();
    QVERIFY(QTest::qWaitForWindowExposed(&shown.m_Window));

    QTextDocument *document = shown.m_Page->document();
    // Measured for the viewport, so that the widths are those of the device the rows are laid out
    // on. It must be taken after the zooming, which changes the default font.
    const QFontMetricsF metrics(document->defaultFont(), shown.m_Page->viewport());
    // The document keeps its margin on both sides, so text has that much less than the viewport.
    const qreal row_width = shown.m_Page->viewport()->width() - 2 * document->documentMargin();
    for (const QString &line : {long_line, short_line}) {
        QTextBlock block = document->begin();
        // The page puts its breaks into a paragraph as line separators, so a paragraph equals its
        // stored line only once they are taken out. If none matches, the loop ends on an invalid
        // block and the next check names the missing line.
        while (block.isValid() && QString(block.text()).remove(QChar(QChar::LineSeparator)) != line)
            block = block.next();
        QVERIFY2(block.isValid(), qPrintable(line));
        // The rows as the page shows them.
        QStringList rows;
        const QTextLayout *layout = block.layout();
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine row = layout->lineAt(i);
            rows << block.text().mid(row.textStart(), row.textLength()).remove(QChar(QChar::LineSeparator));
        }
        // Nothing lost, added or moved by breaking. The index arithmetic below relies on this,
        // since it uses lengths of rows as places in the stored line.
        QCOMPARE(rows.join(QString()), line);
        const QString shown_rows = rows.join(u'/');
        qsizetype at = 0;
        for (int i = 0; i < rows.size(); ++i) {
            // Half a pixel is allowed for rounding between the layout's measure and this one.
            QVERIFY2(metrics.horizontalAdvance(rows[i]) <= row_width + 0.5, qPrintable(shown_rows));
            // Now the number of characters shown up to the end of this row, so the break lies
            // between line[at - 1] and line[at].
            at += rows[i].size();
            if (i + 1 == rows.size())
                break;
            // The verse the break falls after, or inside.
            qsizetype verse_start = at - 1;
            // Walks back to just after the previous verse's end, while the loop below walks on to
            // this verse's end. In the long line a break after 8 characters gives 0 and 8, a whole
            // verse; a break after 4 also gives 0 and 8, so it falls inside.
            while (verse_start > 0 && !Ends_Verse(line[verse_start - 1]))
                --verse_start;
            qsizetype verse_end = at;
            while (verse_end < line.size() && !Ends_Verse(line[verse_end - 1]))
                ++verse_end;
            if (Ends_Verse(rows[i].back())) {
                // The last verse that fits: the next would not have.
                qsizetype next_end = at + 1;
                // Looks for the end of the verse after the break: with at = 8 it starts at 9 and
                // stops at 16. The row with those 8 characters added must be too wide, otherwise
                // the page broke too early.
                while (next_end < line.size() && !Ends_Verse(line[next_end - 1]))
                    ++next_end;
                QVERIFY2(metrics.horizontalAdvance(rows[i] + line.mid(at, next_end - at)) > row_width,
                         qPrintable(shown_rows));
            } else {
                // Only a verse longer than a row is broken inside, in even pieces.
                const QString verse = line.mid(verse_start, verse_end - verse_start);
                QVERIFY2(metrics.horizontalAdvance(verse) > row_width, qPrintable(shown_rows));
                // The next row is cut to what is left of this verse, as other text may follow it
                // there. Eight characters broken 3, 3, 2 pass, 3 against 3 and then 3 against 2,
                // but 7 and 1 fail. This row is counted whole, so an earlier verse sharing it
                // would be counted too.
                QVERIFY2(qAbs(rows[i].size() - rows[i + 1].left(verse_end - at).size()) <= 1, qPrintable(shown_rows));
            }
        }
    }

    // The whole page selected and copied holds the stored lines.
    shown.m_Page->selectAll();
    shown.m_Page->copy();
    // The separators that make the rows must not get into the copy: the long line has to come out
    // unbroken, with a newline only where the stored line ends.
    QVERIFY2(QGuiApplication::clipboard()->text().contains(long_line + u'\n' + short_line),
             qPrintable(QGuiApplication::clipboard()->text()));
}

void Tst_Page_View::copying_data()
{
    QTest::addColumn<QStringList>("note");
    // Words parted by spaces, done in turn: "select" marks the author's line, "menu" picks the
    // entry named by the next word or 复制全诗 if none is named, and any other word presses Ctrl+C.
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("clipboard");

    const QString with_note = QStringLiteral("静夜思\n李白\n床前明月光，疑是地上霜。\n举头望明月，低头思故乡。\n"
                                             "又题：夜思\n床：井栏。");
    const QString without_note = QStringLiteral("静夜思\n李白\n床前明月光，疑是地上霜。\n举头望明月，低头思故乡。");
    QTest::newRow("复制全诗 copies title, author, the lines and the note")
        << QStringList{"又题：夜思", "床：井栏。"} << "menu" << with_note;
    QTest::newRow("复制全诗 of a poem without a note ends with its last line")
        << QStringList{QString()} << "menu" << without_note;
    QTest::newRow("Ctrl+C without a selection copies the whole poem")
        << QStringList{"又题：夜思", "床：井栏。"} << "Ctrl+C" << with_note;
    QTest::newRow("Ctrl+C without a selection, no note") << QStringList{QString()} << "Ctrl+C" << without_note;
    QTest::newRow("Ctrl+C copies the selection") << QStringList{QString()} << "select Ctrl+C"
                                                 << "李白";
    QTest::newRow("复制 copies the selection") << QStringList{QString()} << "select menu 复制"
                                               << "李白";
    // A real selection is copied as the page is laid out, with the blank paragraphs that copying
    // the whole poem leaves out. The two newlines at the end come from the blank paragraph before
    // the note and the empty note itself.
    QTest::newRow("全选 then Ctrl+C copies the page as it shows")
        << QStringList{QString()} << "menu 全选 Ctrl+C"
        << QStringLiteral("静夜思\n李白\n\n床前明月光，疑是地上霜。\n举头望明月，低头思故乡。\n\n");
}

void Tst_Page_View::copying()
{
    QFETCH(QStringList, note);
    QFETCH(QString, way);
    QFETCH(QString, clipboard);

    Shown_Page shown(Poem(note));
    QVERIFY(QTest::qWaitForWindowActive(&shown.m_Window));
    shown.m_Page->setFocus();
    // Replaces what the previous row left, so that a copy that does nothing fails instead of
    // passing on old text.
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    QStringList steps = way.split(u' ');
    for (int i = 0; i < steps.size(); ++i) {
        if (steps[i] == u"select") {
            // The author's line.
            QTextCursor cursor(shown.m_Page->document()->findBlockByNumber(1));
            // Stops before the paragraph's end, so the selection is 李白 without a newline. The
            // cursor is a separate object, and the page has no selection until it is set on it
            // below.
            cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
            shown.m_Page->setTextCursor(cursor);
        } else if (steps[i] == u"menu") {
            // Looks one word ahead: in "menu 全选 Ctrl+C" the next word is an entry, and the ++i
            // below uses it up so the loop goes on with Ctrl+C. A following Ctrl+C or the end of
            // the list means that no entry is named.
            const bool named = i + 1 < steps.size() && !steps[i + 1].startsWith(u"Ctrl");
            Context_Menu_Texts(shown.m_Page->viewport(), named ? steps[++i] : QStringLiteral("复制全诗"));
        } else {
            QTest::keyClick(shown.m_Page, Qt::Key_C, Qt::ControlModifier);
        }
    }
    QCOMPARE(QGuiApplication::clipboard()->text(), clipboard);
}

void Tst_Page_View::context_menu_data()
{
    QTest::addColumn<Page_Direction>("direction");
    QTest::addColumn<QString>("turn");

    QTest::newRow("a horizontal page offers 竖排") << Page_Direction::Horizontal << "竖排";
    QTest::newRow("the columns of a vertical page offer 横排") << Page_Direction::Vertical << "横排";
}

void Tst_Page_View::context_menu()
{
    QFETCH(Page_Direction, direction);
    QFETCH(QString, turn);

    Shown_Page shown;
    shown.m_Page->Set_Direction(direction);
    // The columns have a viewport of their own, so on a vertical page the click has to go there
    // and not to the page's viewport.
    QVERIFY(QTest::qWaitForWindowActive(&shown.m_Window));
    // A right click on the columns opens the page's own menu.
    QWidget *area
        = direction == Page_Direction::Vertical ? shown.m_Page->Columns().viewport() : shown.m_Page->viewport();
    QCOMPARE(Context_Menu_Texts(area),
             (QStringList{"复制", "复制全诗", "全选", "-", "字形", turn, "格律", "随机一首", "-", "打印…"}));
}

void Tst_Page_View::printing_to_a_pdf_file_data()
{
    QTest::addColumn<Poem_Record>("poem");
    QTest::addColumn<int>("zoom_steps");
    QTest::addColumn<QStringList>("texts");

    const Poem_Record jing = Poem({"又题：夜思", "床：井栏。"});
    // In the order of the sheet, without the blank paragraphs, which the test drops from the PDF's
    // text as well.
    const QStringList jing_texts{"静夜思",     "李白",      "床前明月光，疑是地上霜。", "举头望明月，低头思故乡。",
                                 "又题：夜思", "床：井栏。"};
    QTest::newRow("a poem with a note") << jing << 0 << jing_texts;
    QTest::newRow("zoomed in, the sheet is the same") << jing << 3 << jing_texts;
    // Characters such as 白 and 黄 look the same as their radicals, which have code points of their
    // own. A PDF that names the glyph by the radical looks right on paper but reads back as
    // another character, and the comparison of texts fails.
    Poem_Record deng;
    deng.m_Title = QStringLiteral("登鹳雀楼");
    deng.m_Author = QStringLiteral("王之涣");
    deng.m_Body_Lines = QStringList{"白日依山尽，黄河入海流。", "欲穷千里目，更上一层楼。"};
    QTest::newRow("白日依山尽: the characters whose glyphs Kangxi radicals share")
        << deng << 0 << QStringList{"登鹳雀楼", "王之涣", "白日依山尽，黄河入海流。", "欲穷千里目，更上一层楼。"};
}

// The sheet holds the poem alone, in its own characters (a search in the
// PDF finds them), centred within wide margins in large type; the PDF is
// named after the poem.
void Tst_Page_View::printing_to_a_pdf_file()
{
    QFETCH(Poem_Record, poem);
    QFETCH(int, zoom_steps);
    QFETCH(QStringList, texts);

    Shown_Page shown(poem);
    for (int i = 0; i < zoom_steps; ++i)
        shown.m_Page->Zoom_In();
    // Removes itself and the PDF when the test returns, also when a check fails halfway.
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("page.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    shown.m_Page->Print_To(printer);

    QCOMPARE(Pdf_Info(pdf, "Pages"), QStringLiteral("1"));
    QCOMPARE(Pdf_Info(pdf, "Title"), poem.m_Title + u'（' + poem.m_Author + u'）');
    const QStringList lines = Pdf_Text(pdf).split(u'\n', Qt::SkipEmptyParts);
    QStringList shown_texts;
    for (const QString &line : lines) {
        // pdftotext ends a page with a form feed, which isn't an empty part for split but is
        // trimmed away as white space here.
        if (!line.trimmed().isEmpty())
            shown_texts << line.trimmed();
    }
    QCOMPARE(shown_texts, texts);
    // Only the poem with a note has more than four texts, and lines[4] is its first note line.
    // Untrimmed lines are used, so the place of a character counts the spaces before it.
    if (texts.size() > 4) {
        // Centred lines start further in than the note's left-aligned ones.
        const int title_indent = int(lines[0].indexOf(u"静"));
        const int note_indent = int(lines[4].indexOf(u"又"));
        QVERIFY2(title_indent > note_indent + 2, qPrintable(lines.join(u'\n')));
    }

    const Pdf_Layout layout = Pdf_Boxes(pdf);
    QVERIFY(!layout.m_Words.isEmpty());
    QRectF block;
    qreal tallest = 0;
    for (const QRectF &word : layout.m_Words) {
        // Joining a null rectangle with a word gives the word, so the first box starts the block
        // and the others widen it.
        block |= word;
        tallest = qMax(tallest, word.height());
    }
    // 25 millimetres in points, about 70.9. With the point allowed below, a side passes from about
    // 69.9.
    const qreal margin = 25 / 25.4 * 72;
    const qreal left = block.left(), right = layout.m_Sheet.width() - block.right();
    const qreal top = block.top(), bottom = layout.m_Sheet.height() - block.bottom();
    const QString where = QStringLiteral("block %1,%2 %3x%4 on %5x%6")
                              .arg(block.x())
                              .arg(block.y())
                              .arg(block.width())
                              .arg(block.height())
                              .arg(layout.m_Sheet.width())
                              .arg(layout.m_Sheet.height());
    QVERIFY2(left >= margin - 1 && right >= margin - 1 && top >= margin - 1 && bottom >= margin - 1, qPrintable(where));
    // On an A4 sheet, 595 by 842 points, the sides may differ by about 30 points, and top and
    // bottom by about 42.
    QVERIFY2(qAbs(left - right) < 0.05 * layout.m_Sheet.width(), qPrintable(where));
    QVERIFY2(qAbs(top - bottom) < 0.05 * layout.m_Sheet.height(), qPrintable(where));
    // Type of about 20 points and more, not the screen's 12.
    QVERIFY2(tallest > 20, qPrintable(QString::number(tallest)));
    // Small type centred on the sheet would pass the margin checks; this asks for a block about
    // 238 points wide on A4.
    QVERIFY2(block.width() > 0.4 * layout.m_Sheet.width(), qPrintable(where));
}

// The mend changes only the radicals' names within the ToUnicode maps, so
// the offsets the file keeps stay right, and leaves a run of consecutive
// names alone.
void Tst_Page_View::mending_the_text_layer_data()
{
    QTest::addColumn<QByteArray>("map");
    QTest::addColumn<QByteArray>("mended");

    QTest::newRow("one glyph named by its radical")
        << QByteArray("<0003> <0003> <2F69>\n") << QByteArray("<0003> <0003> <767D>\n");
    // In a list each glyph has a name of its own, so they can be changed one by one. 5E8A is an
    // ordinary character with no entry among the names, and stays between two that change.
    QTest::newRow("a list of names") << QByteArray("<0001> <0003> [<2F49> <5E8A> <2F1C> ]\n")
                                     << QByteArray("<0001> <0003> [<6708> <5E8A> <53C8> ]\n");
    // One name serves the eleven glyphs 0010 to 001A, which count up from it, here to 2F0A. A new
    // start would rename all of them.
    QTest::newRow("a run of consecutive names stays")
        << QByteArray("<0010> <001A> <2F00>\n") << QByteArray("<0010> <001A> <2F00>\n");
    QTest::newRow("a radical of the supplement")
        << QByteArray("<0004> <0004> <2EE9>\n") << QByteArray("<0004> <0004> <9EC4>\n");
    // 2E81 has no entry in the hash the test passes, and a name without one is kept.
    QTest::newRow("a radical printed as itself stays")
        << QByteArray("<0004> <0004> <2E81>\n") << QByteArray("<0004> <0004> <2E81>\n");
}

void Tst_Page_View::mending_the_text_layer()
{
    QFETCH(QByteArray, map);
    QFETCH(QByteArray, mended);
    const QByteArray head("%PDF-1.4\n<< /Length 99 >>\nstream\n2 beginbfrange\n<0000> <0000> <0000>\n");
    // The last line looks like an entry of the map but comes after endstream, so it must come back
    // unchanged although its 2F69 is in the hash.
    const QByteArray tail("endbfrange\nendcmap\nendstream\n<0005> <0005> <2F69>\n");
    // 白, 月, 又 and 黄, drawn with the glyphs of their radicals.
    const QHash<char16_t, char16_t> names{{0x2F69, 0x767D}, {0x2F49, 0x6708}, {0x2F1C, 0x53C8}, {0x2EE9, 0x9EC4}};
    // A name is replaced by another of four hex digits, so the length stays the same. Comparing
    // the whole output also catches a change outside the map.
    const QByteArray out = Mended_Pdf(head + map + tail, names);
    QCOMPARE(out, head + mended + tail);
}

void Tst_Page_View::focus_mark_data()
{
    QTest::addColumn<Page_Direction>("direction");

    QTest::newRow("around the rows of a horizontal page") << Page_Direction::Horizontal;
    QTest::newRow("around the columns of a vertical page") << Page_Direction::Vertical;
}

void Tst_Page_View::focus_mark()
{
    QFETCH(Page_Direction, direction);

    Shown_Page shown;
    shown.m_Page->Set_Direction(direction);
    // Takes the focus away from the page. It must be declared after shown: locals are destroyed in
    // reverse order, so it leaves its parent before the window could try to delete it.
    QWidget other(&shown.m_Window);
    other.setFocusPolicy(Qt::StrongFocus);
    other.setGeometry(380, 10, 10, 10);
    QVERIFY(QTest::qWaitForWindowActive(&shown.m_Window));
    // A child added to a window already on screen stays hidden until it is shown, and a hidden
    // widget doesn't take the focus.
    other.show();
    other.setFocus();
    // grab draws the page and its children at once, so the columns are in the picture too and no
    // repaint has to be awaited.
    const QImage unfocused = shown.m_Page->grab().toImage();
    shown.m_Page->setFocus();
    const QImage focused = shown.m_Page->grab().toImage();
    other.setFocus();
    const QImage again = shown.m_Page->grab().toImage();

    QCOMPARE(focused.size(), unfocused.size());
    const QColor mark = shown.m_Page->palette().color(QPalette::Highlight);
    // Points on all four sides, some on the outermost pixel and some on the second, so the frame
    // must be two pixels thick. On a page of 357 by 215 they are (0, 0), (1, 100), (356, 50) and
    // (200, 213).
    for (const QPoint &edge :
         {QPoint(0, 0), QPoint(1, 100), QPoint(focused.width() - 1, 50), QPoint(200, focused.height() - 2)}) {
        QCOMPARE(focused.pixelColor(edge), mark);
        QVERIFY(unfocused.pixelColor(edge) != mark);
    }
    // Inside the frame the page is unchanged, and it all goes again with the focus.
    const QRect inside = focused.rect().adjusted(2, 2, -2, -2);
    QCOMPARE(focused.copy(inside), unfocused.copy(inside));
    QCOMPARE(again, unfocused);
}

void Tst_Page_View::turning_to_the_columns_and_back_data()
{
    // The second column counts note lines added to the one short line each poem has.
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("note_lines");
    QTest::addColumn<bool>("read_to_the_end");

    QTest::newRow("a short poem comes back whole") << 2 << 0 << false;
    QTest::newRow("a long poem comes back at its top") << 300 << 0 << false;
    QTest::newRow("a long poem read to its end comes back at its end") << 300 << 0 << true;
    QTest::newRow("a poem with a long note read to its end comes back at its end") << 160 << 40 << true;
}

// The rows beneath the columns keep the page's text for what reads it, and
// come back laid out as before, where the reader left them.
void Tst_Page_View::turning_to_the_columns_and_back()
{
    QFETCH(int, lines);
    QFETCH(int, note_lines);
    QFETCH(bool, read_to_the_end);

    Poem_Record poem = Poem({"床：井栏。"});
    poem.m_Body_Lines.clear();
    // The number makes each line different, so a lost or swapped line shows in the comparison of
    // texts.
    for (int i = 0; i < lines; ++i)
        poem.m_Body_Lines.append(QStringLiteral("王戎简要，裴楷清通。%1").arg(i));
    // Note lines longer than a row, which the rows break between their verses.
    for (int i = 0; i < note_lines; ++i)
        poem.m_Note_Lines.append(QStringLiteral(
            "此外還有原來擬編入《補全唐詩》卷二、卷三的部份已輯錄的遺稿，其中有「殘詩集」、「單篇」詩。"));
    Shown_Page shown(poem);
    Page_View *page = shown.m_Page;
    // Size, place and text are all taken before the first turn, as the state the page must return
    // to.
    const QSizeF laid_out = page->document()->documentLayout()->documentSize();
    QScrollBar *bar = page->verticalScrollBar();
    // With rows of unlike heights in the long note, a place at the end shows whether the rows are
    // fully laid out again before the bar is set: too short a document would cut the value down.
    if (read_to_the_end)
        bar->setValue(bar->maximum());
    const int place = bar->value();
    const QString text = page->toPlainText();

    // Unbroken beneath the columns: the paragraphs as they are.
    page->Set_Direction(Page_Direction::Vertical);
    // toPlainText gives the breaks within a paragraph as newlines, so with the long note the text
    // taken above has more lines than the page has paragraphs. Under the columns the two must
    // agree, and after turning back the breaks must be where they were.
    QStringList paragraphs;
    for (const Page_Paragraph &paragraph : page->Page().m_Paragraphs)
        paragraphs.append(paragraph.m_Text);
    QCOMPARE(page->toPlainText(), paragraphs.join(u'\n'));
    page->Set_Direction(Page_Direction::Horizontal);
    QCOMPARE(page->toPlainText(), text);
    // Taking the breaks out and putting them in again lays the document out anew, which can move
    // the bar, so the place has to be brought back.
    QCOMPARE(bar->value(), place);
    QCOMPARE(page->document()->documentLayout()->documentSize(), laid_out);
}

// Widgets need the QApplication this main function creates. The moc output is included below it
// because the class with Q_OBJECT is defined in a source file and not in a header.
QTEST_MAIN(Tst_Page_View)
#include "tst_page_view.moc"
