#pragma once

#include "verse_marks.h"

#include <QList>
#include <QStringView>

// The ends of the line's verses, the line's end last: closing quotes and
// brackets after a mark stay with their verse.
QList<qsizetype> Verse_Ends(QStringView line);

// The places between whole characters (a surrogate pair, a letter with its
// accents) within [from, to), from and to included.
QList<qsizetype> Character_Bounds(QStringView line, qsizetype from, qsizetype to);

namespace Verse_Breaking {

// How many rows a greedy fill takes, each row as long as it fits, a row
// at least one character: no split into fewer rows fits. Each row's end is
// found by doubling, then halving, from its start, so a row costs measures
// of pieces about as long as it.
template <typename Fits>
qsizetype Fewest_Rows(const QList<qsizetype> &bounds, const Fits &fits)
{
    const qsizetype characters = bounds.size() - 1;
    qsizetype rows = 0;
    for (qsizetype start = 0; start < characters; ++rows) {
        qsizetype fitting = start + 1;
        qsizetype too_far = characters + 1;
        for (qsizetype step = 1; fitting + step < too_far; step *= 2) {
            if (!fits(bounds[start], bounds[fitting + step])) {
                too_far = fitting + step;
                break;
            }
            fitting += step;
        }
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

// A split that fails stops measuring at the row that does not fit; after this many the rows grow in number faster, so
// that an uneven line costs no more than a few passes over it.
constexpr qsizetype Even_Tries = 8;

// A line of at most this many verses is first measured whole.
constexpr qsizetype Few_Verses = 4;

// A verse [from, to) too long for a row, in the fewest rows of (nearly)
// equal length in characters that each fit; one character a row when even
// one does not.
template <typename Fits>
QList<qsizetype> Even_Breaks(QStringView line, qsizetype from, qsizetype to, const Fits &fits)
{
    const QList<qsizetype> bounds = Character_Bounds(line, from, to);
    const qsizetype characters = bounds.size() - 1;
    QList<qsizetype> breaks;
    qsizetype tries = 0;
    for (qsizetype rows = qMax<qsizetype>(2, Fewest_Rows(bounds, fits)); rows <= characters;
         rows = ++tries < Even_Tries ? rows + 1 : qMin(characters, rows + rows / 8 + 1)) {
        breaks.clear();
        bool all_fit = true;
        for (qsizetype row = 1; row <= rows; ++row) {
            const qsizetype start = characters * (row - 1) / rows;
            const qsizetype end = characters * row / rows;
            all_fit = all_fit && fits(bounds[start], bounds[end]);
            if (row < rows)
                breaks.append(bounds[end]);
        }
        if (all_fit || rows == characters)
            break;
    }
    return breaks;
}

} // namespace Verse_Breaking

// Where a stored line that does not fit in one row breaks into rows: the
// positions at which each row after the first starts, in order (none when
// the whole line fits). fits(from, to) tells whether the piece [from, to)
// of the line fits in one row: in pixels across a horizontal page, in cells
// down a vertical column; a longer piece never fits where a shorter one from
// the same start does not. A row ends after a verse, the last whose end
// still fits, so no verse is split; a verse that is longer than a row on
// its own is split into the fewest rows that hold it, of even length, and
// the next verse starts a row of its own. No character (a surrogate pair, a
// letter with its accents) is split.
template <typename Fits>
QList<qsizetype> Verse_Breaks(QStringView line, const Fits &fits)
{
    const QList<qsizetype> ends = Verse_Ends(line);
    // A line of a few verses, as nearly every line of a poem is, mostly fits
    // whole: one measure then tells, not one a verse.
    if (ends.size() > 1 && ends.size() <= Verse_Breaking::Few_Verses && fits(0, line.size()))
        return {};
    QList<qsizetype> breaks;
    qsizetype start = 0;
    qsizetype next = 0; // the first verse end after start
    while (start < line.size()) {
        qsizetype last_fit = -1;
        for (qsizetype i = next; i < ends.size() && fits(start, ends[i]); ++i)
            last_fit = i;
        const qsizetype end_index = last_fit >= 0 ? last_fit : next;
        if (last_fit < 0)
            breaks += Verse_Breaking::Even_Breaks(line, start, ends[end_index], fits);
        start = ends[end_index];
        next = end_index + 1;
        if (start < line.size())
            breaks.append(start);
    }
    return breaks;
}
