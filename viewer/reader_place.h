#pragma once

#include "browse_state.h"
#include "poem_identity.h"

#include <QList>

#include <optional>

struct Lib_Index;

// A poem of the reader's place, with the index it had, which decides
// between poems of one identity.
struct Placed_Poem
{
    Poem_Identity m_Poem;
    int m_Place = 0;
};

// The reader's place: the poem the reader last turned to, and the list a
// search chose (nothing for the whole library).
struct Reader_Place
{
    std::optional<Placed_Poem> m_Poem;
    std::optional<QList<Placed_Poem>> m_List;
};

// The browse list and the page in a library read anew.
struct Followed_Place
{
    Browse_State m_Browse;
    // The reader's poem is at m_Browse.m_Show_Pos. Otherwise the page shows
    // another there for a while, and the reader's place stays.
    bool m_Found = false;
};

// Where the reader is in index, by the poems' identities: what is left of the
// chosen list, else the whole library, and in it the reader's poem, or the
// position shown before (within the list) when it is gone. The chosen list
// is looked up with finder, made over index, or without one with a finder
// made here.
Followed_Place Follow_Place(const Lib_Index &index, const Reader_Place &place, const Browse_State &before,
                            const Poem_Finder *finder = nullptr);

// What the window shows after a library was read anew.
enum class Shown_After {
    // The cover: the library holds no poem now.
    Cover,
    // The page at the browse position.
    Page,
    // As before: the cover the reader has not left yet.
    As_Before,
};

// From the poems the browse list holds now, whether the page shows, and
// whether the page gave way to the cover only because the library held no
// poem (that cover leads back to the page once the poems are back).
Shown_After Show_After_Reread(int poems_listed, bool page_shown, bool page_put_away);
