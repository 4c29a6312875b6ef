#pragma once

#include "lib_format.h"
#include "poem_fields.h"

#include <QtGlobal>

// The manager's edit state: which poem is in the fields, what they were
// filled with, what they held when last read back, and where a rewrite
// leaves out and writes in.
struct Manager_State
{
    // The poem in the fields; Last_Poem + 1 while a new poem is entered.
    qint16 Cur_Index = 0;
    // Exactly what the fields were last filled with.
    Poem_Fields Shown;
    // The fields as Collect_Edits read them back; what a save writes.
    Poem_Fields Edit_Record;
    // 0 nothing changed, 1 a field other than the category changed, 2 the
    // category changed.
    qint16 Edit_State = 0;
    // The first category named like Edit_Record.Cat, -1 for a new one.
    qint16 Edit_Cat_Index = -1;
    Lib_Pos Skip_Pos = End_Mark;
    Lib_Pos Insert_Pos = End_Mark;
};
