#pragma once

#include "lib_reader.h"
#include "poem_fields.h"

#include <optional>

// Where the poem of the fields is in a library read anew after another
// manager saved it: the poem with the identity the fields showed before the
// user edited them (Poem_Identity) nearest the place it had, was. Nothing,
// a new poem, when no poem has it, or when the fields held a new poem (no
// place was).
std::optional<int> Find_Poem_Again(const Lib_Index &index, const Poem_Fields &shown, std::optional<int> was);

// Where a poem just saved is in the library read after the save. A save
// writes it first in its category, so the poem with the saved identity in a
// category of that name, nearest the first poem of the first such category
// (Find_Poem). Nothing when no poem has it.
std::optional<int> Find_Saved_Poem(const Lib_Index &index, const Poem_Fields &saved);

// True when the two hold the same five texts.
bool Same_Fields(const Poem_Fields &a, const Poem_Fields &b);
