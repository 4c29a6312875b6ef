#include "vertical_sheet.h"

#include "page_sheet.h"
#include "vertical_layout.h"
#include "vertical_painter.h"

#include <QPainter>
#include <QPrinter>

#include <cmath>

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

} // namespace

void Print_Column_Sheet(QPrinter &printer, const Poem_Page &page)
{
    printer.setDocName(page.m_Name);
    const QRectF area = Sheet_Area(printer);
    const int longest = Longest_Centred_Line(page.m_Paragraphs);
    QPainter painter(&printer);
    for (qreal points = Sheet_Largest_Points;; --points) {
        const QFont font = Song_Font(points, page.m_Forms);
        const Column_Metrics sizes = Column_Metrics::Of(font, &printer, 0);
        const int rows = sizes.Rows_In(area.height());
        const Column_Layout columns = Lay_Out_Columns(page.m_Paragraphs, rows);
        const qreal width = sizes.Width_Of(columns.m_Columns);
        const bool smallest = points - 1 < Sheet_Smallest_Points;
        if (!smallest && (longest > rows || width > area.width()))
            continue;
        // The rows' block in the middle of the sheet's height.
        const qreal top = area.top() + (area.height() - rows * sizes.m_Cell) / 2;
        if (width <= area.width()) {
            const QPointF top_right(area.left() + (area.width() + width) / 2, top);
            Paint_Columns(painter, columns, sizes, top_right, font, Qt::black, 0, columns.m_Columns - 1);
        } else {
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
        return;
    }
}
