#pragma once

#include "manager_window.h"

// The poem in the manager's fields as the tests count poems: its index, or
// Poem_Count while a new poem is entered.
inline int Shown_Poem_Of(const Manager_Window &w)
{
    return w.Editing().m_Cur_Index.value_or(w.Index().Poem_Count());
}
