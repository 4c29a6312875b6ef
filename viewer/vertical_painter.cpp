#include "vertical_painter.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace {

// Where the ideographic em box of a CJK face puts the baseline: 0.88 em
// below its top.
constexpr qreal Baseline_In_Em = 0.88;

} // namespace

Column_Metrics Column_Metrics::Of(const QFont &font, QPaintDevice *device, qreal margin)
{
    const QFontMetricsF metrics(font, device);
    Column_Metrics m;
    m.Cell = std::ceil(metrics.horizontalAdvance(QChar(0x56FD))); // 国
    m.Pitch = std::ceil(metrics.lineSpacing());
    m.Margin = margin;
    return m;
}

int Column_Metrics::Rows_In(qreal height) const
{
    return qMax(1, int(std::floor((height - 2 * Margin) / Cell)));
}

qreal Column_Metrics::Width_Of(int columns) const
{
    return columns * Pitch + 2 * Margin;
}

QRectF Column_Metrics::Cell_Rect(int column, int row, QPointF top_right) const
{
    return QRectF(top_right.x() - Margin - (column + 1) * Pitch, top_right.y() + Margin + row * Cell, Pitch, Cell);
}

void Paint_Columns(QPainter &painter, const Column_Layout &layout, const Column_Metrics &metrics, QPointF top_right,
                   const QFont &font, const QColor &text, int first, int last, const Column_Selection &selection)
{
    painter.save();
    painter.setFont(font);
    const QFontMetricsF font_metrics(font, painter.device());
    for (const Column_Cell &cell : layout.Cells) {
        if (cell.Column < first || cell.Column > last)
            continue;
        const QRectF rect = metrics.Cell_Rect(cell.Column, cell.Row, top_right);
        const bool selected = cell.At >= selection.From && cell.At + cell.Length <= selection.To;
        if (selected)
            painter.fillRect(rect, selection.Background);
        painter.setPen(selected ? selection.Text : cell.Colour.isValid() ? cell.Colour : text);
        // Upright and centred across the column, a Latin letter as an
        // ideograph.
        const qreal x = rect.left() + (rect.width() - font_metrics.horizontalAdvance(cell.Shown)) / 2;
        painter.drawText(QPointF(x, rect.top() + Baseline_In_Em * metrics.Cell), cell.Shown);
    }
    painter.restore();
}
