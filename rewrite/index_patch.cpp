#include "index_patch.h"

#include <algorithm>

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

} // namespace

bool Patch_Index(Lib_Index &index, const QByteArray &new_bytes, const Lib_Change &change)
{
    Lib_Index &x = index;
    if (!change.m_Exact || !x.m_Plain_Records || !x.m_Cr_Lf_Only)
        return false;
    const Byte_Moves moves{change.m_Inserted_At, change.m_Inserted_Size, change.m_Removed_At, change.m_Removed_End};
    const qsizetype removed_size = moves.m_Removed_End - moves.m_Removed_At;

    // What is left out: one record, or nothing.
    const auto [first_gone, end_gone] = Entries_Within(x.m_Poem_Pos, moves.m_Removed_At, moves.m_Removed_End);
    const auto [first_cat_gone, end_cat_gone] = Entries_Within(x.m_Cat_Pos, moves.m_Removed_At, moves.m_Removed_End);
    if (end_gone - first_gone != (removed_size > 0 ? 1 : 0) || end_cat_gone != first_cat_gone)
        return false;
    // A title line right before either place would take another author.
    if (Is_Entry(x.m_Poem_Pos, moves.m_Removed_At) || Is_Entry(x.m_Poem_Pos, moves.m_Inserted_At))
        return false;
    const qsizetype gone = removed_size > 0 ? first_gone : -1;
    if (gone >= 0 && x.m_Poem_Author[gone].isEmpty())
        return false;

    // What is written in: one record, with its header or without, scanned alone.
    Ly_Library written;
    qsizetype new_poem = -1;
    const qsizetype inserted_at = moves.Inserted();
    if (change.m_Inserted_Size > 0) {
        written.Hold_Lib(QString(), new_bytes.mid(inserted_at, change.m_Inserted_Size));
        written.Scan_Lib();
        const Lib_Index &w = written.Index();
        if (w.Poem_Count() != 1 || w.Cat_Count() > 1 || !w.m_Plain_Records || !w.m_Cr_Lf_Only
            || w.m_Poem_Author[0].isEmpty())
            return false;
    }

    // The kept entries at their new places.
    const auto move_pos = [&](Lib_Pos pos) { return Lib_Pos(moves.Byte(qsizetype(pos))); };
    if (gone >= 0) {
        x.m_Poem_Pos.remove(gone);
        x.m_Poem_Author.remove(gone);
        x.m_Effective_Author.remove(gone);
    }
    for (qsizetype i = 0; i < x.Poem_Count(); ++i)
        x.m_Poem_Pos[i] = move_pos(x.m_Poem_Pos[i]);
    for (qsizetype k = 0; k < x.Cat_Count(); ++k)
        x.m_Cat_Pos[k] = Lib_Pos(moves.Line_After(qsizetype(x.m_Cat_Pos[k])));
    Line_Place new_title;
    if (change.m_Inserted_Size > 0) {
        const Lib_Index &w = written.Index();
        const Lib_Pos pos = Lib_Pos(inserted_at + w.m_Poem_Pos[0]);
        new_poem = std::lower_bound(x.m_Poem_Pos.begin(), x.m_Poem_Pos.end(), pos) - x.m_Poem_Pos.begin();
        x.m_Poem_Pos.insert(new_poem, pos);
        x.m_Poem_Author.insert(new_poem, w.m_Poem_Author[0]);
        x.m_Effective_Author.insert(new_poem, w.m_Effective_Author[0]);
        // The title line comes first or right after the header line, and
        // its CR LF right before the author line.
        const qsizetype title_at = w.Cat_Count() > 0 ? qsizetype(w.m_Cat_Pos[0]) : 0;
        new_title = Line_Place{inserted_at + title_at, qsizetype(w.m_Poem_Pos[0]) - 2 - title_at};
        if (w.Cat_Count() == 1) {
            const Lib_Pos cat_pos = Lib_Pos(inserted_at + w.m_Cat_Pos[0]);
            const qsizetype k = std::lower_bound(x.m_Cat_Pos.begin(), x.m_Cat_Pos.end(), cat_pos) - x.m_Cat_Pos.begin();
            x.m_Cat_Pos.insert(k, cat_pos);
            x.m_Cat_Name.insert(k, w.m_Cat_Name[0]);
        }
    }
    x.m_Poem_Title.Move_To(
        new_bytes, [&](qsizetype at) { return moves.Byte(at); }, gone, new_poem, new_title);

    // The authors in the order of their first author lines, which are the
    // poems' author lines.
    qsizetype author_gone = -1;
    for (qsizetype r = 0; r < x.Author_Count(); ++r) {
        const qsizetype line = qsizetype(x.m_Author_First[r]);
        if (moves.Removed(line))
            author_gone = r;
        else
            x.m_Author_First[r] = Lib_Pos(moves.Byte(line));
    }
    if (author_gone >= 0) {
        // Its first poem was left out: its next one, if any, is first now.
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
    if (new_poem >= 0) {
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

    const QString path = x.m_Lib_File.Path();
    x.m_Lib_File.Hold(path, new_bytes);
    x.m_Folded = {};
    return true;
}
