#include "poem_lookup.h"

int Find_Poem_Again(Ly_Library &library, const Poem_Fields &shown, bool was_new)
{
    const Lib_Index &index = library.Index;
    const int not_found = index.Last_Poem + 1;
    if (was_new)
        return not_found;
    for (int i = 0; i <= index.Last_Poem; ++i) {
        if (index.Poem_Title[i] != shown.Title)
            continue;
        // Only the title is in the index; the author comes from the record.
        if (library.Read_Poem(i, Poem_Form::Manager) && library.Record.Author == shown.Author)
            return i;
    }
    return not_found;
}

int Find_Saved_Poem(const Lib_Index &index, const Poem_Fields &saved)
{
    const auto is_saved
        = [&](int i) { return index.Poem_Title[i] == saved.Title && index.Poem_Author[i] == saved.Author; };
    for (int k = 0; k <= index.Last_Cat; ++k) {
        if (index.Cat_Name[k] != saved.Cat)
            continue;
        for (int i = 0; i <= index.Last_Poem; ++i) {
            if (index.Poem_Pos[i] > index.Cat_Pos[k]) {
                if (index.Poem_Pos[i] < index.Cat_Pos[k + 1] && is_saved(i))
                    return i;
                break;
            }
        }
        break;
    }
    for (int i = 0; i <= index.Last_Poem; ++i) {
        if (is_saved(i))
            return i;
    }
    return index.Last_Poem + 1;
}

bool Same_Fields(const Poem_Fields &a, const Poem_Fields &b)
{
    return a.Cat == b.Cat && a.Title == b.Title && a.Author == b.Author && a.Body == b.Body && a.Note == b.Note;
}
