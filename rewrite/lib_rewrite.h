#pragma once

#include "lib_format.h"
#include "poem_fields.h"

#include <QByteArray>
#include <QByteArrayView>

// One rewrite of the library: which poem to leave out and where the edited
// poem goes.
struct Rewrite_Plan
{
    // The position of the author line of the poem to leave out (the line
    // after its title line); End_Mark leaves nothing out.
    Lib_Pos Skip_Pos = End_Mark;
    // The line in front of which the poem is written; End_Mark writes none.
    Lib_Pos Insert_Pos = End_Mark;
    // A header line for the poem's category goes in front of it.
    bool New_Cat = false;
    Poem_Fields Poem;
};

// The new library made from the old one's bytes. Kept lines are copied as
// their bytes, each followed by CR LF. The poem to leave out runs from its
// title line to its end line; the line after that end line is always kept,
// so removing the last record repeats its end line once. An insertion point
// at the end of the file, or one that no line start meets, writes the poem
// after the last line. False, with *out undefined, when the poem holds a
// character that GBK cannot represent.
bool Compose_Lib(QByteArrayView old, const Rewrite_Plan &plan, QByteArray *out);

// What a scan of these bytes finds, counted beyond the index's capacity.
struct Lib_Counts
{
    int Poems = 0;
    int Authors = 0;
    int Cats = 0;
};

Lib_Counts Count_Lib(QByteArrayView bytes);
