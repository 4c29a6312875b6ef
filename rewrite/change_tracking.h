#pragma once

#include "edit_state.h"
#include "lib_reader.h"
#include "lib_rewrite.h"

// Takes the fields' texts as Edit_Record and compares them with the shown
// record: sets Edit_State and Edit_Cat_Index.
void Collect_Edits(Manager_State &state, const Poem_Fields &fields, const Lib_Index &index);

// The rewrite that saves Edit_Record as poem Cur_Index: Skip_Pos, Insert_Pos
// and whether a header for a new category goes with it.
void Place_Edit(Manager_State &state, const Lib_Index &index);

// The rewrite that deletes poem Cur_Index and writes nothing in.
void Place_Delete(Manager_State &state, const Lib_Index &index);
