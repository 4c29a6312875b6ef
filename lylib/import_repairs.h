#pragma once

#include "poem_fields.h"

#include <QList>
#include <QString>

// What an import changes in a poem so that the library can hold it.
enum class Repair_Kind {
    Lost_Title, // an empty title became Lost_Title
    Full_Width_Line, // a line that began with a marker begins with its full-width form
    Stand_In, // a character the library cannot hold became the stand-in mark
    Dropped_Format // a format character the library cannot hold, which shows nothing, was left out
};

struct Repair
{
    Repair_Kind m_Kind;
    QString m_What; // said with --verbose
};

// The title given to a poem whose title is lost.
inline const QString Lost_Title = QStringLiteral("失题");

// True when a poem text holds no character but punctuation and spaces: a
// record of a poem that did not survive, not a poem.
bool Is_Punctuation_Only(const QString &body);

// Changes the fields the way the library can hold them, and says what it
// changed: an empty title becomes Lost_Title; with stand_in, each
// character GBK lacks, or whose GBK form strict readers refuse, in the
// title, the author, the poem text or the note becomes the stand-in mark 〓
// and the note gets a line naming it with its code point (stand_in.h), one
// for each, in the order they stand, except a format character (U+200B,
// U+FEFF, the bidi controls), which shows nothing and is left out (the mark
// never stands for one: Can_Stand_In), and a control character, left for
// the field checks to refuse; a line of the poem text, or of the
// note after its first, that would begin with a marker character begins
// with that character's full-width form (［ ＜ （ ／ ＼) instead. Without
// stand_in, such characters stay for the field checks to refuse.
QList<Repair> Repair_Fields(Poem_Fields *fields, bool stand_in);
