#include "verse_breaks.h"

#include <QTextBoundaryFinder>

namespace {

bool Closes(QChar c)
{
    return QStringView(u"」』）》〉】”’)]").contains(c);
}

// The ends of the line's verses, the line's end last.
QList<qsizetype> Verse_Ends(const QString &line)
{
    QList<qsizetype> ends;
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (!Ends_Verse(line[i]))
            continue;
        qsizetype end = i + 1;
        while (end < line.size() && (Closes(line[end]) || Ends_Verse(line[end])))
            ++end;
        ends.append(end);
        i = end - 1;
    }
    if (ends.isEmpty() || ends.last() < line.size())
        ends.append(line.size());
    return ends;
}

// The places between whole characters within [from, to), from and to
// included.
QList<qsizetype> Character_Bounds(const QString &line, qsizetype from, qsizetype to)
{
    QList<qsizetype> bounds{from};
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, line);
    finder.setPosition(from);
    for (qsizetype at = finder.toNextBoundary(); at != -1 && at < to; at = finder.toNextBoundary())
        bounds.append(at);
    bounds.append(to);
    return bounds;
}

// How many rows a greedy fill takes, each row as long as it fits, a row
// at least one character: no split into fewer rows fits.
qsizetype Fewest_Rows(const QList<qsizetype> &bounds, const Piece_Fits &fits)
{
    const qsizetype characters = bounds.size() - 1;
    qsizetype rows = 0;
    for (qsizetype start = 0; start < characters; ++rows) {
        // The furthest end that fits, found by halving.
        qsizetype fitting = start + 1;
        qsizetype too_far = characters + 1;
        while (too_far - fitting > 1) {
            const qsizetype middle = fitting + (too_far - fitting) / 2;
            if (fits(bounds[start], bounds[middle]))
                fitting = middle;
            else
                too_far = middle;
        }
        start = fitting;
    }
    return rows;
}

// A verse too long for a row, in the fewest rows of (nearly) equal length
// in characters that each fit; one character a row when even one does not.
QList<qsizetype> Even_Breaks(const QString &line, qsizetype from, qsizetype to, const Piece_Fits &fits)
{
    const QList<qsizetype> bounds = Character_Bounds(line, from, to);
    const qsizetype characters = bounds.size() - 1;
    QList<qsizetype> breaks;
    for (qsizetype rows = qMax<qsizetype>(2, Fewest_Rows(bounds, fits)); rows <= characters; ++rows) {
        breaks.clear();
        bool all_fit = true;
        for (qsizetype row = 1; row <= rows; ++row) {
            const qsizetype start = characters * (row - 1) / rows;
            const qsizetype end = characters * row / rows;
            all_fit = all_fit && fits(bounds[start], bounds[end]);
            if (row < rows)
                breaks.append(bounds[end]);
        }
        if (all_fit)
            break;
    }
    return breaks;
}

} // namespace

QList<qsizetype> Verse_Breaks(const QString &line, const Piece_Fits &fits)
{
    const QList<qsizetype> ends = Verse_Ends(line);
    QList<qsizetype> breaks;
    qsizetype start = 0;
    qsizetype next = 0; // the first verse end after start
    while (start < line.size()) {
        qsizetype last_fit = -1;
        for (qsizetype i = next; i < ends.size() && fits(start, ends[i]); ++i)
            last_fit = i;
        const qsizetype end_index = last_fit >= 0 ? last_fit : next;
        if (last_fit < 0)
            breaks += Even_Breaks(line, start, ends[end_index], fits);
        start = ends[end_index];
        next = end_index + 1;
        if (start < line.size())
            breaks.append(start);
    }
    return breaks;
}
