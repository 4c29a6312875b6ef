#include "poem_identity.h"

#include "lib_reader.h"
#include "script_fold.h"

#include <algorithm>

namespace {

QString Cat_Name(const QList<Lib_Pos> &poem_pos, const QList<Lib_Pos> &cat_pos, const QList<QString> &cat_name, int i)
{
    const std::optional<int> cat = Cat_Before(cat_pos, poem_pos[i]);
    return cat ? cat_name[*cat] : QString();
}

// Of places (rising), the one nearest near; of two as near, the earlier.
std::optional<int> Nearest(const QList<int> &places, int near)
{
    const auto after = std::lower_bound(places.cbegin(), places.cend(), near);
    std::optional<int> best;
    if (after != places.cend())
        best = *after;
    if (after != places.cbegin() && (!best || qint64(near) - *(after - 1) <= qint64(*best) - near))
        best = *(after - 1);
    return best;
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

Poem_Identity Folded_Identity(const Poem_Identity &poem)
{
    return Poem_Identity{Fold_Text(poem.m_Title), Fold_Text(poem.m_Author)};
}

QString Cat_Name_Of(const Lib_Index &index, int i)
{
    return Cat_Name(index.m_Poem_Pos, index.m_Cat_Pos, index.m_Cat_Name, i);
}

// Outwards from near, the earlier side first, so that the first poem found
// is the nearest; the author first and the title alone, which the index may
// not have decoded yet: a poem looked for is mostly found at once. A poem
// outside the category asked for is kept only until one inside is met.
std::optional<int> Find_Poem(const Lib_Index &index, const Poem_Identity &poem, int near,
                             const std::optional<QString> &cat)
{
    const auto is_it = [&](int i) {
        return index.m_Effective_Author[i] == poem.m_Author && index.m_Poem_Title.One(i) == poem.m_Title;
    };
    const int count = index.Poem_Count();
    if (count == 0)
        return std::nullopt;
    std::optional<int> nearest;
    const auto met = [&](int i) {
        if (!is_it(i))
            return false;
        if (!nearest)
            nearest = i;
        return !cat || Cat_Name_Of(index, i) == *cat;
    };
    const int from = std::clamp(near, 0, count - 1);
    for (int step = 0; from - step >= 0 || from + step < count; ++step) {
        if (from - step >= 0 && met(from - step))
            return from - step;
        if (step > 0 && from + step < count && met(from + step))
            return from + step;
    }
    return nearest;
}

Poem_Finder::Poem_Finder(const Lib_Index &index) : Poem_Finder(index, nullptr)
{}

Poem_Finder::Poem_Finder(const Lib_Index &index, const QSet<Poem_Identity> &only) : Poem_Finder(index, &only)
{}

Poem_Finder::Poem_Finder(const Lib_Index &index, const QSet<Poem_Identity> *only)
    : m_Poem_Pos(index.m_Poem_Pos), m_Cat_Pos(index.m_Cat_Pos), m_Cat_Name(index.m_Cat_Name)
{
    m_Places.reserve(only ? only->size() : index.Poem_Count());
    for (int i = 0; i < index.Poem_Count(); ++i) {
        const Poem_Identity poem = Identity_Of(index, i);
        if (!only || only->contains(poem))
            m_Places[poem].append(i);
    }
}

std::optional<int> Poem_Finder::Find(const Poem_Identity &poem, int near, const std::optional<QString> &cat) const
{
    const auto places = m_Places.constFind(poem);
    if (places == m_Places.cend())
        return std::nullopt;
    if (cat) {
        QList<int> in_cat;
        for (int i : *places) {
            if (Cat_Name(m_Poem_Pos, m_Cat_Pos, m_Cat_Name, i) == *cat)
                in_cat.append(i);
        }
        if (!in_cat.isEmpty())
            return Nearest(in_cat, near);
    }
    return Nearest(*places, near);
}
