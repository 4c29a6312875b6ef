#pragma once

#include "lib_format.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <optional>

struct Lib_Index;

// What makes a poem the same poem wherever it is met again: in the library
// read anew after its file changed, in the settings of an earlier run, in the
// manager's fields after another manager saved. Its title and the author its
// record gives when read (Lib_Index::m_Effective_Author). Poems that share
// both are told apart by their category, when one is asked for, then by
// their place, nearest first.
struct Poem_Identity
{
    QString m_Title;
    QString m_Author;

    friend bool operator==(const Poem_Identity &a, const Poem_Identity &b)
    {
        return a.m_Title == b.m_Title && a.m_Author == b.m_Author;
    }
    friend bool operator!=(const Poem_Identity &a, const Poem_Identity &b) { return !(a == b); }
};

size_t qHash(const Poem_Identity &poem, size_t seed = 0) noexcept;

// Poem i of index.
Poem_Identity Identity_Of(const Lib_Index &index, int i);

// The same poem in the other script, or with variant characters: the
// identity with both texts folded (Fold_Text).
Poem_Identity Folded_Identity(const Poem_Identity &poem);

// The name of the category that holds poem i of index; empty when no header
// stands before it.
QString Cat_Name_Of(const Lib_Index &index, int i);

// The poem of index with this identity: of those in a category named cat,
// when cat is given and any is, the one nearest poem index near, else of
// them all (of two as near, the earlier); nothing when no poem has it. It
// reads the index only.
std::optional<int> Find_Poem(const Lib_Index &index, const Poem_Identity &poem, int near = 0,
                             const std::optional<QString> &cat = std::nullopt);

// The same look-up for many poems in one index: the index is gone through
// once, each look-up then costs as many steps as poems share the identity.
class Poem_Finder
{
public:
    explicit Poem_Finder(const Lib_Index &index);
    // For the poems of these identities alone: it keeps no more.
    Poem_Finder(const Lib_Index &index, const QSet<Poem_Identity> &only);
    std::optional<int> Find(const Poem_Identity &poem, int near = 0,
                            const std::optional<QString> &cat = std::nullopt) const;

private:
    Poem_Finder(const Lib_Index &index, const QSet<Poem_Identity> *only);

    // The poem indices of each identity, rising.
    QHash<Poem_Identity, QList<int>> m_Places;
    // The index's lists a poem's category is told from, shared: the finder
    // outlives the index it was made from.
    QList<Lib_Pos> m_Poem_Pos;
    QList<Lib_Pos> m_Cat_Pos;
    QList<QString> m_Cat_Name;
};
