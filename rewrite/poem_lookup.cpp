/*
 * Both searches reduce the fields to title and author and give Find_Poem an index to start from;
 * only the one after a save also passes the category.
 */
#include "poem_lookup.h"

#include "poem_identity.h"

namespace {

Poem_Identity Identity_Of(const Poem_Fields &fields)
{
    return Poem_Identity{fields.m_Title, fields.m_Author};
}

} // namespace

std::optional<int> Find_Poem_Again(const Lib_Index &index, const Poem_Fields &shown, std::optional<int> was)
{
    if (!was)
        return std::nullopt;
    return Find_Poem(index, Identity_Of(shown), *was);
}

std::optional<int> Find_Saved_Poem(const Lib_Index &index, const Poem_Fields &saved)
{
    // The first poem after the category's header; the first of all without one.
    int first_of_cat = 0;
    if (const int k = int(index.m_Cat_Name.indexOf(saved.m_Cat)); k >= 0) {
        // With poems at 10, 50 and 90 and the header at 40, this stops at index 1; when no poem
        // follows the header it ends at Poem_Count().
        while (first_of_cat < index.Poem_Count() && index.m_Poem_Pos[first_of_cat] < index.m_Cat_Pos[k])
            ++first_of_cat;
    }
    return Find_Poem(index, Identity_Of(saved), first_of_cat, saved.m_Cat);
}

bool Same_Fields(const Poem_Fields &a, const Poem_Fields &b)
{
    return a.m_Cat == b.m_Cat && a.m_Title == b.m_Title && a.m_Author == b.m_Author && a.m_Body == b.m_Body
        && a.m_Note == b.m_Note;
}
