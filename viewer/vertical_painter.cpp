/*
 * Measures a font into the sizes of a column grid and paints laid-out cells on it from the right
 * edge leftwards. Of comes first, on the device to be painted, since the other methods are
 * arithmetic on what it measured. Paint_Columns asks Cell_Rect for each cell's place, so a caller
 * using the same metrics and corner finds a cell just where it was drawn.
 */
#include "vertical_painter.h"

#include "character_marks.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace {

// Where the ideographic em box of a CJK face puts the baseline: 0.88 em
// below its top.
constexpr qreal Baseline_In_Em = 0.88;

} // namespace

Column_Metrics Column_Metrics::Of(const QFont &font, QPaintDevice *device, qreal margin, bool marked)
{
    const QFontMetricsF metrics(font, device);
    Column_Metrics m;
    m.m_Cell = std::ceil(metrics.horizontalAdvance(QChar(0x56FD))); // 国
    m.m_Mark_Room = marked ? Mark_Room(font, device) : 0;
    m.m_Pitch = std::ceil(metrics.lineSpacing()) + m.m_Mark_Room;
    m.m_Margin = margin;
    return m;
}

int Column_Metrics::Rows_In(qreal height) const
{
    // A height of 100 with margins of 4 and cells of 20 leaves 92 / 20, so 4 rows; a height below
    // the margins would floor to a negative count, which becomes 1.
    return qMax(1, int(std::floor((height - 2 * m_Margin) / m_Cell)));
}

qreal Column_Metrics::Width_Of(int columns) const
{
    return columns * m_Pitch + 2 * m_Margin;
}

QRectF Column_Metrics::Cell_Rect(int column, int row, QPointF top_right) const
{
    return QRectF(top_right.x() - m_Margin - (column + 1) * m_Pitch, top_right.y() + m_Margin + row * m_Cell, m_Pitch,
                  m_Cell);
}

void Paint_Columns(QPainter &painter, const Column_Layout &layout, const Column_Metrics &metrics, QPointF top_right,
                   const QFont &font, const QColor &text, int first, int last, const Column_Selection &selection)
{
    painter.save();
    painter.setFont(font);
    const QFontMetricsF font_metrics(font, painter.device());
    const QFont mark_font = Mark_Font(font);
    const QFontMetricsF mark_metrics(mark_font, painter.device());
    for (const Column_Cell &cell : layout.m_Cells) {
        if (cell.m_Column < first || cell.m_Column > last)
            continue;
        const QRectF rect = metrics.Cell_Rect(cell.m_Column, cell.m_Row, top_right);
        // Selected only when the cell's whole stretch of text lies in the range; one cut by an end
        // of it stays plain.
        const bool selected = cell.m_At >= selection.m_From && cell.m_At + cell.m_Length <= selection.m_To;
        if (selected)
            painter.fillRect(rect, selection.m_Background);
        painter.setPen(selected ? selection.m_Text : cell.m_Colour.isValid() ? cell.m_Colour : text);
        // Upright and centred across the column, a Latin letter as an
        // ideograph.
        const qreal room = metrics.m_Mark_Room;
        const qreal x = rect.left() + room + (rect.width() - room - font_metrics.horizontalAdvance(cell.m_Shown)) / 2;
        painter.drawText(QPointF(x, rect.top() + Baseline_In_Em * metrics.m_Cell), cell.m_Shown);
        if (cell.m_Mark.m_Mark.isEmpty())
            continue;
        // Read before the pen changes: a mark without a colour takes the one its character was
        // just drawn in, selected or not.
        const QColor mark_colour = cell.m_Mark.m_Colour.isValid() ? cell.m_Mark.m_Colour : painter.pen().color();
        painter.setFont(mark_font);
        painter.setPen(mark_colour);
        const QString &mark = cell.m_Mark.m_Mark;
        // Its first character in the middle of the cell's height, the
        // others under it.
        const qreal step = qMin(mark_metrics.height(), rect.height() / 2);
        // A cell 20 high with marks 12 high steps by 10: the first box starts 5 down, its baseline
        // 8.8 under that, and a second box runs 5 past the cell's foot.
        qreal y = rect.top() + (rect.height() - step) / 2 + Baseline_In_Em * step;
        for (const QChar c : mark) {
            const QString one(c);
            painter.drawText(QPointF(rect.left() + (room - mark_metrics.horizontalAdvance(one)) / 2, y), one);
            y += step;
        }
        painter.setFont(font);
    }
    painter.restore();
}
