#include "find_state.h"

#include "gbk_text.h"
#include "lib_reader.h"
#include "line_cutter.h"
#include "record_walk.h"
#include "script_fold.h"
#include "text_search.h"

#include <algorithm>
#include <numeric>
#include <optional>
#include <string_view>
#include <vector>

namespace {

// Keeps the hits for which keep(poem) holds, in their order. Done in place
// and cut, not rebuilt: the list keeps its room for the next keystroke.
template <typename Keep>
void Narrow(Find_State &find, Keep keep)
{
    QList<int> &hits = find.m_Hit_List;
    hits.erase(std::remove_if(hits.begin(), hits.end(), [&keep](int poem) { return !keep(poem); }), hits.end());
}

// A match on whole decoded characters: GBK's two-byte characters are one
// character each here, so no match starts or ends inside one.
bool Has_Piece(const QString &text, const QString &piece)
{
    return text.contains(piece, Qt::CaseSensitive);
}

// The library's lines from a poem's position on.
Line_Cursor Lines_At(const Lib_Index &index, Lib_Pos pos)
{
    return Line_Cursor(index.m_Lib_File.Held(), qsizetype(pos));
}

// The author line at a poem's position.
QString Read_Author_Line(const Lib_Index &index, Lib_Pos pos)
{
    Line_Cursor lines = Lines_At(index, pos);
    return lines.At_End() ? QString() : Gbk_Decode(lines.Read_Line());
}

// Hands each line of a poem's text to take: its verse lines as the record
// reader shows them on the page.
template <typename Take>
void For_Each_Text_Line(const Lib_Index &index, Lib_Pos pos, Take take)
{
    Walk_Record_Text(index.m_Lib_File.Held(), qsizetype(pos), take);
}

// The poem text decoded, its lines joined with nothing between them.
QString Read_Poem_Text(const Lib_Index &index, Lib_Pos pos)
{
    QString text;
    For_Each_Text_Line(index, pos, [&text](QByteArrayView line) { text += Gbk_Decode(line); });
    return text;
}

std::u16string_view View(QStringView text)
{
    return std::u16string_view(reinterpret_cast<const char16_t *>(text.data()), size_t(text.size()));
}

// Where a piece stands in one field: the poems that hold it exactly, and
// those that hold it near, with one of its characters replaced by another
// letter. A near match holds one half of the piece exactly, so only the
// places of the halves' rarest characters are compared. The places of the
// piece's rarest character are walked once, for the piece and for each
// half whose rarest character it is too; a half of another character only
// when the near hits are asked for.
class Piece_Places
{
public:
    Piece_Places(const Folded_Field &field, const QString &piece)
        : m_Field(field), m_All(View(field.m_All)), m_Piece(View(piece)), m_Half(m_Piece.size() / 2),
          m_Exact(field.m_Starts.size() - 1, 0), m_Near(m_Exact.size(), 0)
    {
        const char16_t rarest = Rarest(m_Piece);
        const bool near = m_Piece.size() >= size_t(Near_Length);
        m_First_Walked = near && Rarest(First_Half()) == rarest;
        m_Second_Walked = near && Rarest(Second_Half()) == rarest;
        Walk(rarest, true, m_First_Walked, m_Second_Walked);
    }

    // 1 for each poem that holds the piece exactly.
    const std::vector<char> &Exact() const { return m_Exact; }

    // Sets by to 2 for each poem where it is 0 that holds the piece near.
    void Add_Near(std::vector<char> &by)
    {
        if (!m_First_Walked)
            Walk(Rarest(First_Half()), false, true, false);
        if (!m_Second_Walked)
            Walk(Rarest(Second_Half()), false, false, true);
        for (size_t i = 0; i < by.size(); ++i) {
            if (by[i] == 0 && m_Near[i] != 0)
                by[i] = 2;
        }
    }

private:
    std::u16string_view First_Half() const { return m_Piece.substr(0, m_Half); }
    std::u16string_view Second_Half() const { return m_Piece.substr(m_Half); }

    char16_t Rarest(std::u16string_view piece) const
    {
        const auto rarest = std::min_element(piece.begin(), piece.end(), [this](char16_t a, char16_t b) {
            return m_Field.m_Counts[a] < m_Field.m_Counts[b];
        });
        return rarest == piece.end() ? u'\0' : *rarest;
    }

    // The poem whose field holds the place at.
    size_t Poem_At(size_t at) const
    {
        const auto after = std::upper_bound(m_Field.m_Starts.begin(), m_Field.m_Starts.end(), qsizetype(at));
        return size_t(after - m_Field.m_Starts.begin()) - 1;
    }

    // The start of a match of the part of the piece from offset whose
    // character at of it stands at found, or -1 when there is no room.
    static qsizetype Start_Of(size_t found, size_t offset, std::u16string_view part, char16_t c)
    {
        const size_t at = offset + part.find(c);
        return found >= at ? qsizetype(found - at) : -1;
    }

    bool Holds_At(qsizetype start) const
    {
        return start >= 0 && size_t(start) + m_Piece.size() <= m_All.size()
            && m_All.substr(size_t(start), m_Piece.size()) == m_Piece;
    }

    // The U+0000 after each poem's field is no letter, so no near match
    // runs on into the next poem.
    bool Close_At(qsizetype start) const
    {
        if (start < 0 || size_t(start) + m_Piece.size() > m_All.size())
            return false;
        int different = 0;
        for (size_t k = 0; k < m_Piece.size(); ++k) {
            const char16_t c = m_All[size_t(start) + k];
            if (c != m_Piece[k] && (++different > 1 || !QChar(c).isLetter()))
                return false;
        }
        return true;
    }

    // One pass over the places of c, each compared as the place of c in the
    // whole piece (exact), in its first half or in its second. Once a poem
    // holds the piece exactly the rest of it is passed over.
    void Walk(char16_t c, bool exact, bool first, bool second)
    {
        if (m_Piece.empty() || m_Field.m_Counts[c] == 0)
            return;
        const QStringView all(m_Field.m_All);
        for (qsizetype found = all.indexOf(QChar(c)); found >= 0;) {
            qsizetype next = found + 1;
            const auto place = size_t(found);
            const qsizetype start = exact ? Start_Of(place, 0, m_Piece, c) : -1;
            if (Holds_At(start)) {
                const size_t poem = Poem_At(size_t(start));
                m_Exact[poem] = 1;
                next = std::max(next, qsizetype(m_Field.m_Starts[poem + 1]));
            } else {
                for (const qsizetype near_start : {first ? Start_Of(place, 0, First_Half(), c) : -1,
                                                   second ? Start_Of(place, m_Half, Second_Half(), c) : -1}) {
                    if (Close_At(near_start))
                        m_Near[Poem_At(size_t(near_start))] = 1;
                }
            }
            found = all.indexOf(QChar(c), next);
        }
    }

    const Folded_Field &m_Field;
    std::u16string_view m_All;
    std::u16string_view m_Piece;
    size_t m_Half;
    std::vector<char> m_Exact;
    std::vector<char> m_Near;
    bool m_First_Walked = false;
    bool m_Second_Walked = false;
};

// The list is refilled on each keystroke: it keeps room for every poem, so
// that no keystroke allocates it again.
void Cat_Filter(Find_State &find, const Lib_Index &index)
{
    QList<int> &hits = find.m_Hit_List;
    hits.clear();
    const int poems = index.Poem_Count();
    hits.reserve(poems);
    if (!find.m_Find_Cat) {
        hits.resize(poems);
        std::iota(hits.begin(), hits.end(), 0);
        return;
    }
    const int cat = *find.m_Find_Cat;
    // A place beyond the categories names none of them.
    if (cat < 0 || cat >= index.Cat_Count())
        return;
    // The poems lie in the order of their positions: the category's are
    // those after its header and before the next one.
    const auto begin = index.m_Poem_Pos.cbegin();
    const auto end = index.m_Poem_Pos.cend();
    const auto first = std::upper_bound(begin, end, index.m_Cat_Pos[cat]);
    const std::optional<Lib_Pos> next = index.Cat_End(cat);
    const auto last = next ? std::lower_bound(first, end, *next) : end;
    hits.resize(int(last - first));
    std::iota(hits.begin(), hits.end(), int(first - begin));
}

void Author_Filter(Find_State &find, const Lib_Index &index)
{
    if (!find.m_Find_Author)
        return;
    if (find.m_Either_Script) {
        const Folded_Library &folded = index.m_Folded.Now(index);
        const QString key = Fold_Text(Author_Forms(find.m_Find_Author_Text).value(0));
        Narrow(find, [&](int poem) { return folded.m_Authors[size_t(poem)] == key; });
        return;
    }
    const QString key = u'(' + find.m_Find_Author_Text + u')';
    Narrow(find, [&](int poem) { return Read_Author_Line(index, index.m_Poem_Pos[poem]) == key; });
}

// The title and the text in either script: the exact hits, then, while
// they are few, the near ones.
void Folded_Filters(Find_State &find, const Lib_Index &index)
{
    if (find.m_Find_Title.isEmpty() && find.m_Find_Line.isEmpty())
        return;
    const Folded_Library &folded = index.m_Folded.Now(index);
    const QString title = Fold_Text(find.m_Find_Title);
    const QString line = Fold_Text(find.m_Find_Line);
    const size_t poems = size_t(index.Poem_Count());
    // 1 where the piece stands exactly, 2 where it stands near only.
    Piece_Places in_titles(folded.m_Titles, title);
    Piece_Places in_texts(folded.m_Texts, line);
    std::vector<char> by_title = title.isEmpty() ? std::vector<char>(poems, 1) : in_titles.Exact();
    std::vector<char> by_line = line.isEmpty() ? std::vector<char>(poems, 1) : in_texts.Exact();
    // A copy of its own, so that narrowing the hits does not copy them.
    const std::vector<int> candidates(find.m_Hit_List.cbegin(), find.m_Hit_List.cend());
    Narrow(find, [&](int poem) { return by_title[size_t(poem)] == 1 && by_line[size_t(poem)] == 1; });
    find.m_Exact_Count = int(find.m_Hit_List.size());
    if (find.m_Exact_Count >= find.m_Near_Below || (title.size() < Near_Length && line.size() < Near_Length))
        return;
    if (title.size() >= Near_Length)
        in_titles.Add_Near(by_title);
    if (line.size() >= Near_Length)
        in_texts.Add_Near(by_line);
    for (int poem : candidates) {
        const char t = by_title[size_t(poem)];
        const char l = by_line[size_t(poem)];
        if (t != 0 && l != 0 && (t == 2 || l == 2))
            find.m_Hit_List.append(poem);
    }
}

void Title_Filter(Find_State &find, const Lib_Index &index)
{
    if (find.m_Find_Title.isEmpty())
        return;
    Narrow(find, [&](int poem) { return Has_Piece(index.m_Poem_Title[poem], find.m_Find_Title); });
}

// Each keystroke reads every candidate's text, so the text is searched as
// bytes where that gives the same answer as a search of the decoded text:
// for a piece whose GBK bytes decode back to it.
void Line_Filter(Find_State &find, const Lib_Index &index)
{
    if (find.m_Find_Line.isEmpty())
        return;
    QByteArray piece;
    if (!Gbk_Encode(find.m_Find_Line, &piece) || Gbk_Decode(piece) != find.m_Find_Line) {
        Narrow(find,
               [&](int poem) { return Has_Piece(Read_Poem_Text(index, index.m_Poem_Pos[poem]), find.m_Find_Line); });
        return;
    }
    Joined_Lines text;
    Narrow(find, [&](int poem) {
        text.Clear();
        For_Each_Text_Line(index, index.m_Poem_Pos[poem], [&text](QByteArrayView line) { text.Append(line); });
        return text.Holds(piece);
    });
}

} // namespace

void Run_Filters(Find_State &find, const Ly_Library &library)
{
    const Lib_Index &index = library.Index();
    Cat_Filter(find, index);
    Author_Filter(find, index);
    if (find.m_Either_Script) {
        find.m_Exact_Count = int(find.m_Hit_List.size());
        Folded_Filters(find, index);
        return;
    }
    Title_Filter(find, index);
    Line_Filter(find, index);
    find.m_Exact_Count = int(find.m_Hit_List.size());
}

QList<int> Hits_Of(const Find_State &find)
{
    return QList<int>(find.m_Hit_List.cbegin(), find.m_Hit_List.cend());
}

QStringList Author_Forms(const QString &entry)
{
    return entry.split(Author_Form_Joiner);
}

QStringList Author_Entries(const Lib_Index &index, bool either_script)
{
    if (!either_script)
        return index.m_Author_Name;
    QStringList entries;
    QHash<QString, qsizetype> entry_of;
    for (const QString &name : index.m_Author_Name) {
        const QString key = Fold_Text(name);
        const auto known = entry_of.constFind(key);
        if (known == entry_of.cend()) {
            entry_of.insert(key, entries.size());
            entries.append(name);
        } else {
            entries[*known] += Author_Form_Joiner + name;
        }
    }
    return entries;
}

void Prepare_Folding(const Find_State &find, const Lib_Index &index)
{
    if (find.m_Either_Script)
        index.m_Folded.Now(index);
}

bool Needs_Fold(const Find_State &find)
{
    return find.m_Either_Script && (find.m_Find_Author || !find.m_Find_Title.isEmpty() || !find.m_Find_Line.isEmpty());
}

QString Shown_Title(const Lib_Index &index, int poem)
{
    const Folded_Library *folded = index.m_Folded.Made();
    return folded ? folded->m_Shown_Titles.value(poem, index.m_Poem_Title[poem]) : index.m_Poem_Title[poem];
}

QString Shown_Author(const Lib_Index &index, int poem)
{
    const Folded_Library *folded = index.m_Folded.Made();
    return folded ? folded->m_Shown_Authors.value(poem, index.m_Poem_Author[poem]) : index.m_Poem_Author[poem];
}
