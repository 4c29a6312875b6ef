/*
 * Turns the fields' texts into a rewrite plan, all kept in the shared Manager_State. Collect_Edits
 * must run before Place_Edit, with the same index, since placing uses the record and category
 * number it leaves; Place_Delete needs neither.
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
    // Tested last so that it wins: title and category both changed give Category.
    if (e.m_Cat != shown.m_Cat)
        state.m_Edit_State = Edit_Change::Category;
    // Without this, a name not found would keep an earlier call's number.
    state.m_Edit_Cat_Index.reset();
    for (int i = 0; i < index.Cat_Count(); ++i) {
        if (index.m_Cat_Name[i] == e.m_Cat) {
            state.m_Edit_Cat_Index = i;
            break;
        }
    }
}

namespace {

// The poem Cur_Index names in the library; a poem that is not in it (a new
// one) leaves nothing out.
std::optional<Lib_Pos> Skip_Pos_Of(const Manager_State &state, const Lib_Index &index)
{
    const std::optional<int> cur = state.m_Cur_Index;
    if (cur && *cur >= 0 && *cur < index.Poem_Count())
        return index.m_Poem_Pos[*cur];
    return std::nullopt;
}

} // namespace

void Place_Edit(Manager_State &state, const Lib_Index &index)
{
    Rewrite_Plan &plan = state.m_Plan;
    plan.m_Skip_Pos = Skip_Pos_Of(state, index);
    // Right behind the category's header line, or the start of the file for a new category.
    plan.m_Insert_Pos = state.m_Edit_Cat_Index ? index.m_Cat_Pos[*state.m_Edit_Cat_Index] : 0;
    plan.m_New_Cat = !state.m_Edit_Cat_Index;
    plan.m_Poem = state.m_Edit_Record;
}

void Place_Delete(Manager_State &state, const Lib_Index &index)
{
    // A fresh plan drops the poem and insert position of an earlier Place_Edit.
    state.m_Plan = Rewrite_Plan();
    state.m_Plan.m_Skip_Pos = Skip_Pos_Of(state, index);
}
