/*
 * Derives the marks' font and whole-pixel room from the page font, and measures characters in
 * UTF-16 units.
 */
#include "character_marks.h"

#include <QFontMetricsF>

#include <cmath>

namespace {

constexpr qreal Mark_Scale = 0.5;

} // namespace

QFont Mark_Font(const QFont &page_font)
{
    QFont font = page_font;
    font.setPointSizeF(page_font.pointSizeF() * Mark_Scale);
    return font;
}

qreal Mark_Room(const QFont &page_font, QPaintDevice *device)
{
    return std::ceil(QFontMetricsF(Mark_Font(page_font), device).height());
}

qsizetype Character_Length(const QString &text, qsizetype at)
{
    // A high surrogate at the end, or without its low half, counts as 1.
    return text[at].isHighSurrogate() && at + 1 < text.size() && text[at + 1].isLowSurrogate() ? 2 : 1;
}
