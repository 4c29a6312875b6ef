#include "change_tracking.h"

void Collect_Edits(Manager_State &state, const Poem_Fields &fields, const Lib_Index &index)
{
    state.Edit_State = Edit_Change::None;
    state.Edit_Record = fields;
    const Poem_Fields &e = state.Edit_Record;
    const Poem_Fields &shown = state.Shown;
    if (e.Title != shown.Title || e.Author != shown.Author || e.Body != shown.Body || e.Note != shown.Note)
        state.Edit_State = Edit_Change::Fields;
    if (e.Cat != shown.Cat)
        state.Edit_State = Edit_Change::Category;
    state.Edit_Cat_Index = -1;
    for (int i = 0; i <= index.Last_Cat; ++i) {
        if (index.Cat_Name[i] == e.Cat) {
            state.Edit_Cat_Index = i;
            break;
        }
    }
}

void Place_Edit(Manager_State &state, const Lib_Index &index)
{
    // A poem that is not in the library (a new one) leaves nothing out.
    const bool in_library = state.Cur_Index >= 0 && state.Cur_Index <= index.Last_Poem;
    Rewrite_Plan &plan = state.Plan;
    plan.Skip_Pos = in_library ? index.Poem_Pos[state.Cur_Index] : End_Mark;
    plan.Insert_Pos = state.Edit_Cat_Index >= 0 ? index.Cat_Pos[state.Edit_Cat_Index] : 1;
    plan.New_Cat = state.Edit_Cat_Index < 0;
    plan.Poem = state.Edit_Record;
}

void Place_Delete(Manager_State &state, const Lib_Index &index)
{
    const bool in_library = state.Cur_Index >= 0 && state.Cur_Index <= index.Last_Poem;
    state.Plan = Rewrite_Plan();
    state.Plan.Skip_Pos = in_library ? index.Poem_Pos[state.Cur_Index] : End_Mark;
}
