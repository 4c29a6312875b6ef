#pragma once

#include "open_problem.h"

#include <QHash>
#include <QList>
#include <QString>

// The four tones of Middle Chinese: 平 上 去 入.
enum class Mc_Tone { Ping, Shang, Qu, Ru };

// One Middle Chinese reading of a character, as the zyenpheng dictionary
// spells it (白 brak, 盡 cinx), with the tone its spelling shows.
struct Mc_Reading
{
    QString m_Spelling; // empty for a tone only kTang gives, whose spelling is not known
    Mc_Tone m_Tone = Mc_Tone::Ping;
};

// The tone a spelling shows by its last letter: -p -t -k 入, -x 上, -h 去,
// and -d 去 as well (the rhymes 泰 祭 夬 廢, which have no other tone, are
// spelt thad, cied, kruad, pyad); any other ending 平.
Mc_Tone Tone_Of_Spelling(const QString &spelling);

// What a character's readings make of its place in a regulated line:
// level (平 ○), oblique (仄, that is 上 去 入 ●), readings of both (◐), or
// no reading at all (unmarked).
enum class Tone_Mark { None, Level, Oblique, Both };

Tone_Mark Mark_Of(const QList<Mc_Reading> &readings);
// ○ ● ◐, or a full-width space for a character without a reading.
QChar Mark_Char(Tone_Mark mark);

// Where Debian's rime-data-zyenpheng keeps its dictionary.
QString Default_Readings_Path();
// Where Debian's unicode-data keeps Unihan's readings, kTang among them.
QString Default_Tang_Path();

// The dictionary's largest sane size: it is some 300 KB; and the largest
// of the compressed Unihan readings (some 1.2 MB, 6 MB unpacked) and of
// what they unpack to.
constexpr qint64 Max_Readings_Bytes = qint64(16) * 1024 * 1024;
constexpr qint64 Max_Unpacked_Bytes = qint64(64) * 1024 * 1024;

// The Middle Chinese readings of single characters, from a dictionary in
// the zyenpheng format: a YAML header ending in a line "...", then a
// character, a tab and a spelling (apostrophes only part syllables) on each
// line, perhaps with a tab and a weight. Entries of more than one
// character, and spellings of anything but Latin letters, are passed over.
class Tone_Readings
{
public:
    // Unavailable until Load.
    Tone_Readings() = default;
    // Reads the dictionary at path, a regular file of at most
    // Max_Readings_Bytes; false, with Failure saying why, when it cannot.
    bool Load(const QString &path = Default_Readings_Path());
    // The same from the dictionary's bytes.
    void Parse(const QByteArray &bytes);
    // Adds the tones of Unihan's kTang (its Tang readings, in the
    // bzip2-compressed Unihan_Readings.txt at path) that a character's
    // readings lack: the dictionary lacks the level reading of 間 and of 歎,
    // for instance. A tone added is spelt as the character's reading of the
    // other tone is without its tone letter, or with x or h, where that
    // can be told; else with no spelling. False, with *why saying why, when
    // the file cannot be read or unpacked; the readings stay as they were.
    bool Add_Tang(const QString &path, QString *why);

    bool Available() const { return !m_Readings.isEmpty(); }
    QString Failure() const { return m_Why; }

    // c's readings, in the dictionary's order; none for a character it lacks.
    QList<Mc_Reading> Readings_Of(char32_t c) const { return m_Readings.value(c); }

private:
    QHash<char32_t, QList<Mc_Reading>> m_Readings;
    QString m_Why;
};
