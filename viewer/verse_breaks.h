#pragma once

#include "verse_marks.h"

#include <QList>
#include <QString>

#include <functional>

// Whether the text [from, to) of a line fits in one row of the page: in
// pixels across a horizontal page, in cells down a vertical column. A longer
// piece never fits where a shorter one from the same start does not.
using Piece_Fits = std::function<bool(qsizetype from, qsizetype to)>;

// Where a stored line that does not fit in one row breaks into rows: the
// positions at which each row after the first starts, in order (none when
// the whole line fits). A row ends after a verse, the last whose end still
// fits, so no verse is split; a verse that is longer than a row on its own
// is split into the fewest rows that hold it, of even length, and the next
// verse starts a row of its own. Closing quotes and brackets after a mark
// stay with their verse, and no character (a surrogate pair, a letter with
// its accents) is split.
QList<qsizetype> Verse_Breaks(const QString &line, const Piece_Fits &fits);
