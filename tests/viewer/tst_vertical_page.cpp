/*
 * Checks the page whose text runs in columns from right to left, from the bare layout up to the
 * window, the clipboard and the printed PDF. Poem builds a record and Stored_Page makes a page of
 * it, which goes either straight to Lay_Out_Columns or into the window of a Vertical_Shown.
 * Columns_Of writes a layout as strings that the tables can state, while Ink_In and Near judge
 * what was drawn. The window has to be exposed before its pixels are grabbed. Several tests rely
 * on the order of the cells: three for the title, two for the author, then the poem.
 */
#include "key_driving.h"
#include "page_paragraphs.h"
#include "page_view.h"
#include "vertical_forms.h"
#include "vertical_layout.h"
#include "vertical_page.h"

#include <QClipboard>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

namespace {

// Title and author are fixed, so the poem's first character is cell 5 in each layout made from
// here. A test that wants no visible note passes one empty line, which still takes a column of its
// own.
Poem_Record Poem(const QStringList &body, const QStringList &note = {"又题：夜思", "床：井栏。"})
{
    Poem_Record r;
    r.m_Title = QStringLiteral("静夜思");
    r.m_Author = QStringLiteral("李白");
    r.m_Body_Lines = body;
    r.m_Note_Lines = note;
    return r;
}

const QStringList Quiet_Night{"床前明月光，疑是地上霜。", "举头望明月，低头思故乡。"};

// A long poem: more columns than the page is wide.
QStringList Long_Body()
{
    // Thirty lines of 16 characters each; the lines are alike, so tests on this body tell columns
    // apart by their number and not by their text.
    QStringList body;
    for (int i = 0; i < 30; ++i)
        body << QStringLiteral("汉皇重色思倾国，御宇多年求不得。");
    return body;
}

// Each column as its characters from the top, a "·" for each row left
// empty above them.
QStringList Columns_Of(const Column_Layout &layout)
{
    // Starts with an empty string for each column, so a column without cells, such as the one
    // between author and poem, shows up as "".
    QStringList columns(layout.m_Columns);
    for (const Column_Cell &cell : layout.m_Cells) {
        QString &column = columns[cell.m_Column];
        // Pads up to the cell's row. A hole in the middle of a column would be filled with dots as
        // well and so make a comparison fail. Size counts UTF-16 units, so the rows come out right
        // for characters of one unit, as the tables that use this have.
        while (column.size() < cell.m_Row)
            column += u'·';
        // Taken from the text and not from m_Shown, so the tables are written with the ordinary
        // marks, not their vertical forms.
        column += layout.m_Text.mid(cell.m_At, cell.m_Length);
    }
    return columns;
}

// A page of the record as stored, without OpenCC.
Poem_Page Stored_Page(const Poem_Record &poem)
{
    // Built at the first call and shared by the later ones.
    static const Script_Converter no_converter(QStringLiteral("/nonexistent"));
    return Page_Of(poem, Page_Script::Stored, no_converter);
}

// A page in a window of its own, turned to columns.
struct Vertical_Shown
{
    explicit Vertical_Shown(const Poem_Record &poem = Poem(Quiet_Night),
                            Page_Direction direction = Page_Direction::Vertical)
    {
        // The sizes are fixed because the tests' expected columns depend on them: at 100% the page
        // holds 12 rows, just enough for a line of the short poem.
        m_Window.resize(400, 300);
        m_Page->setGeometry(10, 10, 357, 215);
        // The direction is set before the window shows and before the poem arrives, so the page is
        // in its final direction when it gets its text.
        m_Page->Set_Direction(direction);
        m_Window.show();
        m_Page->Show_Page(Stored_Page(poem));
    }

    const Vertical_Page &Columns() const { return m_Page->Columns(); }
    QWidget *Viewport() const { return Columns().viewport(); }

    // Declared before m_Page, whose initializer takes its address. As the parent widget it also
    // owns the page and deletes it.
    QWidget m_Window;
    Page_View *m_Page = new Page_View(&m_Window);
};

// Each channel has to be within the tolerance by itself; a large difference in one is not evened
// out by the others.
bool Near(const QColor &a, const QColor &b, int tolerance)
{
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance
        && qAbs(a.blue() - b.blue()) <= tolerance;
}

// The darkest pixel of a part of the image: a stroke's core, in the
// stroke's own colour.
QColor Ink_In(const QImage &image, const QRect &part)
{
    // Only a darker pixel replaces this start value, so a result of white means that the part
    // holds no ink at all. An empty part gives white too.
    QColor darkest = Qt::white;
    for (int y = part.top(); y <= part.bottom(); ++y) {
        for (int x = part.left(); x <= part.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.lightness() < darkest.lightness())
                darkest = c;
        }
    }
    return darkest;
}

// Gives the program's standard output only. One that cannot be started gives an empty string, so
// the printing test needs pdfinfo and pdftotext on the path and fails at its first comparison
// without them.
QString Run(const QString &program, const QStringList &arguments)
{
    QProcess run;
    run.start(program, arguments);
    run.waitForFinished();
    return QString::fromUtf8(run.readAllStandardOutput());
}

} // namespace

// Lets the direction travel through the test tables and be read back from the signal's QVariant in
// turning_the_page.
Q_DECLARE_METATYPE(Page_Direction)

class Tst_Vertical_Page : public QObject
{
    Q_OBJECT

private slots:
    void columns_data();
    void columns();
    void vertical_forms_data();
    void vertical_forms();
    void cells_at_two_zoom_steps_data();
    void cells_at_two_zoom_steps();
    void colours_by_their_pixels();
    void the_poem_columns_start_at_one_top();
    void long_poem_opens_at_its_right_edge();
    void copying_in_reading_order_data();
    void copying_in_reading_order();
    void printing_in_columns_data();
    void printing_in_columns();
    void turning_the_page_data();
    void turning_the_page();
    void rows_come_back_where_they_were_data();
    void rows_come_back_where_they_were();
    void zoom_keys_in_columns();
};

void Tst_Vertical_Page::columns_data()
{
    QTest::addColumn<QStringList>("body");
    QTest::addColumn<QStringList>("note");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QStringList>("columns");

    // Title and author are each centred by themselves, rounding up the page: (12 - 3) / 2 gives 4
    // empty rows above the title, (12 - 2) / 2 gives 5 above the author. The note starts at row 0.
    QTest::newRow("title, author, poem and note each in their columns, from the right")
        << Quiet_Night << QStringList{"又题：夜思", "床：井栏。"} << 12
        << QStringList{"····静夜思", "·····李白",  "",          "床前明月光，疑是地上霜。", "举头望明月，低头思故乡。",
                       "",           "又题：夜思", "床：井栏。"};
    // Each line has 12 characters for 8 rows and breaks into verses of 6. The longest column of
    // the poem sets the top of them all: (8 - 6) / 2 = 1.
    QTest::newRow("in shorter columns a line goes on in the next, between its verses")
        << Quiet_Night << QStringList{"又题：夜思"} << 8
        << QStringList{"··静夜思",      "···李白",       "", "·床前明月光，", "·疑是地上霜。",
                       "·举头望明月，", "·低头思故乡。", "", "又题：夜思"};
    // The two empty strings at the end are the blank column before the note and the column of its
    // one empty line.
    QTest::newRow("a column ends after the last verse that fits, the next from the same top")
        << QStringList{"一二，三四，五六七八。"} << QStringList{QString()} << 7
        << QStringList{"··静夜思", "··李白", "", "一二，三四，", "五六七八。", "", ""};
    // The first verse has 12 characters, so it takes two columns of 6 and not 8 and 4. The short
    // rest starts at the block's top, row 1, and is not centred by itself.
    QTest::newRow("only a verse longer than the column is split, evenly")
        << QStringList{"汉皇重色思倾国御宇多年，求不得。"} << QStringList{QString()} << 8
        << QStringList{"··静夜思", "···李白", "", "·汉皇重色思倾", "·国御宇多年，", "·求不得。", "", ""};
    QTest::newRow("a CR inside a line starts a column, from the same top")
        << QStringList{"床前\r明月光"} << QStringList{QString()} << 12
        << QStringList{"····静夜思", "·····李白", "", "····床前", "····明月光", "", ""};
    // The longest line has 8 characters with its mark, so the block's top is (12 - 8) / 2 = 2 for
    // the shorter lines as well.
    QTest::newRow("lines of five and seven characters start at one top, the block in the middle")
        << QStringList{"床前明月光，", "汉皇重色思倾国，", "疑是地上霜。"} << QStringList{QString()} << 12
        << QStringList{"····静夜思", "·····李白", "", "··床前明月光，", "··汉皇重色思倾国，", "··疑是地上霜。", "", ""};
    // The spaces count as cells too: ten characters leave (12 - 10) / 2 = 1 empty row above them.
    QTest::newRow("Latin letters and digits take a cell each")
        << QStringList{"Li Bai 701"} << QStringList{"AD 762"} << 12
        << QStringList{"····静夜思", "·····李白", "", "·Li Bai 701", "", "AD 762"};
}

// The document the page shows, read and laid out in columns.
void Tst_Vertical_Page::columns()
{
    QFETCH(QStringList, body);
    QFETCH(QStringList, note);
    QFETCH(int, rows);
    QFETCH(QStringList, columns);

    const Column_Layout layout = Lay_Out_Columns(Stored_Page(Poem(body, note)).m_Paragraphs, rows);
    QCOMPARE(Columns_Of(layout), columns);
    QCOMPARE(layout.m_Rows, rows);
    for (const Column_Cell &cell : layout.m_Cells)
        QVERIFY(cell.m_Row < rows);
}

void Tst_Vertical_Page::vertical_forms_data()
{
    QTest::addColumn<QString>("character");
    QTest::addColumn<QString>("shown");

    // The two strings are paired by position, so a mark added to one needs its form at the same
    // place in the other. Each character here is a single UTF-16 unit, which lets mid(i, 1) cut it
    // whole.
    const QString marks = QStringLiteral("，、。：；！？");
    const QString marks_down = QStringLiteral("︐︑︒︓︔︕︖");
    for (int i = 0; i < marks.size(); ++i)
        QTest::addRow("the mark %s takes its vertical form", qPrintable(marks.mid(i, 1)))
            << marks.mid(i, 1) << marks_down.mid(i, 1);
    // Paired by position like the marks. Several brackets share a form: the curly quotes take
    // those of the corner brackets, and the ASCII parentheses those of the wide ones.
    const QString brackets = QStringLiteral("「」『』（）《》“”‘’()");
    const QString brackets_down = QStringLiteral("﹁﹂﹃﹄︵︶︽︾﹁﹂﹃﹄︵︶");
    for (int i = 0; i < brackets.size(); ++i)
        QTest::addRow("the bracket %s is turned", qPrintable(brackets.mid(i, 1)))
            << brackets.mid(i, 1) << brackets_down.mid(i, 1);
    // The last one is a surrogate pair, so its cell has to cover two units of the text, not one.
    for (const QString &upright : QStringList{"A", "z", "7", "国", "月", QString::fromUcs4(U"\U0002000B")})
        QTest::addRow("%s stays upright", qPrintable(upright)) << upright << upright;
}

void Tst_Vertical_Page::vertical_forms()
{
    QFETCH(QString, character);
    QFETCH(QString, shown);

    QCOMPARE(Vertical_Form(character), shown);
    // The cell shows the form, the text keeps the character.
    const Column_Layout layout
        = Lay_Out_Columns(Stored_Page(Poem({QStringLiteral("甲") + character}, {QString()})).m_Paragraphs, 12);
    // Cells 0 to 2 are the title, 3 and 4 the author, 5 is 甲 and 6 the character under test. Blank
    // columns have no cells and do not shift the count.
    const Column_Cell &cell = layout.m_Cells.at(6);
    QCOMPARE(cell.m_Shown, shown);
    QCOMPARE(layout.m_Text.mid(cell.m_At, cell.m_Length), character);
}

void Tst_Vertical_Page::cells_at_two_zoom_steps_data()
{
    QTest::addColumn<int>("zoom_steps");
    QTest::addColumn<QStringList>("columns");

    QTest::newRow("at the designed size the lines fit their columns")
        << 0 << QStringList{"····静夜思", "·····李白", "", "床前明月光，疑是地上霜。", "举头望明月，低头思故乡。", "",
                            "又题：夜思", "床：井栏。"};
    // Three steps go from 100% over 110% and 125% to 150%. The page then holds 7 rows, so a line
    // of 12 characters breaks into its verses of 6, and title and author both have 2 empty rows
    // above them.
    QTest::newRow("at 150% each line takes two columns")
        << 3 << QStringList{"··静夜思",     "··李白",       "", "床前明月光，", "疑是地上霜。",
                            "举头望明月，", "低头思故乡。", "", "又题：夜思",   "床：井栏。"};
}

// Each character in its column and row, the columns from the page's right
// edge leftwards, each drawn where its cell is.
void Tst_Vertical_Page::cells_at_two_zoom_steps()
{
    QFETCH(int, zoom_steps);
    QFETCH(QStringList, columns);

    Vertical_Shown shown;
    // The page takes its real size and can be drawn once the window is exposed; the layout and the
    // grabbed pixels below depend on both.
    QVERIFY(QTest::qWaitForWindowExposed(&shown.m_Window));
    for (int i = 0; i < zoom_steps; ++i)
        shown.m_Page->Zoom_In();
    QCOMPARE(Columns_Of(shown.Columns().Layout()), columns);
    QVERIFY(shown.Columns().isVisible());

    const QImage image = shown.Viewport()->grab().toImage();
    const Column_Layout &layout = shown.Columns().Layout();
    const qreal pitch = shown.Columns().Metrics().m_Pitch;
    const qreal cell_height = shown.Columns().Metrics().m_Cell;
    // The columns in view stand in the middle of the page: the first as far
    // from the right edge as the last in view from the left one.
    const qreal right = shown.Columns().Cell_Rect(0).right();
    qreal left = right;
    // Columns that do not fit the page lie at negative x. They are skipped, or the margin on the
    // left would be measured from a column nobody sees.
    for (qsizetype i = 0; i < layout.m_Cells.size(); ++i) {
        if (shown.Columns().Cell_Rect(i).left() >= 0)
            left = qMin(left, shown.Columns().Cell_Rect(i).left());
    }
    // One pixel of difference is allowed, for a remaining width that does not halve evenly.
    QVERIFY2(
        qAbs((shown.Viewport()->width() - right) - left) <= 1,
        qPrintable(
            QStringLiteral("%1 from the right, %2 from the left").arg(shown.Viewport()->width() - right).arg(left)));
    for (qsizetype i = 0; i < layout.m_Cells.size(); ++i) {
        const Column_Cell &cell = layout.m_Cells[i];
        const QRectF rect = shown.Columns().Cell_Rect(i);
        // Each next column is a column further left, each row a cell lower.
        QCOMPARE(rect.right(), right - cell.m_Column * pitch);
        // Row 0 starts 4 below the viewport's top, so a character in row 5 starts at 4 plus five
        // cell heights.
        QCOMPARE(rect.top(), 4 + cell.m_Row * cell_height);
        QVERIFY2(rect.bottom() <= shown.Viewport()->height(), qPrintable(cell.m_Shown));
        // Only cells in view are in the image. The part looked at is a pixel smaller on each side,
        // to keep a neighbour's ink out of it. White has lightness 255 and the four text colours
        // at most 128, so a value under 160 means a stroke was really drawn.
        if (rect.left() >= 0)
            QVERIFY2(Ink_In(image, rect.toRect().adjusted(1, 1, -1, -1)).lightness() < 160, qPrintable(cell.m_Shown));
    }
    // The blank columns between the parts show nothing.
    for (int blank = 0; blank < columns.size(); ++blank) {
        if (!columns[blank].isEmpty())
            continue;
        // Blank column 2 lies between two and three pitches left of the first column's right edge.
        // The part is narrowed by a pixel at each side, so that the soft edges of the neighbouring
        // columns do not count as ink.
        const QRect column(int(right - (blank + 1) * pitch) + 1, 0, int(pitch) - 2, image.height());
        if (column.left() >= 0)
            QCOMPARE(Ink_In(image, column), QColor(Qt::white));
    }
}

// Lines of five and seven characters: the first character of each column
// of the poem is drawn at one height, the block of them in the middle.
void Tst_Vertical_Page::the_poem_columns_start_at_one_top()
{
    Vertical_Shown shown(Poem({"床前明月光，", "汉皇重色思倾国，", "疑是地上霜。"}));
    QVERIFY(QTest::qWaitForWindowExposed(&shown.m_Window));
    const QImage image = shown.Viewport()->grab().toImage();
    const Column_Layout &layout = shown.Columns().Layout();
    QList<qreal> tops;
    QList<qreal> bottoms;
    for (qsizetype i = 0; i < layout.m_Cells.size(); ++i) {
        const Column_Cell &cell = layout.m_Cells[i];
        // Column 0 is the title, 1 the author and 2 is blank, so the three lines of the poem are
        // columns 3 to 5.
        if (cell.m_Column < 3 || cell.m_Column > 5)
            continue;
        const QRectF rect = shown.Columns().Cell_Rect(i);
        // True only at the first cell of a column: for column 3 while the list is empty, for
        // column 4 while it has one entry. This counts on the cells coming column by column, each
        // from the top down.
        if (tops.size() < cell.m_Column - 2) {
            tops.append(rect.top());
            QVERIFY2(Ink_In(image, rect.toRect().adjusted(1, 1, -1, -1)).lightness() < 160, qPrintable(cell.m_Shown));
        }
        if (bottoms.size() < cell.m_Column - 2)
            bottoms.append(0);
        // Overwritten by each further cell of the column, so the lowest one's bottom remains.
        bottoms.last() = rect.bottom();
    }
    // Has to come before the lines below, which index the three entries.
    QCOMPARE(tops.size(), 3);
    QCOMPARE(tops[1], tops[0]);
    QCOMPARE(tops[2], tops[0]);
    // The longest column as far from the bottom as the block's top from the top, within a cell.
    const qreal below = shown.Viewport()->height() - bottoms[1];
    // Entry 1 is the line of seven characters and its mark, the longest. It may miss the middle by
    // a cell, because an odd number of empty rows cannot be shared out evenly.
    QVERIFY2(qAbs(below - tops[0]) <= shown.Columns().Metrics().m_Cell, qPrintable(QString::number(below - tops[0])));
}

// The title blue, the author red, the poem grey-green, the note green, as
// on the horizontal page.
void Tst_Vertical_Page::colours_by_their_pixels()
{
    Vertical_Shown shown;
    QVERIFY(QTest::qWaitForWindowExposed(&shown.m_Window));
    const QImage image = shown.Viewport()->grab().toImage();
    const Column_Layout &layout = shown.Columns().Layout();
    // The poem and the note are the closest pair, and their red values still differ by 100. With a
    // tolerance of 40 no ink can pass for both.
    const QList<QPair<QString, QColor>> parts{{"静夜思", QColor(0, 0, 255)},
                                              {"李白", QColor(255, 0, 0)},
                                              {"床前明月光", QColor(100, 128, 128)},
                                              {"又题", QColor(0, 140, 0)}};
    for (const auto &[text, colour] : parts) {
        const qsizetype at = layout.m_Text.indexOf(text);
        for (qsizetype i = 0; i < layout.m_Cells.size(); ++i) {
            // Picks the cells by their place in the text, from the first occurrence of the part,
            // so each of its characters is checked by itself.
            if (layout.m_Cells[i].m_At < at || layout.m_Cells[i].m_At >= at + text.size())
                continue;
            const QColor ink = Ink_In(image, shown.Columns().Cell_Rect(i).toRect());
            QVERIFY2(Near(ink, colour, 40),
                     qPrintable(QStringLiteral("%1 drawn in %2, not %3")
                                    .arg(layout.m_Cells[i].m_Shown, ink.name(), colour.name())));
        }
    }
}

// A poem wider than the page opens at its right edge, with its title, and
// scrolls on to the left.
void Tst_Vertical_Page::long_poem_opens_at_its_right_edge()
{
    Vertical_Shown shown(Poem(Long_Body()));
    QVERIFY(QTest::qWaitForWindowExposed(&shown.m_Window));
    shown.m_Page->setFocus();
    const Vertical_Page &columns = shown.Columns();
    const QScrollBar *bar = columns.horizontalScrollBar();
    QVERIFY(bar->isVisible());
    QVERIFY(bar->maximum() > 0);
    // The bar's values run from left to right as usual, so a text read from the right begins at
    // the maximum and ends at 0.
    QCOMPARE(bar->value(), bar->maximum());
    const QRect view = shown.Viewport()->rect();
    const qsizetype last = columns.Layout().m_Cells.size() - 1;
    QVERIFY(view.contains(columns.Cell_Rect(0).toRect()));
    // The last column ends left of the viewport, so there really is something to scroll to.
    QVERIFY(columns.Cell_Rect(last).right() < 0);
    // The rows leave the scroll bar its room.
    for (qsizetype i = 0; i <= last; ++i)
        QVERIFY(columns.Cell_Rect(i).bottom() <= view.bottom() + 1);

    // The answer depends on the position: at the right edge only the way to the left is open.
    QVERIFY(shown.m_Page->Scrolls_With(Qt::Key_Left));
    QVERIFY(!shown.m_Page->Scrolls_With(Qt::Key_Right));
    // Scrolling moves by whole columns, and the view cuts none at its edges.
    const qreal first_right = columns.Cell_Rect(0).right();
    // One key press is one step of the bar and one column, so the author's column now stands
    // exactly where the title's stood.
    QTest::keyClick(shown.m_Page, Qt::Key_Left);
    QCOMPARE(bar->value(), bar->maximum() - 1);
    for (qsizetype i = 0; i <= last; ++i) {
        if (columns.Layout().m_Cells[i].m_Column == 1) {
            QCOMPARE(columns.Cell_Rect(i).right(), first_right);
            break;
        }
    }
    const QImage image = shown.Viewport()->grab().toImage();
    int leftmost = view.width();
    // Finds the left side of the last column that is wholly in view. The strip beyond it has to be
    // white; a column cut by the edge would leave ink there.
    for (qsizetype i = 0; i <= last; ++i) {
        const QRectF cell = columns.Cell_Rect(i);
        if (cell.left() >= 0 && cell.right() <= view.width())
            leftmost = qMin(leftmost, int(std::floor(cell.left())));
    }
    QCOMPARE(Ink_In(image, QRect(0, 0, leftmost - 1, view.height())), QColor(Qt::white));
    // End and Home follow the reading and not the bar: End goes to its minimum at the left, Home
    // to its maximum at the right.
    QTest::keyClick(shown.m_Page, Qt::Key_End);
    QCOMPARE(bar->value(), 0);
    QVERIFY(view.contains(columns.Cell_Rect(last).toRect()));
    QVERIFY(!shown.m_Page->Scrolls_With(Qt::Key_End));
    QTest::keyClick(shown.m_Page, Qt::Key_Home);
    QCOMPARE(bar->value(), bar->maximum());

    // The wheel turned down reads on, to the left.
    const QPointF at(view.center());
    // A vertical angle of -120 is one notch of the wheel towards the reader. The bar is at its
    // maximum after Home, so any move on has to lower its value.
    QWheelEvent wheel(at, shown.Viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    // sendEvent returns after the event was handled, so the bar and the zoom can be read at once.
    QApplication::sendEvent(shown.Viewport(), &wheel);
    QVERIFY(bar->value() < bar->maximum());
    QCOMPARE(shown.m_Page->Zoom().Percent(), 100);
    // With Ctrl it zooms, as on the horizontal page.
    QWheelEvent zoom(at, shown.Viewport()->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::ControlModifier,
                     Qt::NoScrollPhase, false);
    // One notch up with Ctrl is one zoom step, from 100% to 110%.
    QApplication::sendEvent(shown.Viewport(), &zoom);
    QCOMPARE(shown.m_Page->Zoom().Percent(), 110);
    // A new poem opens at its right edge again.
    shown.m_Page->Show_Page(Stored_Page(Poem(Long_Body())));
    // Compared with the bar's maximum of this moment, since the zoom may have changed the range
    // since the first check.
    QCOMPARE(bar->value(), bar->maximum());
}

void Tst_Vertical_Page::copying_in_reading_order_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("clipboard");

    // Without a selection the lines follow each other directly. The empty lines of the Ctrl+A case
    // below stand for the blank columns, which a selection includes.
    QTest::newRow("Ctrl+C without a selection copies the whole poem")
        << "Ctrl+C"
        << QStringLiteral("静夜思\n李白\n床前明月光，疑是地上霜。\n举头望明月，低头思故乡。\n又题：夜思\n床：井栏。");
    // The empty line before the poem is the blank column the drag passes over.
    QTest::newRow("a drag from the title into the poem copies in reading order")
        << "drag Ctrl+C" << QStringLiteral("夜思\n李白\n\n床前明月");
    QTest::newRow("Ctrl+A and Ctrl+C copy the page as the horizontal one does")
        << "Ctrl+A Ctrl+C"
        << QStringLiteral(
               "静夜思\n李白\n\n床前明月光，疑是地上霜。\n举头望明月，低头思故乡。\n\n又题：夜思\n床：井栏。");
    QTest::newRow("a click after a selection leaves none: the whole poem again")
        << "drag click Ctrl+C"
        << QStringLiteral("静夜思\n李白\n床前明月光，疑是地上霜。\n举头望明月，低头思故乡。\n又题：夜思\n床：井栏。");
}

void Tst_Vertical_Page::copying_in_reading_order()
{
    QFETCH(QString, way);
    QFETCH(QString, clipboard);

    Vertical_Shown shown;
    QVERIFY(QTest::qWaitForWindowActive(&shown.m_Window));
    // Overwrites what an earlier case left, so a copy that does nothing cannot pass with the same
    // text.
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    const Vertical_Page &columns = shown.Columns();
    // The steps are divided at spaces, so a step's name may not hold one. A name that is not known
    // here is taken as Ctrl+C.
    for (const QString &step : way.split(u' ')) {
        if (step == u"drag") {
            // From the top of the title's second character to the middle of
            // the poem's fourth, below its centre.
            const QRectF from = columns.Cell_Rect(1);
            // Cell 5 is the poem's first character, so cell 8 is its fourth, 月.
            const QRectF to = columns.Cell_Rect(8);
            QTest::mousePress(shown.Viewport(), Qt::LeftButton, {}, from.topLeft().toPoint() + QPoint(2, 2));
            QTest::mouseMove(shown.Viewport(), to.bottomLeft().toPoint() + QPoint(2, -2));
            QTest::mouseRelease(shown.Viewport(), Qt::LeftButton, {}, to.bottomLeft().toPoint() + QPoint(2, -2));
            QVERIFY(columns.Has_Selection());
            // The press lands on the columns' viewport, but the keys of the later steps go to the
            // page, which has to have the focus by then.
            QVERIFY(shown.m_Page->hasFocus());
        } else if (step == u"click") {
            // Cell 3 is the author's first character, inside the selection the drag left.
            QTest::mouseClick(shown.Viewport(), Qt::LeftButton, {}, columns.Cell_Rect(3).center().toPoint());
            QVERIFY(!columns.Has_Selection());
        } else if (step == u"Ctrl+A") {
            QTest::keyClick(shown.m_Page, Qt::Key_A, Qt::ControlModifier);
        } else {
            QTest::keyClick(shown.m_Page, Qt::Key_C, Qt::ControlModifier);
        }
    }
    QCOMPARE(QGuiApplication::clipboard()->text(), clipboard);
}

void Tst_Vertical_Page::printing_in_columns_data()
{
    QTest::addColumn<QStringList>("body");
    QTest::addColumn<bool>("one_sheet");
    QTest::addColumn<bool>("across");
    QTest::addColumn<int>("sheets");

    // The second column of the table also chooses the checks: a single sheet is tested for its
    // middle and its order, several sheets for the height they fill.
    QTest::newRow("a short poem on one upright sheet, its columns in the middle") << Quiet_Night << true << false << 1;
    // Two long bodies are 60 lines, enough for several sheets; the next case has 120.
    QStringList two_long;
    for (int i = 0; i < 2; ++i)
        two_long += Long_Body();
    QTest::newRow("a poem of 长恨歌's length on sheets across, its columns filling their height")
        << two_long << false << true << 4;
    QStringList long_body;
    for (int i = 0; i < 4; ++i)
        long_body += Long_Body();
    QTest::newRow("a poem too wide for a sheet goes on over the next ones") << long_body << false << true << 7;
}

// The sheets hold the columns from the right in reading order: the title's
// right of the author's, the poem's lines going leftwards, each from the
// top, each sheet from its right edge. The PDF's text is the poem's own
// characters and its title the poem's.
void Tst_Vertical_Page::printing_in_columns()
{
    QFETCH(QStringList, body);
    QFETCH(bool, one_sheet);
    QFETCH(bool, across);
    QFETCH(int, sheets);

    Vertical_Shown shown(Poem(body));
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("page.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    // The file is complete when this returns; the rest of the test reads only what the outside
    // tools find in it.
    shown.m_Page->Print_To(printer);

    const QString info = Run(QStringLiteral("pdfinfo"), {pdf});
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Title:\\s+静夜思（李白）\\n"))), qPrintable(info));
    // In the order drawn, which is the order read; the marks in their
    // vertical forms.
    QString raw = Run(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), pdf, QStringLiteral("-")});
    // Takes out the line and page breaks that pdftotext puts between columns and sheets, so the
    // comparison rests on the order of the characters alone.
    raw.remove(QRegularExpression(QStringLiteral("\\s")));
    QString read = QStringLiteral("静夜思李白") + body.join(QString()) + QStringLiteral("又题：夜思床：井栏。");
    // These three are the only marks in the texts printed here. A body with another mark needs its
    // form added, or the comparison fails.
    read.replace(u'，', u'︐').replace(u'。', u'︒').replace(u'：', u'︓');
    QCOMPARE(raw, read);

    // Where the characters stand, sheet by sheet.
    const QString boxes = Run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    // Takes the size of the first sheet, which then serves for all of them.
    const QRegularExpressionMatch size
        = QRegularExpression(QStringLiteral("<page width=\"([\\d.]+)\" height=\"([\\d.]+)\"")).match(boxes);
    const qreal width = size.captured(1).toDouble();
    const qreal height = size.captured(2).toDouble();
    QVERIFY(width > 0);
    QCOMPARE(width > height, across);
    // Captures left, top, right and the text of each word. The bottom edge is skipped, so the
    // boxes below get a height of 1, and the lowest value found is just under the top of the last
    // character.
    const QRegularExpression word(
        QStringLiteral("xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\"[^>]*>([^<]+)<"));
    // The first piece is what stands before the first sheet and is dropped.
    const QStringList pages = boxes.split(QStringLiteral("<page "), Qt::SkipEmptyParts).mid(1);
    QCOMPARE(pages.size(), sheets);
    for (const QString &page : pages) {
        QHash<QString, QRectF> place;
        // The extremes start at the opposite edges, so the first box replaces all four.
        qreal left = width;
        qreal right = 0;
        qreal top = height;
        qreal bottom = 0;
        for (auto match = word.globalMatch(page); match.hasNext();) {
            const QRegularExpressionMatch m = match.next();
            const QRectF box(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                             QPointF(m.captured(3).toDouble(), m.captured(2).toDouble() + 1));
            // A later word with the same text replaces the earlier one. The checks at the end may
            // therefore use only characters that occur once in the short poem, such as 疑 and 霜; 月
            // would not do.
            place.insert(m.captured(4), box);
            left = qMin(left, box.left());
            right = qMax(right, box.right());
            top = qMin(top, box.top());
            bottom = qMax(bottom, box.bottom());
        }
        // Each sheet starts at its right, within the margin.
        QVERIFY2(right > width * 0.7 && right < width * 0.97, qPrintable(page.left(400)));
        if (!one_sheet) {
            // The columns fill the sheet's height within its margins.
            QVERIFY2(bottom - top > height * 0.55,
                     qPrintable(QStringLiteral("%1 to %2 of %3").arg(top).arg(bottom).arg(height)));
            continue;
        }
        // The sum is twice the middle of the columns. For a sheet 600 wide it may differ by 30, so
        // the middle may be up to 15 off.
        QVERIFY2(qAbs(left + right - width) < width * 0.05, "the columns are not in the sheet's middle");
        const auto at = [&place](const char16_t *c) { return place.value(QString::fromUtf16(c)); };
        QVERIFY(at(u"静").left() > at(u"李").right());
        QVERIFY(at(u"李").left() > at(u"疑").right());
        QVERIFY(at(u"疑").left() > at(u"举").right());
        QVERIFY(at(u"举").left() > at(u"又").right());
        // Both characters are in the poem's first line: the same left edge and a lower top show
        // that the line runs down one column.
        QCOMPARE(at(u"疑").left(), at(u"霜").left());
        QVERIFY(at(u"疑").top() < at(u"霜").top());
    }
}

void Tst_Vertical_Page::turning_the_page_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<Page_Direction>("direction");
    QTest::addColumn<int>("chosen");

    QTest::newRow("F12 turns a horizontal page to columns") << QStringList{"F12"} << Page_Direction::Vertical << 1;
    QTest::newRow("F12 again turns it back to rows") << QStringList{"F12", "F12"} << Page_Direction::Horizontal << 2;
    QTest::newRow("竖排 in the menu turns the page to columns")
        << QStringList{"menu 竖排"} << Page_Direction::Vertical << 1;
    QTest::newRow("横排 in the columns' menu turns it back")
        << QStringList{"menu 竖排", "menu 横排"} << Page_Direction::Horizontal << 2;
    // The page turns all the same; only the signal stays away, so a setting that was just read is
    // not reported back as a new choice.
    QTest::newRow("the direction the settings give is no choice of the reader's")
        << QStringList{"set vertical"} << Page_Direction::Vertical << 0;
}

// The page turns with the key and the menu, and says so when the reader
// turned it, for the settings to keep.
void Tst_Vertical_Page::turning_the_page()
{
    QFETCH(QStringList, steps);
    QFETCH(Page_Direction, direction);
    QFETCH(int, chosen);

    Vertical_Shown shown(Poem(Quiet_Night), Page_Direction::Horizontal);
    QVERIFY(QTest::qWaitForWindowActive(&shown.m_Window));
    shown.m_Page->setFocus();
    // Set up after the page got its direction, so that nothing from the preparation is counted.
    QSignalSpy choices(shown.m_Page, &Page_View::Direction_Chosen);
    for (const QString &step : steps) {
        if (step == u"F12") {
            QTest::keyClick(shown.m_Page, Qt::Key_F12);
        } else if (step == u"set vertical") {
            shown.m_Page->Set_Direction(Page_Direction::Vertical);
        } else {
            // The menu has to be asked for on the viewport the reader sees, which changes with
            // each turn. The part of the step after the first space is the entry to choose: "menu
            // 横排" gives 横排.
            const bool vertical = shown.m_Page->Direction() == Page_Direction::Vertical;
            Context_Menu_Texts(vertical ? shown.Viewport() : shown.m_Page->viewport(), step.section(u' ', 1));
        }
    }
    QCOMPARE(shown.m_Page->Direction(), direction);
    QCOMPARE(choices.size(), chosen);
    // Without a signal there is no last one to read, as in the settings case.
    if (chosen > 0)
        QCOMPARE(choices.last().at(0).value<Page_Direction>(), direction);
    const bool vertical = direction == Page_Direction::Vertical;
    // In rows the columns are hidden and, by the next check, hold no cells either.
    QCOMPARE(shown.Columns().isVisible(), vertical);
    // The columns show the poem as soon as the page turns.
    QCOMPARE(shown.Columns().Layout().m_Cells.isEmpty(), !vertical);
}

void Tst_Vertical_Page::rows_come_back_where_they_were_data()
{
    QTest::addColumn<QString>("between");
    QTest::addColumn<bool>("kept");

    QTest::newRow("rows turned to columns and back are scrolled as they were") << QString() << true;
    // A new poem drops the remembered place, since that belonged to the poem shown before.
    QTest::newRow("a poem shown in columns opens its rows at the top") << QStringLiteral("poem") << false;
}

// The rows beneath the columns are not laid out for reading: turning back
// lays them out again, at the place the reader had scrolled to.
void Tst_Vertical_Page::rows_come_back_where_they_were()
{
    QFETCH(QString, between);
    QFETCH(bool, kept);

    Vertical_Shown shown(Poem(Long_Body()), Page_Direction::Horizontal);
    QVERIFY(QTest::qWaitForWindowActive(&shown.m_Window));
    QScrollBar *rows = shown.m_Page->verticalScrollBar();
    QVERIFY(rows->maximum() > 0);
    rows->setValue(rows->maximum() / 2);
    const int scrolled = rows->value();
    // A place other than 0 is needed, or the two cases could not be told apart at the end.
    QVERIFY(scrolled > 0);
    QTest::keyClick(shown.m_Page, Qt::Key_F12);
    // Shown while the columns are up, so the rows first meet this poem when the page turns back.
    if (between == u"poem")
        shown.m_Page->Show_Page(Stored_Page(Poem(Long_Body())));
    QTest::keyClick(shown.m_Page, Qt::Key_F12);
    QCOMPARE(shown.m_Page->Direction(), Page_Direction::Horizontal);
    QCOMPARE(rows->value(), kept ? scrolled : 0);
}

// Ctrl+= and Ctrl+- size the cells as they size the rows; Ctrl+0 brings the
// designed size back.
void Tst_Vertical_Page::zoom_keys_in_columns()
{
    Vertical_Shown shown;
    QVERIFY(QTest::qWaitForWindowActive(&shown.m_Window));
    shown.m_Page->setFocus();
    // A copy, so it keeps the designed sizes while the page's own change.
    const Column_Metrics designed = shown.Columns().Metrics();
    QTest::keyClick(shown.m_Page, Qt::Key_Equal, Qt::ControlModifier);
    // The second step: 100% to 110% to 125%.
    QTest::keyClick(shown.m_Page, Qt::Key_Equal, Qt::ControlModifier);
    QCOMPARE(shown.m_Page->Zoom().Percent(), 125);
    // The ratio may lie between 1.15 and 1.35, which leaves room for rounded sizes but shuts out
    // the neighbouring steps of 1.1 and 1.5.
    QVERIFY(qAbs(shown.Columns().Metrics().m_Cell / designed.m_Cell - 1.25) < 0.1);
    QVERIFY(qAbs(shown.Columns().Metrics().m_Pitch / designed.m_Pitch - 1.25) < 0.1);
    QTest::keyClick(shown.m_Page, Qt::Key_0, Qt::ControlModifier);
    QCOMPARE(shown.m_Page->Zoom().Percent(), 100);
    // Here the sizes have to be equal to the first ones: zooming in and back may leave no
    // remainder.
    QCOMPARE(shown.Columns().Metrics().m_Cell, designed.m_Cell);
    QCOMPARE(shown.Columns().Metrics().m_Pitch, designed.m_Pitch);
    QTest::keyClick(shown.m_Page, Qt::Key_Minus, Qt::ControlModifier);
    QVERIFY(shown.Columns().Metrics().m_Cell < designed.m_Cell);
}

// The page is a widget, so the test needs a full QApplication.
QTEST_MAIN(Tst_Vertical_Page)
#include "tst_vertical_page.moc"
