#include "lib_rewrite.h"

#include "gbk_text.h"
#include "in_parallel.h"
#include "lib_file.h"
#include "line_cutter.h"

#include <algorithm>
#include <cstring>
#include <numeric>
#include <string.h>
#include <vector>

namespace {

// The lines of one inserted poem, with its header line when its category is
// new, encoded in one go.
bool Inserted_Lines(const Lib_Insertion &insertion, QByteArray *out)
{
    const Poem_Fields &p = insertion.m_Poem;
    const QString record = Poem_Record_Lines(p.m_Title, p.m_Author, p.m_Body, p.m_Note);
    return Gbk_Encode(insertion.m_New_Cat ? Cat_Header_Lines(p.m_Cat) + record : record, out);
}

} // namespace

bool Compose_Lib(QByteArrayView old, const Rewrite_Plan &plan, QByteArray *out, Lib_Change *change, Old_Line_Ends ends)
{
    QList<Lib_Insertion> insertions;
    if (plan.m_Insert_Pos)
        insertions.append(Lib_Insertion{plan.m_Insert_Pos, plan.m_New_Cat, plan.m_Poem});
    return Compose_Lib(old, plan.m_Skip_Pos, insertions, out, change, ends);
}

namespace {

// Where the lines of the poem to leave out run, in the old bytes: its title
// line is the one that ends right before skip_pos. Removed_End is where
// the copy goes on: the line after the poem's end line, or the end line
// itself when it is the last line, or the end of the file when the poem
// has no end line. No_Insert_End is where insertions are looked for again:
// the line kept after the end line is no insertion point.
struct Skipped_Lines
{
    qsizetype m_At = -1;
    qsizetype m_End = -1;
    qsizetype m_No_Insert_End = -1;
};

Skipped_Lines Skip_Of(QByteArrayView old, std::optional<Lib_Pos> skip_pos)
{
    if (!skip_pos)
        return {};
    const qsizetype after = qsizetype(*skip_pos);
    if (after < 1 || after > old.size() || (after < old.size() && old[after - 1] != '\n'))
        return {};
    // The title line's start: after the LF before its own.
    const qsizetype search_end = old[after - 1] == '\n' ? after - 1 : after;
    const void *lf_before = search_end > 0 ? ::memrchr(old.data(), '\n', size_t(search_end)) : nullptr;
    Skipped_Lines skip;
    skip.m_At = lf_before ? static_cast<const char *>(lf_before) - old.data() + 1 : 0;
    Line_Cursor lines(old, after);
    while (!lines.At_End()) {
        const qsizetype line_at = lines.Pos();
        if (Kind_Of(lines.Read_Line()) != Line_Kind::End)
            continue;
        if (lines.At_End()) {
            skip.m_End = line_at;
            skip.m_No_Insert_End = old.size();
        } else {
            skip.m_End = lines.Pos();
            skip.m_No_Insert_End = skip.m_End;
        }
        return skip;
    }
    skip.m_End = old.size();
    skip.m_No_Insert_End = old.size();
    return skip;
}

// Appends the whole lines of old from `from` up to `to`, each ended by
// CR LF: the bytes go over in blocks between the lines that end otherwise.
// False when a line had to be given its CR LF.
bool Put_Lines(QByteArrayView old, qsizetype from, qsizetype to, Old_Line_Ends ends, QByteArray *out)
{
    if (ends == Old_Line_Ends::Cr_Lf_Only) {
        out->append(old.data() + from, to - from);
        return true;
    }
    bool as_they_were = true;
    qsizetype block = from;
    qsizetype line = from;
    while (line < to) {
        const void *lf = std::memchr(old.data() + line, '\n', size_t(to - line));
        if (!lf) {
            // The file's last line, without a line end.
            out->append(old.data() + block, to - block);
            out->append("\r\n", 2);
            return false;
        }
        const qsizetype at = static_cast<const char *>(lf) - old.data();
        if (at == line || old[at - 1] != '\r') {
            out->append(old.data() + block, at - block);
            out->append("\r\n", 2);
            block = at + 1;
            as_they_were = false;
        }
        line = at + 1;
    }
    out->append(old.data() + block, to - block);
    return as_they_were;
}

} // namespace

bool Compose_Lib(QByteArrayView old, std::optional<Lib_Pos> skip_pos, const QList<Lib_Insertion> &insertions,
                 QByteArray *out, Lib_Change *change, Old_Line_Ends ends)
{
    // The poems' lines, and the poems in the order of their positions.
    QList<QByteArray> lines_of(insertions.size());
    std::vector<char> encoded(size_t(insertions.size()), 0);
    In_Parallel(insertions.size(),
                [&](qsizetype i) { encoded[size_t(i)] = Inserted_Lines(insertions[i], &lines_of[i]); });
    qsizetype inserted_size = 0;
    for (qsizetype i = 0; i < insertions.size(); ++i) {
        if (!encoded[size_t(i)])
            return false;
        inserted_size += lines_of[i].size();
    }
    QList<qsizetype> by_pos(insertions.size());
    std::iota(by_pos.begin(), by_pos.end(), 0);
    std::stable_sort(by_pos.begin(), by_pos.end(),
                     [&](qsizetype a, qsizetype b) { return insertions[a].m_Pos < insertions[b].m_Pos; });

    const Skipped_Lines skip = Skip_Of(old, skip_pos);
    // An insertion goes in front of a line start that the copy meets; one
    // that no line start meets goes after the last line.
    const auto meets_line = [&](std::optional<Lib_Pos> pos) {
        if (!pos)
            return false;
        const qsizetype at = qsizetype(*pos);
        if (at < 0 || at >= old.size() || (at > 0 && old[at - 1] != '\n'))
            return false;
        return skip.m_At < 0 || at <= skip.m_At || at > skip.m_No_Insert_End;
    };

    out->clear();
    out->reserve(old.size() + inserted_size + 2);
    Ask_Huge_Pages(*out);
    bool as_they_were = true;
    Lib_Change made;
    made.m_Removed_At = made.m_Removed_End = old.size();
    qsizetype copied = 0;
    // Copies the kept lines up to `to`, leaving the poem to leave out behind.
    const auto copy_to = [&](qsizetype to) {
        if (skip.m_At >= 0 && copied <= skip.m_At && skip.m_At < to) {
            as_they_were &= Put_Lines(old, copied, skip.m_At, ends, out);
            copied = skip.m_End;
            made.m_Removed_At = skip.m_At;
            made.m_Removed_End = skip.m_End;
        }
        if (copied < to)
            as_they_were &= Put_Lines(old, copied, to, ends, out);
        copied = qMax(copied, to);
    };
    QList<qsizetype> missed;
    qsizetype placed = 0;
    for (const qsizetype i : std::as_const(by_pos)) {
        if (!meets_line(insertions[i].m_Pos)) {
            missed.append(i);
            continue;
        }
        const qsizetype at = qsizetype(*insertions[i].m_Pos);
        copy_to(at);
        made.m_Inserted_At = at;
        made.m_Inserted_Size = lines_of[i].size();
        out->append(lines_of[i]);
        ++placed;
    }
    copy_to(old.size());
    // Past the last line: a category whose header is the last line, or an
    // empty library. No poem is ever lost.
    std::sort(missed.begin(), missed.end());
    for (const qsizetype i : std::as_const(missed)) {
        made.m_Inserted_At = old.size();
        made.m_Inserted_Size = lines_of[i].size();
        out->append(lines_of[i]);
        ++placed;
    }
    made.m_Exact = as_they_were && placed <= 1;
    if (placed == 0)
        made.m_Inserted_At = made.m_Removed_At;
    if (change)
        *change = made;
    return true;
}
