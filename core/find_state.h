#pragma once

#include "lib_format.h"

#include <QList>
#include <QString>

class Ly_Library;
class Script_Converter;

// The search criteria of one program and the poems they leave. Kept for the
// whole run, so that the search dialog reopens with what the user left.
struct Find_State
{
    // Position in the dialog's category list: 0 any, k the category k - 1;
    // Find_Cat_Text is its name.
    int m_Find_Cat = 0;
    QString m_Find_Cat_Text;
    // Position in the dialog's author list: 0 any, else Find_Author_Text.
    // The dialog restores both choices by their text: after a rewrite the
    // positions may name other entries.
    int m_Find_Author = 0;
    QString m_Find_Author_Text;
    QString m_Find_Title;
    QString m_Find_Line;
    // Poem indices in library order, the first Hit_Count of them; the list
    // may hold more entries after those.
    QList<int> m_Hit_List;
    int m_Hit_Count = 0;
    // Set, the title and the poem text match a piece typed in either
    // script against poems stored in either; the viewer sets it.
    const Script_Converter *m_Either_Script = nullptr;
};

// Rebuilds Hit_List from the criteria: category, author, title and poem
// text, in that order, each skipped at its neutral value. Reads the open
// library file for the author and the poem text of each candidate, or, to
// match in either script, the index's folded library, made at the first
// such search.
void Run_Filters(Find_State &find, Ly_Library &library);
