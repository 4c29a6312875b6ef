/*
 * Turns a poem index into a Kept_Poem made of its identity, category name and place, and searches
 * a library's index by those three to get an index back.
 */
#include "kept_poems.h"

#include <QSet>

Kept_Poem Kept_Of(const Ly_Library &library, int i)
{
    const Lib_Index &index = library.Index();
    return Kept_Poem{Identity_Of(index, i), Cat_Name_Of(index, i), i};
}

std::optional<int> Find_Kept(const Ly_Library &library, const Kept_Poem &kept)
{
    return Find_Poem(library.Index(), kept.m_Poem, kept.m_Place, kept.m_Cat);
}

QList<int> Find_All_Kept(const Ly_Library &library, const QList<Kept_Poem> &kept)
{
    QSet<Poem_Identity> wanted;
    for (const Kept_Poem &poem : kept)
        wanted.insert(poem.m_Poem);
    const Poem_Finder finder(library.Index(), wanted);
    QList<int> found;
    QSet<int> met;
    for (const Kept_Poem &poem : kept) {
        const std::optional<int> i = finder.Find(poem.m_Poem, poem.m_Place, poem.m_Cat);
        // Two records can resolve to the same poem; the first keeps its position, so finds of 7,
        // 3, 7 give 7, 3.
        if (i && !met.contains(*i)) {
            met.insert(*i);
            found.append(*i);
        }
    }
    return found;
}
