#include "poem_lookup.h"

int Find_Poem_Again(Ly_Library &library, const Poem_Fields &shown, bool was_new)
{
    const Lib_Index &index = library.m_Index;
    const int not_found = index.m_Poem_Count;
    if (was_new)
        return not_found;
    for (int i = 0; i < index.m_Poem_Count; ++i) {
        if (index.m_Poem_Title[i] != shown.m_Title)
            continue;
        // The author the fields showed is the record's, which may differ from
        // the index's line right after the title.
        if (library.Read_Poem(i, Poem_Form::Manager) && library.m_Record.m_Author == shown.m_Author)
            return i;
    }
    return not_found;
}

int Find_Saved_Poem(const Lib_Index &index, const Poem_Fields &saved)
{
    // Titles one by one: the saved poem is mostly the first one looked at.
    const auto is_saved
        = [&](int i) { return index.m_Poem_Author[i] == saved.m_Author && index.m_Poem_Title.One(i) == saved.m_Title; };
    if (const int k = int(index.m_Cat_Name.indexOf(saved.m_Cat)); k >= 0) {
        for (int i = 0; i < index.m_Poem_Count; ++i) {
            if (index.m_Poem_Pos[i] > index.m_Cat_Pos[k]) {
                if (index.m_Poem_Pos[i] < index.m_Cat_Pos[k + 1] && is_saved(i))
                    return i;
                break;
            }
        }
    }
    for (int i = 0; i < index.m_Poem_Count; ++i) {
        if (is_saved(i))
            return i;
    }
    return index.m_Poem_Count;
}

bool Same_Fields(const Poem_Fields &a, const Poem_Fields &b)
{
    return a.m_Cat == b.m_Cat && a.m_Title == b.m_Title && a.m_Author == b.m_Author && a.m_Body == b.m_Body
        && a.m_Note == b.m_Note;
}
