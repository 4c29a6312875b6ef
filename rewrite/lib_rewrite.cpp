#include "lib_rewrite.h"

#include "gbk_text.h"
#include "in_parallel.h"
#include "line_cutter.h"

#include <QSet>

#include <algorithm>
#include <cstring>
#include <numeric>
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

bool Compose_Lib(QByteArrayView old, const Rewrite_Plan &plan, QByteArray *out)
{
    QList<Lib_Insertion> insertions;
    if (plan.m_Insert_Pos)
        insertions.append(Lib_Insertion{*plan.m_Insert_Pos, plan.m_New_Cat, plan.m_Poem});
    return Compose_Lib(old, plan.m_Skip_Pos, insertions, out);
}

bool Compose_Lib(QByteArrayView old, std::optional<Lib_Pos> skip_pos, const QList<Lib_Insertion> &insertions,
                 QByteArray *out)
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

    // Each kept line grows by its CR LF at the most, so the new library
    // fits in twice the old one; it is written in place and cut to size.
    out->resize(2 * old.size() + inserted_size + 2);
    char *const begin = out->data();
    char *end = begin;
    const auto put = [&end](QByteArrayView bytes) {
        std::memcpy(end, bytes.data(), size_t(bytes.size()));
        end += bytes.size();
    };

    qsizetype next = 0;
    QList<qsizetype> missed;
    Line_Cursor lines(old);
    while (!lines.At_End()) {
        for (; next < by_pos.size() && insertions[by_pos[next]].m_Pos <= lines.Pos(); ++next) {
            if (insertions[by_pos[next]].m_Pos == lines.Pos())
                put(lines_of[by_pos[next]]);
            else
                missed.append(by_pos[next]);
        }
        QByteArrayView line = lines.Read_Line();
        if (skip_pos && lines.Pos() == *skip_pos) {
            // The line just read is the title line of the poem to leave
            // out: drop it and its lines up to its end line. The line after
            // the end line is kept; at the end of the file that is the end
            // line itself. A poem without an end line runs to the end.
            bool ended = false;
            while (!ended && !lines.At_End()) {
                line = lines.Read_Line();
                ended = Kind_Of(line) == Line_Kind::End;
            }
            if (!ended)
                break;
            if (!lines.At_End())
                line = lines.Read_Line();
        }
        put(line);
        put("\r\n");
    }
    // Past the last line: a category whose header is the last line, or an
    // empty library. No poem is ever lost.
    missed.append(by_pos.mid(next));
    std::sort(missed.begin(), missed.end());
    for (const qsizetype i : missed)
        put(lines_of[i]);
    out->resize(end - begin);
    return true;
}

Lib_Counts Count_Lib(QByteArrayView bytes)
{
    Lib_Counts counts;
    QSet<QString> authors;
    Line_Cursor lines(bytes);
    while (!lines.At_End()) {
        const QByteArrayView line = lines.Read_Line();
        switch (Kind_Of(line)) {
        case Line_Kind::Cat_Header: ++counts.m_Cats; break;
        case Line_Kind::Title: ++counts.m_Poems; break;
        case Line_Kind::Author: authors.insert(Strip_Both(Gbk_Decode(line))); break;
        default: break;
        }
    }
    counts.m_Authors = int(authors.size());
    return counts;
}
