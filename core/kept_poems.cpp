#include "kept_poems.h"

#include <QHash>
#include <QSet>

namespace {

QString Cat_Of(const Ly_Library &library, int i)
{
    const std::optional<int> cat = library.Poem_Cat(i);
    return cat ? library.Index().m_Cat_Name[*cat] : QString();
}

QString Title_And_Author(const QString &title, const QString &author)
{
    return title + u'\x1f' + author;
}

// Of the poems in candidates (rising), the one kept stands for.
int Best_Of(const Ly_Library &library, const QList<int> &candidates, const Kept_Poem &kept)
{
    int best = -1;
    bool best_in_cat = false;
    for (int i : candidates) {
        const bool in_cat = Cat_Of(library, i) == kept.m_Cat;
        if (best < 0 || (in_cat && !best_in_cat)
            || (in_cat == best_in_cat && qAbs(i - kept.m_Place) < qAbs(best - kept.m_Place))) {
            best = i;
            best_in_cat = in_cat;
        }
    }
    return best;
}

} // namespace

Kept_Poem Kept_Of(const Ly_Library &library, int i)
{
    const Lib_Index &index = library.Index();
    return Kept_Poem{index.m_Poem_Title[i], index.m_Effective_Author[i], Cat_Of(library, i), i};
}

int Find_Kept(const Ly_Library &library, const Kept_Poem &kept)
{
    const Lib_Index &index = library.Index();
    QList<int> candidates;
    for (int i = 0; i < index.Poem_Count(); ++i) {
        if (index.m_Poem_Title[i] == kept.m_Title && index.m_Effective_Author[i] == kept.m_Author)
            candidates.append(i);
    }
    return Best_Of(library, candidates, kept);
}

QList<int> Find_All_Kept(const Ly_Library &library, const QList<Kept_Poem> &kept)
{
    QSet<QString> wanted;
    for (const Kept_Poem &poem : kept)
        wanted.insert(Title_And_Author(poem.m_Title, poem.m_Author));
    const Lib_Index &index = library.Index();
    QHash<QString, QList<int>> places;
    for (int i = 0; i < index.Poem_Count(); ++i) {
        const QString key = Title_And_Author(index.m_Poem_Title[i], index.m_Effective_Author[i]);
        if (wanted.contains(key))
            places[key].append(i);
    }
    QList<int> found;
    QSet<int> met;
    for (const Kept_Poem &poem : kept) {
        const int i = Best_Of(library, places.value(Title_And_Author(poem.m_Title, poem.m_Author)), poem);
        if (i >= 0 && !met.contains(i)) {
            met.insert(i);
            found.append(i);
        }
    }
    return found;
}
