#pragma once

#include "lib_rewrite.h"
#include "poem_fields.h"

#include <optional>

// What Collect_Edits found changed in the fields.
enum class Edit_Change {
    None,
    // A field other than the category.
    Fields,
    Category,
};

// The manager's edit state: which poem is in the fields, what they were
// filled with, what they held when last read back, and where a rewrite
// leaves out and writes in.
struct Manager_State
{
    // The poem in the fields; nothing while a new poem is entered.
    std::optional<int> m_Cur_Index = 0;
    // Exactly what the fields were last filled with.
    Poem_Fields m_Shown;
    // The fields as Collect_Edits read them back; what a save writes.
    Poem_Fields m_Edit_Record;
    Edit_Change m_Edit_State = Edit_Change::None;
    // The first category named like Edit_Record.Cat; nothing for a new one.
    std::optional<int> m_Edit_Cat_Index;
    // The next rewrite: Skip_Pos, Insert_Pos and the poem it writes.
    Rewrite_Plan m_Plan;
};
