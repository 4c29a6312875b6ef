#include "page_fit.h"

#include "page_style.h"
#include "vertical_painter.h"

#include <QFontMetricsF>

#include <algorithm>

namespace {

constexpr qreal Seed_Margin = 4;
// What a larger size gains in hinting and whole-pixel cells, so that a line
// measured to fit still fits.
constexpr qreal Slack = 0.97;

bool Set_Whole(Paragraph_Kind kind)
{
    switch (kind) {
    case Paragraph_Kind::Title:
    case Paragraph_Kind::Author:
    case Paragraph_Kind::Form:
    case Paragraph_Kind::Verse: return true;
    // The form's pattern is a note on the poem: it breaks as a note does.
    case Paragraph_Kind::Pattern:
    case Paragraph_Kind::Poem_Gap:
    case Paragraph_Kind::Note_Gap:
    case Paragraph_Kind::Note:
    case Paragraph_Kind::Notice: break;
    }
    return false;
}

// The longest of the lines the page keeps whole, at Page_Points, in pixels:
// across for rows, down for columns (one cell a character).
qreal Longest_Line(const QList<Page_Paragraph> &page, Han_Forms forms, Page_Direction direction, QPaintDevice *device)
{
    const QFont font = Song_Font(Page_Points, forms);
    const QFontMetricsF metrics(font, device);
    const qreal cell = Column_Metrics::Of(font, device, Seed_Margin).m_Cell;
    qreal longest = 0;
    for (const Page_Paragraph &paragraph : page) {
        if (!Set_Whole(paragraph.m_Kind))
            continue;
        for (const QString &line : paragraph.m_Text.split(QChar(QChar::LineSeparator))) {
            const qreal length = direction == Page_Direction::Vertical ? cell * qreal(line.toUcs4().size())
                                                                       : metrics.horizontalAdvance(line);
            longest = std::max(longest, length);
        }
    }
    return longest;
}

} // namespace

qreal Base_Points(const QList<Page_Paragraph> &page, Han_Forms forms, Page_Direction direction, const Page_Room &room,
                  QPaintDevice *device)
{
    if (room.m_Seed.isEmpty() || room.m_Size.isEmpty())
        return Page_Points;
    const qreal grown
        = std::min(room.m_Size.width() / room.m_Seed.width(), room.m_Size.height() / room.m_Seed.height());
    qreal points = Page_Points * std::clamp(grown, 1.0, Max_Page_Growth);
    // A page no larger than its seed keeps Page_Points whatever its lines:
    // they are measured only where the type would grow.
    if (points <= Page_Points)
        return Page_Points;
    if (const qreal longest = Longest_Line(page, forms, direction, device); longest > 0) {
        const qreal along = direction == Page_Direction::Vertical ? room.m_Inside.height() : room.m_Inside.width();
        // The line and its margins grow alike with the type.
        points = std::min(points, Slack * Page_Points * along / (longest + 2 * Seed_Margin));
    }
    return std::max(points, Page_Points);
}

qreal Page_Margin(qreal base_points)
{
    return Seed_Margin * base_points / Page_Points;
}

qreal Note_Indent(qreal base_points, QPaintDevice *device)
{
    // The ideographic space is one em wide.
    const qreal em = QFontMetricsF(Song_Font(base_points), device).horizontalAdvance(QChar(0x3000));
    return em * std::clamp(base_points / Page_Points - 1, 0.0, 1.0);
}
