#pragma once

#include "lib_format.h"
#include "poem_fields.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

#include <optional>

// One rewrite of the library: which poem to leave out and where the edited
// poem goes.
struct Rewrite_Plan
{
    // The position of the author line of the poem to leave out (the line
    // after its title line); nothing leaves nothing out.
    std::optional<Lib_Pos> m_Skip_Pos;
    // The line in front of which the poem is written; nothing writes none.
    std::optional<Lib_Pos> m_Insert_Pos;
    // A header line for the poem's category goes in front of it.
    bool m_New_Cat = false;
    Poem_Fields m_Poem;
};

// The new library made from the old one's bytes. Kept lines are copied as
// their bytes, each followed by CR LF, in whole blocks where they end in
// CR LF already. The poem to leave out runs from its
// title line to its end line; the line after that end line is always kept,
// so removing the last record repeats its end line once. An insertion point
// at the end of the file, or one that no line start meets, writes the poem
// after the last line. False, with *out undefined, when the poem holds a
// character that GBK cannot represent.
// What a rewrite changed, in the old bytes' offsets: the bytes from
// Removed_At to Removed_End left out, and Inserted_Size new bytes written in
// front of the old byte at Inserted_At (the old size: after the last line).
// Exact when every kept byte went over as it was (each kept line ended in
// CR LF already) and at most one poem was written: the new bytes are then
// the old ones with these two changes alone.
struct Lib_Change
{
    qsizetype m_Removed_At = 0;
    qsizetype m_Removed_End = 0;
    qsizetype m_Inserted_At = 0;
    qsizetype m_Inserted_Size = 0;
    bool m_Exact = false;
};

// How the old library's lines end, as its scan found: Cr_Lf_Only lets the
// copy go over without looking for other line ends.
enum class Old_Line_Ends { Any, Cr_Lf_Only };

bool Compose_Lib(QByteArrayView old, const Rewrite_Plan &plan, QByteArray *out, Lib_Change *change = nullptr,
                 Old_Line_Ends ends = Old_Line_Ends::Any);

// One poem that a rewrite writes in front of the line at Pos, after the
// last line when Pos is nothing, preceded by a header line for its category
// when New_Cat.
struct Lib_Insertion
{
    std::optional<Lib_Pos> m_Pos;
    bool m_New_Cat = false;
    Poem_Fields m_Poem;
};

// The same rewrite with any number of poems written in one pass: the poems
// at one position go in the order of the list; a poem whose position no
// line start meets goes after the last line, those in the order of the list.
bool Compose_Lib(QByteArrayView old, std::optional<Lib_Pos> skip_pos, const QList<Lib_Insertion> &insertions,
                 QByteArray *out, Lib_Change *change = nullptr, Old_Line_Ends ends = Old_Line_Ends::Any);
