/*
 * Finds what the user changed and turns it into positions for the next rewrite. Collect_Edits must
 * run before Place_Edit, which takes the record and the category index from it; Place_Delete needs
 * only Cur_Index.
 */
#include "change_tracking.h"

void Collect_Edits(Manager_State &state, const Poem_Fields &fields, const Lib_Index &index)
{
    state.m_Edit_State = Edit_Change::None;
    state.m_Edit_Record = fields;
    const Poem_Fields &e = state.m_Edit_Record;
    const Poem_Fields &shown = state.m_Shown;
    if (e.m_Title != shown.m_Title || e.m_Author != shown.m_Author || e.m_Body != shown.m_Body
        || e.m_Note != shown.m_Note)
        state.m_Edit_State = Edit_Change::Fields;
    // Tested last so that it wins: a new title together with a new category gives Category.
    if (e.m_Cat != shown.m_Cat)
        state.m_Edit_State = Edit_Change::Category;
    state.m_Edit_Cat_Index = -1;
    for (int i = 0; i < index.m_Cat_Count; ++i) {
        if (index.m_Cat_Name[i] == e.m_Cat) {
            state.m_Edit_Cat_Index = i;
            break;
        }
    }
}

void Place_Edit(Manager_State &state, const Lib_Index &index)
{
    // A poem that is not in the library (a new one) leaves nothing out.
    const bool in_library = state.m_Cur_Index >= 0 && state.m_Cur_Index < index.m_Poem_Count;
    Rewrite_Plan &plan = state.m_Plan;
    plan.m_Skip_Pos = in_library ? index.m_Poem_Pos[state.m_Cur_Index] : End_Mark;
    // Positions count from 1, so a poem of a new category goes in at the very start.
    plan.m_Insert_Pos = state.m_Edit_Cat_Index >= 0 ? index.m_Cat_Pos[state.m_Edit_Cat_Index] : 1;
    plan.m_New_Cat = state.m_Edit_Cat_Index < 0;
    plan.m_Poem = state.m_Edit_Record;
}

void Place_Delete(Manager_State &state, const Lib_Index &index)
{
    const bool in_library = state.m_Cur_Index >= 0 && state.m_Cur_Index < index.m_Poem_Count;
    // A fresh plan drops the poem and New_Cat left by an earlier Place_Edit.
    state.m_Plan = Rewrite_Plan();
    state.m_Plan.m_Skip_Pos = in_library ? index.m_Poem_Pos[state.m_Cur_Index] : End_Mark;
}
