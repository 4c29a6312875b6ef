#pragma once

#include "lib_format.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class Ly_Library;
struct Lib_Index;

// The search criteria of one program and the poems they leave. Kept for the
// whole run, so that the search dialog reopens with what the user left.
struct Find_State
{
    // The category, by its place among the library's, from 0; none for
    // any. Find_Cat_Text is its name.
    std::optional<int> m_Find_Cat;
    QString m_Find_Cat_Text;
    // The author, by its place among the dialog's sorted author entries,
    // from 0; none for any. Find_Author_Text is the entry, one of
    // Author_Entries. The dialog restores both choices by their text: after
    // a rewrite the places may name other entries.
    std::optional<int> m_Find_Author;
    QString m_Find_Author_Text;
    QString m_Find_Title;
    QString m_Find_Line;
    // Poem indices: the Exact_Count exact hits in library order, then the
    // near ones in library order.
    QList<int> m_Hit_List;
    int m_Exact_Count = 0;
    // Near hits are sought while the exact ones are fewer than this: the
    // rows the results list shows.
    int m_Near_Below = 20;
    // Set, the title, the text and the author match in either script with
    // variant characters folded (Fold_Text), stand-ins as their originals;
    // else exactly as stored.
    bool m_Either_Script = true;
};

// Rebuilds Hit_List from the criteria: category, author, title and poem
// text, in that order, each skipped at its neutral value. A title or text
// piece of Near_Length characters or more whose exact hits are fewer than
// Near_Below also finds the poems holding it with one character different,
// after the exact hits. Matching in either script uses the index's folded
// library (Library_Fold), waited for, or made now when it is not being made.
void Run_Filters(Find_State &find, const Ly_Library &library);

// The hits in a list of their own size, to keep: Hit_List keeps room for
// every poem, so that a keystroke never allocates it again.
QList<int> Hits_Of(const Find_State &find);

constexpr int Near_Length = 3;

// The author list's entries, unsorted: each name of the library, or, to
// match in either script, the names that fold alike as one entry, its
// forms as the library writes them joined by Author_Form_Joiner
// ("王維／王维").
QStringList Author_Entries(const Lib_Index &index, bool either_script);
constexpr char16_t Author_Form_Joiner = u'／';
// The forms of an entry.
QStringList Author_Forms(const QString &entry);

// Makes the folded library of the index now, when the search folds; the
// first search after a scan would make it otherwise.
void Prepare_Folding(const Find_State &find, const Lib_Index &index);
// True when Run_Filters reads the folded library for these criteria: in
// either script, with an author, a title or a text to match.
bool Needs_Fold(const Find_State &find);

// A hit's title and author as the results show them: with stand-ins as
// their originals when the search folds.
QString Shown_Title(const Lib_Index &index, int poem);
QString Shown_Author(const Lib_Index &index, int poem);
