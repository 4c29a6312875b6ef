#pragma once

#include "lib_reader.h"
#include "reading_store.h"

#include <QList>

#include <optional>

// Poem i of library as the reader's lists keep it.
Kept_Poem Kept_Of(const Ly_Library &library, int i);

// The poem of library that kept stands for (Find_Poem, its category first);
// nothing when there is none.
std::optional<int> Find_Kept(const Ly_Library &library, const Kept_Poem &kept);

// The poems that kept stand for, in their order, each once: a poem gone
// from the library, or met again, leaves no entry. The index is gone
// through once.
QList<int> Find_All_Kept(const Ly_Library &library, const QList<Kept_Poem> &kept);
