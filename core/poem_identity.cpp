#include "poem_identity.h"

#include "lib_reader.h"

#include <algorithm>

size_t qHash(const Poem_Identity &poem, size_t seed) noexcept
{
    return qHashMulti(seed, poem.m_Title, poem.m_Author);
}

Poem_Identity Identity_Of(const Lib_Index &index, int i)
{
    return Poem_Identity{index.m_Poem_Title[i], index.m_Effective_Author[i]};
}

// Outwards from near, the earlier side first, so that the first poem found
// is the nearest; the author first and the title alone, which the index may
// not have decoded yet: a poem looked for is mostly found at once.
std::optional<int> Find_Poem(const Lib_Index &index, const Poem_Identity &poem, int near)
{
    const auto is_it = [&](int i) {
        return index.m_Effective_Author[i] == poem.m_Author && index.m_Poem_Title.One(i) == poem.m_Title;
    };
    const int count = index.Poem_Count();
    if (count == 0)
        return std::nullopt;
    const int from = std::clamp(near, 0, count - 1);
    for (int step = 0; from - step >= 0 || from + step < count; ++step) {
        if (from - step >= 0 && is_it(from - step))
            return from - step;
        if (step > 0 && from + step < count && is_it(from + step))
            return from + step;
    }
    return std::nullopt;
}

Poem_Finder::Poem_Finder(const Lib_Index &index)
{
    m_Places.reserve(index.Poem_Count());
    for (int i = 0; i < index.Poem_Count(); ++i)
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
