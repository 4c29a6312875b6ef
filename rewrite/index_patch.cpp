#include "index_patch.h"

#include <algorithm>
#include <optional>

namespace {

// Where the bytes of the old file went in the new one.
struct Byte_Moves
{
    qsizetype m_Inserted_At = 0; // old offset
    qsizetype m_Inserted_Size = 0;
    qsizetype m_Removed_At = 0;
    qsizetype m_Removed_End = 0;

    bool Removed(qsizetype at) const { return at >= m_Removed_At && at < m_Removed_End; }
    // The new offset of the kept old byte at.
    qsizetype Byte(qsizetype at) const
    {
        return at + (at >= m_Inserted_At ? m_Inserted_Size : 0)
            - (at >= m_Removed_End ? m_Removed_End - m_Removed_At : 0);
    }
    // The new offset of the inserted bytes.
    qsizetype Inserted() const
    {
        return m_Inserted_At - (m_Inserted_At >= m_Removed_End ? m_Removed_End - m_Removed_At : 0);
    }
    // The new place of "the line after" a header whose next line was at:
    // the inserted lines when they went in there, the first kept line when
    // that line was left out.
    qsizetype Line_After(qsizetype at) const
    {
        if (at == m_Inserted_At && m_Inserted_Size > 0)
            return Inserted();
        return Byte(Removed(at) ? m_Removed_End : at);
    }
};

// The entries of positions whose line (the one before the position) lies
// within the bytes from `from` to `to`: positions above from up to to.
std::pair<qsizetype, qsizetype> Entries_Within(const QList<Lib_Pos> &positions, qsizetype from, qsizetype to)
{
    const auto begin = positions.begin();
    const auto first = std::upper_bound(begin, positions.end(), Lib_Pos(from));
    const auto last = std::upper_bound(begin, positions.end(), Lib_Pos(to));
    return {first - begin, last - begin};
}

bool Is_Entry(const QList<Lib_Pos> &positions, qsizetype line_end)
{
    return std::binary_search(positions.begin(), positions.end(), Lib_Pos(line_end));
}

// Puts author r at its place in the order of first author lines.
void Reorder_Author(Lib_Index &x, qsizetype r)
{
    const QString name = x.m_Author_Name.takeAt(r);
    const Lib_Pos first = x.m_Author_First.takeAt(r);
    const qsizetype to
        = std::lower_bound(x.m_Author_First.begin(), x.m_Author_First.end(), first) - x.m_Author_First.begin();
    x.m_Author_Name.insert(to, name);
    x.m_Author_First.insert(to, first);
}

// The poem the change leaves out, -1 for none, when the change is one the
// patch follows; nothing when it is not: more than one record or a header
// left out, a title line right before either place, which would take
// another author, or a poem without an author line left out.
std::optional<qsizetype> Poem_Left_Out(const Lib_Index &x, const Byte_Moves &moves)
{
    const bool removes = moves.m_Removed_End > moves.m_Removed_At;
    const auto [first_gone, end_gone] = Entries_Within(x.m_Poem_Pos, moves.m_Removed_At, moves.m_Removed_End);
    const auto [first_cat_gone, end_cat_gone] = Entries_Within(x.m_Cat_Pos, moves.m_Removed_At, moves.m_Removed_End);
    if (end_gone - first_gone != (removes ? 1 : 0) || end_cat_gone != first_cat_gone)
        return std::nullopt;
    if (Is_Entry(x.m_Poem_Pos, moves.m_Removed_At) || Is_Entry(x.m_Poem_Pos, moves.m_Inserted_At))
        return std::nullopt;
    if (removes && x.m_Poem_Author[first_gone].isEmpty())
        return std::nullopt;
    return removes ? first_gone : -1;
}

// What is written in scanned alone: one plain record with an author, with
// its header or without; nothing when it is anything else.
std::optional<Lib_Index> Written_Record(QByteArrayView written)
{
    Ly_Library record;
    record.Hold_Lib(QString(), written.toByteArray());
    record.Scan_Lib();
    Lib_Index w = record.Give_Index();
    if (w.Poem_Count() != 1 || w.Cat_Count() > 1 || !w.m_Plain_Records || !w.m_Cr_Lf_Only
        || w.m_Poem_Author[0].isEmpty())
        return std::nullopt;
    return w;
}

// The kept entries at their new places, the poem gone (-1 for none) left out.
void Move_Kept(Lib_Index &x, const Byte_Moves &moves, qsizetype gone)
{
    if (gone >= 0) {
        x.m_Poem_Pos.remove(gone);
        x.m_Poem_Author.remove(gone);
        x.m_Effective_Author.remove(gone);
    }
    for (qsizetype i = 0; i < x.Poem_Count(); ++i)
        x.m_Poem_Pos[i] = Lib_Pos(moves.Byte(qsizetype(x.m_Poem_Pos[i])));
    for (qsizetype k = 0; k < x.Cat_Count(); ++k)
        x.m_Cat_Pos[k] = Lib_Pos(moves.Line_After(qsizetype(x.m_Cat_Pos[k])));
}

// Puts in the poem written at inserted_at, and its header when it has one;
// returns its place among the poems, *title the place of its title line.
qsizetype Put_In(Lib_Index &x, const Lib_Index &w, qsizetype inserted_at, Line_Place *title)
{
    const Lib_Pos pos = Lib_Pos(inserted_at + w.m_Poem_Pos[0]);
    const qsizetype poem = std::lower_bound(x.m_Poem_Pos.begin(), x.m_Poem_Pos.end(), pos) - x.m_Poem_Pos.begin();
    x.m_Poem_Pos.insert(poem, pos);
    x.m_Poem_Author.insert(poem, w.m_Poem_Author[0]);
    x.m_Effective_Author.insert(poem, w.m_Effective_Author[0]);
    // The title line comes first or right after the header line, and its
    // CR LF right before the author line.
    const qsizetype title_at = w.Cat_Count() > 0 ? qsizetype(w.m_Cat_Pos[0]) : 0;
    *title = Line_Place{inserted_at + title_at, qsizetype(w.m_Poem_Pos[0]) - 2 - title_at};
    if (w.Cat_Count() == 1) {
        const Lib_Pos cat_pos = Lib_Pos(inserted_at + w.m_Cat_Pos[0]);
        const qsizetype k = std::lower_bound(x.m_Cat_Pos.begin(), x.m_Cat_Pos.end(), cat_pos) - x.m_Cat_Pos.begin();
        x.m_Cat_Pos.insert(k, cat_pos);
        x.m_Cat_Name.insert(k, w.m_Cat_Name[0]);
    }
    return poem;
}

// The authors' first author lines, which are the poems' author lines, at
// their new places; an author whose first poem, gone, was left out starts at
// its next one, or is gone with it.
void Move_Authors(Lib_Index &x, const Byte_Moves &moves, qsizetype gone, qsizetype new_poem)
{
    qsizetype author_gone = -1;
    for (qsizetype r = 0; r < x.Author_Count(); ++r) {
        const qsizetype line = qsizetype(x.m_Author_First[r]);
        if (moves.Removed(line))
            author_gone = r;
        else
            x.m_Author_First[r] = Lib_Pos(moves.Byte(line));
    }
    if (author_gone < 0)
        return;
    const QString &name = x.m_Author_Name[author_gone];
    qsizetype next = gone;
    while (next < x.Poem_Count() && (next == new_poem || x.m_Poem_Author[next] != name))
        ++next;
    if (next < x.Poem_Count()) {
        x.m_Author_First[author_gone] = x.m_Poem_Pos[next];
        Reorder_Author(x, author_gone);
    } else {
        x.m_Author_Name.remove(author_gone);
        x.m_Author_First.remove(author_gone);
    }
}

// The new poem's author in the order of first author lines: a new one, or
// one whose first poem it now is.
void Put_In_Author(Lib_Index &x, qsizetype new_poem)
{
    const QString &name = x.m_Poem_Author[new_poem];
    const Lib_Pos pos = x.m_Poem_Pos[new_poem];
    const qsizetype r = x.m_Author_Name.indexOf(name);
    if (r < 0) {
        x.m_Author_Name.append(name);
        x.m_Author_First.append(pos);
        Reorder_Author(x, x.Author_Count() - 1);
    } else if (pos < x.m_Author_First[r]) {
        x.m_Author_First[r] = pos;
        Reorder_Author(x, r);
    }
}

} // namespace

bool Patch_Index(Lib_Index &index, const QByteArray &new_bytes, const Lib_Change &change)
{
    if (!change.m_Exact || !index.m_Plain_Records || !index.m_Cr_Lf_Only)
        return false;
    const Byte_Moves moves{change.m_Inserted_At, change.m_Inserted_Size, change.m_Removed_At, change.m_Removed_End};
    const std::optional<qsizetype> gone = Poem_Left_Out(index, moves);
    if (!gone)
        return false;
    const qsizetype inserted_at = moves.Inserted();
    std::optional<Lib_Index> written;
    if (change.m_Inserted_Size > 0) {
        written = Written_Record(QByteArrayView(new_bytes).sliced(inserted_at, change.m_Inserted_Size));
        if (!written)
            return false;
    }
    Move_Kept(index, moves, *gone);
    Line_Place new_title;
    const qsizetype new_poem = written ? Put_In(index, *written, inserted_at, &new_title) : -1;
    index.m_Poem_Title.Move_To(
        new_bytes, [&](qsizetype at) { return moves.Byte(at); }, *gone, new_poem, new_title);
    Move_Authors(index, moves, *gone, new_poem);
    if (new_poem >= 0)
        Put_In_Author(index, new_poem);
    const QString path = index.m_Lib_File.Path();
    index.m_Lib_File.Hold(path, new_bytes);
    index.m_Folded = {};
    return true;
}
