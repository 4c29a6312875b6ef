#include "find_state.h"

#include "gbk_text.h"
#include "lib_reader.h"
#include "line_cutter.h"
#include "script_fold.h"
#include "stand_in.h"
#include "text_search.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <vector>

namespace {

// Keeps the hits for which keep(poem) holds, in their order.
template <typename Keep>
void Narrow(Find_State &find, Keep keep)
{
    const int hits = find.m_Hit_Count;
    int kept = 0;
    for (int i = 0; i < hits; ++i) {
        const int poem = find.m_Hit_List[i];
        if (keep(poem))
            find.m_Hit_List[kept++] = poem;
    }
    find.m_Hit_Count = kept;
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

// Hands each line of a poem's text to take: from the line after the author
// line up to the first note line. A record that lacks its note line ends at
// its end line, at the next title or header line (which the index takes for
// the next record) or at the end of the file, so the text never runs on
// into the next record.
template <typename Take>
void For_Each_Text_Line(const Lib_Index &index, Lib_Pos pos, Take take)
{
    Line_Cursor lines = Lines_At(index, pos);
    if (lines.At_End())
        return;
    lines.Read_Line();
    while (!lines.At_End()) {
        const QByteArrayView line = lines.Read_Line();
        const Line_Kind kind = Kind_Of(line);
        if (kind != Line_Kind::Text && kind != Line_Kind::Author)
            break;
        take(line);
    }
}

// The poem text decoded, its lines joined with nothing between them.
QString Read_Poem_Text(const Lib_Index &index, Lib_Pos pos)
{
    QString text;
    For_Each_Text_Line(index, pos, [&text](QByteArrayView line) { text += Gbk_Decode(line); });
    return text;
}

// The poem's lines as For_Each_Text_Line finds them and, when marked says
// the record holds a stand-in, its note's lines, which name the originals.
void Read_Record_Lines(const Lib_Index &index, Lib_Pos pos, bool marked, Poem_Record &record)
{
    Line_Cursor lines = Lines_At(index, pos);
    if (lines.At_End())
        return;
    lines.Read_Line();
    QStringList *into = &record.m_Body_Lines;
    while (!lines.At_End()) {
        const QByteArrayView line = lines.Read_Line();
        const Line_Kind kind = Kind_Of(line);
        if (kind == Line_Kind::Note_Start && into == &record.m_Body_Lines) {
            if (!marked && !record.m_Body_Lines.join(QString()).contains(Stand_In_Mark))
                return;
            into = &record.m_Note_Lines;
            into->append(Strip_First(Gbk_Decode(line)));
            continue;
        }
        if (kind != Line_Kind::Text && kind != Line_Kind::Author)
            return;
        into->append(Gbk_Decode(line));
    }
}

void Append(Folded_Field &field, const QString &text)
{
    field.m_Starts.push_back(field.m_All.size());
    const QString folded = Fold_Text(text);
    for (QChar c : folded)
        ++field.m_Counts[c.unicode()];
    field.m_All += folded;
    field.m_All += QChar(0);
}

// The folded library of the indexed poems, made when it is not there yet.
const Folded_Library &Folded(const Lib_Index &index)
{
    Folded_Library &folded = index.m_Folded;
    const size_t poems = size_t(index.Poem_Count());
    if (folded.m_Authors.size() == poems && folded.m_Texts.m_Starts.size() == poems + 1)
        return folded;
    folded = Folded_Library();
    folded.m_Titles.m_Starts.reserve(poems + 1);
    folded.m_Texts.m_Starts.reserve(poems + 1);
    folded.m_Authors.reserve(poems);
    for (int i = 0; i < index.Poem_Count(); ++i) {
        Poem_Record record;
        record.m_Title = index.m_Poem_Title[i];
        record.m_Author = index.m_Poem_Author[i];
        const bool marked = record.m_Title.contains(Stand_In_Mark) || record.m_Author.contains(Stand_In_Mark);
        Read_Record_Lines(index, index.m_Poem_Pos[i], marked, record);
        if (!record.m_Note_Lines.isEmpty()) {
            record = With_Originals(record);
            if (record.m_Title != index.m_Poem_Title[i])
                folded.m_Shown_Titles.insert(i, record.m_Title);
            if (record.m_Author != index.m_Poem_Author[i])
                folded.m_Shown_Authors.insert(i, record.m_Author);
        }
        Append(folded.m_Titles, record.m_Title);
        Append(folded.m_Texts, record.m_Body_Lines.join(QString()));
        folded.m_Authors.push_back(Fold_Text(record.m_Author));
    }
    folded.m_Titles.m_Starts.push_back(folded.m_Titles.m_All.size());
    folded.m_Texts.m_Starts.push_back(folded.m_Texts.m_All.size());
    return folded;
}

std::u16string_view View(QStringView text)
{
    return std::u16string_view(reinterpret_cast<const char16_t *>(text.data()), size_t(text.size()));
}

// The poem whose field holds the place at.
size_t Poem_At(const Folded_Field &field, size_t at)
{
    const auto after = std::upper_bound(field.m_Starts.begin(), field.m_Starts.end(), qsizetype(at));
    return size_t(after - field.m_Starts.begin()) - 1;
}

// Hands each place of piece in the field to take, which returns where to
// look on. One pass over the whole field for the piece's rarest character
// (a vectorised search for one character), each place of it compared.
template <typename Take>
void Each_Place(const Folded_Field &field, std::u16string_view piece, Take take)
{
    if (piece.empty())
        return;
    size_t anchor = 0;
    for (size_t i = 1; i < piece.size(); ++i) {
        if (field.m_Counts[piece[i]] < field.m_Counts[piece[anchor]])
            anchor = i;
    }
    if (field.m_Counts[piece[anchor]] == 0)
        return;
    const QStringView all(field.m_All);
    const QStringView wanted(piece.data(), qsizetype(piece.size()));
    const auto at_anchor = qsizetype(anchor);
    for (qsizetype from = at_anchor;;) {
        const qsizetype found = all.indexOf(QChar(piece[anchor]), from);
        if (found < 0)
            return;
        const qsizetype start = found - at_anchor;
        if (start + wanted.size() <= all.size() && all.sliced(start, wanted.size()) == wanted)
            from = std::max(found + 1, qsizetype(take(size_t(start))) + at_anchor);
        else
            from = found + 1;
    }
}

// Marks the poems whose field holds piece exactly.
void Mark_Exact(const Folded_Field &field, const QString &piece, std::vector<char> &marks)
{
    Each_Place(field, View(piece), [&](size_t at) {
        const size_t poem = Poem_At(field, at);
        marks[poem] = 1;
        return size_t(field.m_Starts[poem + 1]);
    });
}

// Marks the poems whose field holds piece with one of its characters
// replaced by another letter. Such a match holds one half of the piece
// exactly, so only the places of the halves are compared.
void Mark_Near(const Folded_Field &field, const QString &piece, std::vector<char> &marks)
{
    const std::u16string_view all = View(field.m_All);
    const std::u16string_view whole = View(piece);
    const size_t n = whole.size();
    const size_t half = n / 2;
    // The U+0000 after each poem's field is no letter, so no match runs on
    // into the next poem.
    const auto close = [&](size_t at) {
        if (at + n > all.size())
            return false;
        int different = 0;
        for (size_t k = 0; k < n; ++k) {
            if (all[at + k] != whole[k] && (++different > 1 || !QChar(all[at + k]).isLetter()))
                return false;
        }
        return true;
    };
    const auto mark = [&](size_t start, size_t found) {
        if (!close(start))
            return found + 1;
        const size_t poem = Poem_At(field, start);
        marks[poem] = 1;
        return std::max(found + 1, size_t(field.m_Starts[poem + 1]));
    };
    Each_Place(field, whole.substr(0, half), [&](size_t at) { return mark(at, at); });
    Each_Place(field, whole.substr(half), [&](size_t at) { return at >= half ? mark(at - half, at) : at + 1; });
}

void Cat_Filter(Find_State &find, const Lib_Index &index)
{
    find.m_Hit_Count = 0;
    const int poems = index.Poem_Count();
    find.m_Hit_List.resize(poems);
    if (find.m_Find_Cat == 0) {
        for (int i = 0; i < poems; ++i)
            find.m_Hit_List[i] = i;
        find.m_Hit_Count = poems;
        return;
    }
    // A position beyond the categories names none of them.
    if (find.m_Find_Cat < 0 || find.m_Find_Cat > index.Cat_Count())
        return;
    // The poems lie in the order of their positions: the category's are
    // those after its header and before the next one.
    const auto begin = index.m_Poem_Pos.cbegin();
    const auto end = index.m_Poem_Pos.cend();
    const auto first = std::upper_bound(begin, end, index.m_Cat_Pos[find.m_Find_Cat - 1]);
    const std::optional<Lib_Pos> next = index.Cat_End(find.m_Find_Cat - 1);
    const auto last = next ? std::lower_bound(first, end, *next) : end;
    for (auto poem = first; poem != last; ++poem)
        find.m_Hit_List[find.m_Hit_Count++] = int(poem - begin);
}

void Author_Filter(Find_State &find, const Lib_Index &index)
{
    if (find.m_Find_Author == 0)
        return;
    if (find.m_Either_Script) {
        const Folded_Library &folded = Folded(index);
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
    const Folded_Library &folded = Folded(index);
    const QString title = Fold_Text(find.m_Find_Title);
    const QString line = Fold_Text(find.m_Find_Line);
    const size_t poems = size_t(index.Poem_Count());
    // 1 where the piece stands exactly, 2 where it stands near only.
    std::vector<char> by_title(poems, title.isEmpty() ? 1 : 0);
    std::vector<char> by_line(poems, line.isEmpty() ? 1 : 0);
    Mark_Exact(folded.m_Titles, title, by_title);
    Mark_Exact(folded.m_Texts, line, by_line);
    const QList<int> candidates = find.m_Hit_List.first(find.m_Hit_Count);
    Narrow(find, [&](int poem) { return by_title[size_t(poem)] == 1 && by_line[size_t(poem)] == 1; });
    find.m_Exact_Count = find.m_Hit_Count;
    if (find.m_Hit_Count >= find.m_Near_Below || (title.size() < Near_Length && line.size() < Near_Length))
        return;
    const auto add_near = [&](const Folded_Field &field, const QString &piece, std::vector<char> &by) {
        if (piece.size() < Near_Length)
            return;
        std::vector<char> near(poems, 0);
        Mark_Near(field, piece, near);
        for (size_t i = 0; i < poems; ++i) {
            if (by[i] == 0 && near[i] != 0)
                by[i] = 2;
        }
    };
    add_near(folded.m_Titles, title, by_title);
    add_near(folded.m_Texts, line, by_line);
    for (int poem : candidates) {
        const char t = by_title[size_t(poem)];
        const char l = by_line[size_t(poem)];
        if (t != 0 && l != 0 && (t == 2 || l == 2))
            find.m_Hit_List[find.m_Hit_Count++] = poem;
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
        find.m_Exact_Count = find.m_Hit_Count;
        Folded_Filters(find, index);
        return;
    }
    Title_Filter(find, index);
    Line_Filter(find, index);
    find.m_Exact_Count = find.m_Hit_Count;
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
        Folded(index);
}

QString Shown_Title(const Lib_Index &index, int poem)
{
    return index.m_Folded.m_Shown_Titles.value(poem, index.m_Poem_Title[poem]);
}

QString Shown_Author(const Lib_Index &index, int poem)
{
    return index.m_Folded.m_Shown_Authors.value(poem, index.m_Poem_Author[poem]);
}
