#include "find_state.h"

#include "gbk_text.h"
#include "lib_reader.h"
#include "script_converter.h"
#include "text_search.h"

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

// The author line at a poem's position.
QString Read_Author_Line(Line_File &file, Lib_Pos pos)
{
    file.Seek(pos);
    return file.At_End() ? QString() : Gbk_Decode(file.Read_Line());
}

// Hands each line of a poem's text to take: from the line after the author
// line up to the first note line. A record that lacks its note line ends at
// its end line, at the next title or header line (which the index takes for
// the next record) or at the end of the file, so the text never runs on
// into the next record.
template <typename Take>
void For_Each_Text_Line(Line_File &file, Lib_Pos pos, Take take)
{
    file.Seek(pos);
    if (file.At_End())
        return;
    file.Next_Line();
    while (!file.At_End()) {
        const QByteArrayView line = file.Next_Line();
        const Line_Kind kind = Kind_Of(line);
        if (kind != Line_Kind::Text && kind != Line_Kind::Author)
            break;
        take(line);
    }
}

// The poem text decoded, its lines joined with nothing between them.
QString Read_Poem_Text(Line_File &file, Lib_Pos pos)
{
    QString text;
    For_Each_Text_Line(file, pos, [&text](QByteArrayView line) { text += Gbk_Decode(line); });
    return text;
}

// The converter when the search is to match in either script and can.
const Script_Converter *Folding(const Find_State &find)
{
    return find.m_Either_Script && find.m_Either_Script->Available() ? find.m_Either_Script : nullptr;
}

// The folded library of the indexed poems, made when it is not there yet.
const Folded_Library &Folded(Lib_Index &index, const Script_Converter &converter)
{
    Folded_Library &folded = index.m_Folded;
    const size_t poems = size_t(index.m_Poem_Count);
    if (folded.m_Titles.size() == poems && folded.m_Texts.size() == poems)
        return folded;
    folded.m_Titles.resize(poems);
    folded.m_Texts.resize(poems);
    for (int i = 0; i < index.m_Poem_Count; ++i) {
        folded.m_Titles[size_t(i)] = converter.Fold(index.m_Poem_Title[i]);
        folded.m_Texts[size_t(i)] = converter.Fold(Read_Poem_Text(index.m_Lib_File, index.m_Poem_Pos[i]));
    }
    return folded;
}

void Cat_Filter(Find_State &find, const Lib_Index &index)
{
    find.m_Hit_Count = 0;
    find.m_Hit_List.resize(index.m_Poem_Count);
    if (find.m_Find_Cat == 0) {
        for (int i = 0; i < index.m_Poem_Count; ++i)
            find.m_Hit_List[i] = i;
        find.m_Hit_Count = index.m_Poem_Count;
        return;
    }
    // A position beyond the categories names none of them.
    if (find.m_Find_Cat < 0 || find.m_Find_Cat > index.m_Cat_Count)
        return;
    const Lib_Pos lo = index.m_Cat_Pos[find.m_Find_Cat - 1];
    const Lib_Pos hi = index.m_Cat_Pos[find.m_Find_Cat];
    for (int i = 0; i < index.m_Poem_Count; ++i) {
        if (lo < index.m_Poem_Pos[i] && index.m_Poem_Pos[i] < hi)
            find.m_Hit_List[find.m_Hit_Count++] = i;
    }
}

void Author_Filter(Find_State &find, Lib_Index &index)
{
    if (find.m_Find_Author == 0)
        return;
    const QString key = u'(' + find.m_Find_Author_Text + u')';
    Narrow(find, [&](int poem) { return Read_Author_Line(index.m_Lib_File, index.m_Poem_Pos[poem]) == key; });
}

void Title_Filter(Find_State &find, Lib_Index &index)
{
    if (find.m_Find_Title.isEmpty())
        return;
    if (const Script_Converter *converter = Folding(find)) {
        const Folded_Library &folded = Folded(index, *converter);
        const QString piece = converter->Fold(find.m_Find_Title);
        Narrow(find, [&](int poem) { return Has_Piece(folded.m_Titles[size_t(poem)], piece); });
        return;
    }
    Narrow(find, [&](int poem) { return Has_Piece(index.m_Poem_Title[poem], find.m_Find_Title); });
}

// Each keystroke reads every candidate's text, so the text is searched as
// bytes where that gives the same answer as a search of the decoded text:
// for a piece whose GBK bytes decode back to it.
void Line_Filter(Find_State &find, Lib_Index &index)
{
    if (find.m_Find_Line.isEmpty())
        return;
    if (const Script_Converter *converter = Folding(find)) {
        const Folded_Library &folded = Folded(index, *converter);
        const QString folded_piece = converter->Fold(find.m_Find_Line);
        Narrow(find, [&](int poem) { return Has_Piece(folded.m_Texts[size_t(poem)], folded_piece); });
        return;
    }
    QByteArray piece;
    if (!Gbk_Encode(find.m_Find_Line, &piece) || Gbk_Decode(piece) != find.m_Find_Line) {
        Narrow(find, [&](int poem) {
            return Has_Piece(Read_Poem_Text(index.m_Lib_File, index.m_Poem_Pos[poem]), find.m_Find_Line);
        });
        return;
    }
    Joined_Lines text;
    Narrow(find, [&](int poem) {
        text.Clear();
        For_Each_Text_Line(index.m_Lib_File, index.m_Poem_Pos[poem],
                           [&text](QByteArrayView line) { text.Append(line); });
        return text.Holds(piece);
    });
}

} // namespace

void Run_Filters(Find_State &find, Ly_Library &library)
{
    Lib_Index &index = library.m_Index;
    Cat_Filter(find, index);
    Author_Filter(find, index);
    Title_Filter(find, index);
    Line_Filter(find, index);
}
