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

bool Same_Fields(const Poem_Fields &a, const Poem_Fields &b)
{
    return a.Cat == b.Cat && a.Title == b.Title && a.Author == b.Author && a.Body == b.Body && a.Note == b.Note;
}
