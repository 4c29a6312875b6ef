#include "poem_identity.h"

#include "lib_reader.h"

#include <algorithm>

namespace {

// True when poem i is nearer near than the best so far (none: -1).
bool Nearer(int i, int best, int near)
{
    return best < 0 || qAbs(qint64(i) - near) < qAbs(qint64(best) - near);
}

} // namespace

size_t qHash(const Poem_Identity &poem, size_t seed) noexcept
{
    return qHashMulti(seed, poem.m_Title, poem.m_Author);
}

Poem_Identity Identity_Of(const Lib_Index &index, int i)
{
    return Poem_Identity{index.m_Poem_Title[i], index.m_Effective_Author[i]};
}

std::optional<int> Find_Poem(const Lib_Index &index, const Poem_Identity &poem, int near)
{
    int best = -1;
    for (int i = 0; i < index.m_Poem_Count; ++i) {
        if (index.m_Poem_Title[i] == poem.m_Title && index.m_Effective_Author[i] == poem.m_Author
            && Nearer(i, best, near))
            best = i;
    }
    return best < 0 ? std::nullopt : std::optional<int>(best);
}

Poem_Finder::Poem_Finder(const Lib_Index &index)
{
    m_Places.reserve(index.m_Poem_Count);
    for (int i = 0; i < index.m_Poem_Count; ++i)
        m_Places[Identity_Of(index, i)].append(i);
}

std::optional<int> Poem_Finder::Find(const Poem_Identity &poem, int near) const
{
    const auto places = m_Places.constFind(poem);
    if (places == m_Places.cend())
        return std::nullopt;
    // The first place at or after near, and the one before it.
    const auto after = std::lower_bound(places->cbegin(), places->cend(), near);
    int best = -1;
    if (after != places->cend())
        best = *after;
    // Of two as near, the earlier.
    if (after != places->cbegin() && (best < 0 || qint64(near) - *(after - 1) <= qint64(best) - near))
        best = *(after - 1);
    return best;
}
