#include "vertical_sheet.h"

#include "page_sheet.h"
#include "vertical_layout.h"
#include "vertical_painter.h"

#include <QPageLayout>
#include <QPainter>
#include <QPrinter>

#include <cmath>
#include <optional>

namespace {

// The most characters in a line of the centred paragraphs (the title, the
// author and the poem's lines), a CR starting a line.
int Longest_Centred_Line(const QList<Page_Paragraph> &paragraphs)
{
    int longest = 0;
    for (const Page_Paragraph &paragraph : paragraphs) {
        if (!(Alignment_Of(paragraph.m_Kind) & Qt::AlignHCenter))
            continue;
        for (const QStringView line : QStringView(paragraph.m_Text).split(QChar::LineSeparator))
            longest = qMax(longest, Character_Count(line));
    }
    return longest;
}

// How a poem is printed in columns on sheets of one orientation.
struct Column_Print
{
    QPageLayout::Orientation m_Orientation = QPageLayout::Portrait;
    qreal m_Points = Sheet_Smallest_Points;
    int m_Sheets = 1;
};

// On sheets of the printer's present orientation: the largest type in which
// the whole poem fits one sheet, every line whole in its column; else the
// largest in which every line stays whole, the columns filling the sheet's
// height, on as many sheets as they take; the smallest type at the least.
Column_Print Print_In(QPrinter &printer, const Poem_Page &page, int longest)
{
    const QRectF area = Sheet_Area(printer);
    std::optional<Column_Print> filling;
    for (qreal points = Sheet_Largest_Points; points >= Sheet_Smallest_Points; --points) {
        const Column_Metrics sizes
            = Column_Metrics::Of(Song_Font(points, page.m_Forms), &printer, 0, Has_Marks(page.m_Paragraphs));
        const int rows = sizes.Rows_In(area.height());
        if (longest > rows)
            continue;
        const int columns = Lay_Out_Columns(page.m_Paragraphs, rows).m_Columns;
        const int per_sheet = qMax(1, int(std::floor(area.width() / sizes.m_Pitch)));
        const Column_Print print{printer.pageLayout().orientation(), points, (columns + per_sheet - 1) / per_sheet};
        if (print.m_Sheets == 1)
            return print;
        if (!filling)
            filling = print;
    }
    return filling.value_or(Column_Print{printer.pageLayout().orientation(), Sheet_Smallest_Points, 0});
}

// Of the sheets upright and across, those that take the fewest, then the
// larger type, then upright ones.
Column_Print Best_Print(QPrinter &printer, const Poem_Page &page, int longest)
{
    const QPageLayout::Orientation chosen = printer.pageLayout().orientation();
    printer.setPageOrientation(QPageLayout::Portrait);
    const Column_Print upright = Print_In(printer, page, longest);
    printer.setPageOrientation(QPageLayout::Landscape);
    const Column_Print across = Print_In(printer, page, longest);
    printer.setPageOrientation(chosen);
    // A line too long for a column even in the smallest type says 0 sheets;
    // with no sheets that keep every line whole, the poem prints on the
    // sheets it was given, in the smallest type.
    if (upright.m_Sheets == 0 && across.m_Sheets == 0)
        return Column_Print{chosen, Sheet_Smallest_Points, 0};
    if (upright.m_Sheets == 0 || across.m_Sheets == 0)
        return upright.m_Sheets == 0 ? across : upright;
    if (across.m_Sheets != upright.m_Sheets)
        return across.m_Sheets < upright.m_Sheets ? across : upright;
    return across.m_Points > upright.m_Points ? across : upright;
}

} // namespace

void Print_Column_Sheet(QPrinter &printer, const Poem_Page &page)
{
    printer.setDocName(page.m_Name);
    const int longest = Longest_Centred_Line(page.m_Paragraphs);
    const Column_Print print = Best_Print(printer, page, longest);
    printer.setPageOrientation(print.m_Orientation);
    const QRectF area = Sheet_Area(printer);
    const QFont font = Song_Font(print.m_Points, page.m_Forms);
    const Column_Metrics sizes = Column_Metrics::Of(font, &printer, 0, Has_Marks(page.m_Paragraphs));
    const int rows = sizes.Rows_In(area.height());
    const Column_Layout columns = Lay_Out_Columns(page.m_Paragraphs, rows);
    const qreal width = sizes.Width_Of(columns.m_Columns);
    QPainter painter(&printer);
    // The rows' block in the middle of the sheet's height.
    const qreal top = area.top() + (area.height() - rows * sizes.m_Cell) / 2;
    if (width <= area.width()) {
        const QPointF top_right(area.left() + (area.width() + width) / 2, top);
        Paint_Columns(painter, columns, sizes, top_right, font, Qt::black, 0, columns.m_Columns - 1);
    } else {
        // Each sheet read from its right edge.
        const int per_sheet = qMax(1, int(std::floor(area.width() / sizes.m_Pitch)));
        for (int first = 0; first < columns.m_Columns; first += per_sheet) {
            if (first > 0)
                printer.newPage();
            const QPointF top_right(area.right() + first * sizes.m_Pitch, top);
            Paint_Columns(painter, columns, sizes, top_right, font, Qt::black, first, first + per_sheet - 1);
        }
    }
    painter.end();
    Mend_If_Pdf(printer, font, columns.m_Text);
}
