#pragma once

#include "lib_format.h"

#include <QList>
#include <QString>

class Ly_Library;

// The search criteria of one program and the poems they leave. Kept for the
// whole run, so that the search dialog reopens with what the user left.
struct Find_State
{
    // Position in the dialog's category list: 0 any, k the category k - 1;
    // Find_Cat_Text is its name.
    int Find_Cat = 0;
    QString Find_Cat_Text;
    // Position in the dialog's author list: 0 any, else Find_Author_Text.
    // The dialog restores both choices by their text: after a rewrite the
    // positions may name other entries.
    int Find_Author = 0;
    QString Find_Author_Text;
    QString Find_Title;
    QString Find_Line;
    // Poem indices in library order, up to Last_Hit (-1: no hits); the list
    // may hold more entries after it.
    QList<int> Hit_List;
    int Last_Hit = -1;
};

// Rebuilds Hit_List from the criteria: category, author, title and poem
// text, in that order, each skipped at its neutral value. Reads the open
// library file for the author and the poem text of each candidate.
void Run_Filters(Find_State &find, Ly_Library &library);
