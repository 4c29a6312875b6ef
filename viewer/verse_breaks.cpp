/*
 * Finds where a line may be cut, as offsets from the start of the whole line.
 */
#include "verse_breaks.h"

#include <QTextBoundaryFinder>

namespace {

bool Closes(QChar c)
{
    return QStringView(u"」』）》〉】”’)]").contains(c);
}

} // namespace

QList<qsizetype> Verse_Ends(QStringView line)
{
    QList<qsizetype> ends;
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (!Ends_Verse(line[i]))
            continue;
        qsizetype end = i + 1;
        // With a mark at 4 and a closing quote at 5, end is 6 and the scan resumes there.
        while (end < line.size() && (Closes(line[end]) || Ends_Verse(line[end])))
            ++end;
        ends.append(end);
        i = end - 1;
    }
    // Text without a closing mark still ends a verse; an empty line gives 0.
    if (ends.isEmpty() || ends.last() < line.size())
        ends.append(line.size());
    return ends;
}

// Only the piece is searched: from, a verse's end or the line's start, is
// a boundary itself.
QList<qsizetype> Character_Bounds(QStringView line, qsizetype from, qsizetype to)
{
    QList<qsizetype> bounds{from};
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, line.sliced(from, to - from));
    // The finder counts from the piece's start, hence the added from.
    for (qsizetype at = finder.toNextBoundary(); at != -1 && from + at < to; at = finder.toNextBoundary())
        bounds.append(from + at);
    bounds.append(to);
    return bounds;
}
