#include "reader_place.h"

#include "lib_reader.h"

#include <QSet>

Followed_Place Follow_Place(const Lib_Index &index, const Reader_Place &place, const Browse_State &before,
                            const Poem_Finder *finder)
{
    Followed_Place followed{before, false};
    Browse_State &browse = followed.m_Browse;
    QList<int> list;
    if (place.m_List) {
        std::optional<Poem_Finder> own;
        if (!finder)
            finder = &own.emplace(index);
        QSet<int> taken;
        for (const Placed_Poem &kept : std::as_const(*place.m_List)) {
            const std::optional<int> poem = finder->Find(kept.m_Poem, kept.m_Place);
            if (poem && !taken.contains(*poem)) {
                taken.insert(*poem);
                list.append(*poem);
            }
        }
    }
    // The whole library stays whole; nothing left of a search gives it
    // again, and the search's list comes back with its poems.
    if (list.isEmpty())
        browse.Show_Whole_Library(index.Poem_Count());
    else
        browse.m_Show_List = list;
    const std::optional<int> poem
        = place.m_Poem ? Find_Poem(index, place.m_Poem->m_Poem, place.m_Poem->m_Place) : std::nullopt;
    const qsizetype found = poem ? browse.m_Show_List.indexOf(*poem) : -1;
    followed.m_Found = found >= 0;
    // A poem gone leaves the page at its place in the list.
    if (followed.m_Found)
        browse.m_Show_Pos = int(found);
    else if (browse.m_Show_Pos >= browse.Show_Count())
        browse.m_Show_Pos = qMax(0, browse.Show_Count() - 1);
    return followed;
}

Shown_After Show_After_Reread(int poems_listed, bool page_shown, bool page_put_away)
{
    if (poems_listed == 0)
        return Shown_After::Cover;
    return page_shown || page_put_away ? Shown_After::Page : Shown_After::As_Before;
}
