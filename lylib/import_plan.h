#pragma once

#include "import_source.h"
#include "lib_reader.h"
#include "poem_identity.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

class Ly_Library;
class Progress;

// How an import makes the poems of its source fit the library.
struct Import_Options
{
    // --category: the category of a poem the source gives none.
    QString m_Category;
    // --by-form: a poem the source gives no category goes to its form's.
    bool m_By_Form = false;
    // --stand-in: a character the library cannot hold becomes 〓, named in the note.
    bool m_Stand_In = false;
};

// What an import did to make the source fit, counted.
struct Import_Tally
{
    int m_Punctuation_Only = 0; // records skipped: no poem text
    int m_Already_There = 0; // poems skipped: the library (or the source before) holds them
    int m_Other_Script = 0; // poems skipped: the library holds them in the other script
    int m_Own_Cat_Kept = 0; // poems whose own category won over the option's
    int m_Lost_Titles = 0;
    int m_Full_Width_Lines = 0;
    int m_Stand_Ins = 0;
    int m_Stood_In_Poems = 0;
    int m_Dropped_Format = 0; // format characters left out, which 〓 never stands for
};

// Where the import puts the poems of one category.
struct Import_Group
{
    QString m_Cat;
    bool m_New_Cat = false;
    QStringList m_Poems; // "title (author)", in the order they are written
};

// What adding the poems of a source to a library gives: the reasons it
// cannot, each with the poem's place in the source, or the new library.
struct Import_Plan
{
    QStringList m_Refusals; // each "FILE: poem N at PLACE (...): reason"
    Import_Tally m_Tally;
    QStringList m_Details; // each poem skipped or changed, for --verbose
    QByteArray m_New_Bytes;
    QList<Import_Group> m_Groups;
    int m_Poems_Before = 0;
    int m_Poems_After = 0;
};

// What tells one poem from another when the import asks whether the
// library holds it already: the same poem (its identity) in the same
// category with the same poem text.
struct Import_Key
{
    QString m_Cat;
    Poem_Identity m_Poem;
    QString m_Body;

    friend bool operator==(const Import_Key &a, const Import_Key &b)
    {
        return a.m_Cat == b.m_Cat && a.m_Poem == b.m_Poem && a.m_Body == b.m_Body;
    }
};
size_t qHash(const Import_Key &key, size_t seed = 0) noexcept;

Import_Key Poem_Key(const Poem_Fields &poem);
// What tells one poem from another across the scripts: its folded identity
// (Folded_Identity) and its poem text folded (Fold_Text), whatever the
// category. Never equal to a
// Poem_Key: its category is U+001E, which no category holds.
Import_Key Folded_Poem_Key(const Poem_Fields &poem);
// The keys of every poem of an open, scanned library: its Poem_Key and its
// Folded_Poem_Key.
QSet<Import_Key> Poem_Keys(const Ly_Library &lib);

// Plans the import as the manager saves a new poem, for every poem at once:
// a record without a poem text is skipped; the poem's own category is kept,
// options give one to a poem without; the fields are repaired
// (Repair_Fields); a poem already in the library (in_library holds its
// Poem_Key) or earlier in the source is skipped, and so is one the library
// holds in the other script (its Folded_Poem_Key); then the manager's field
// checks and strict GBK for each poem, each placed by the manager's own
// rules (at the start of its category; a new category at the top of the
// library), all composed in one rewrite of indexed (the save then holds it to
// the size a library may have). index is the scan of indexed.
Import_Plan Plan_Import(QByteArrayView indexed, const Lib_Index &index, const QSet<Import_Key> &in_library,
                        const QList<Source_Poem> &poems, const Import_Options &options, Progress *progress = nullptr);
