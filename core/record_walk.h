#pragma once

// The one grammar of a library's lines: which part each line plays, as the
// record reader, the scan, the filters, the save's checks and lylib check
// all take it. Lines are told by their first byte only; nothing is decoded
// and nothing is allocated per line, so the walks cost what the bare line
// cursor costs.

#include "lib_file.h"
#include "lib_format.h"
#include "line_cutter.h"
#include "marked_lines.h"

#include <QByteArrayView>

// The part a line plays where a reader meets it.
enum class Line_Part {
    // Between records: a category header, a title line (which begins a
    // record wherever it stands, to the index), and any other line, which
    // no program shows.
    Header,
    Title,
    Outside,
    // Inside a record, after its title line. Header and title lines there
    // are lines of their place to the record reader, as text lines are.
    Between, // between the title and the author line: passed over
    Author,
    Replaced_Author, // an author line that a later one replaces
    Verse,
    Note_Start, // a "/" line: the note begins, anew when one has begun
    Note,
    Dropped_Note, // a note line of a note that a later "/" line starts anew
    End,
};

// Replaced_Author and Dropped_Note are told only by a walk that looks ahead
// to the record's end (Walk_Record); a walk line by line tells them as
// Author, Note_Start and Note.
constexpr bool Shown_In_Fields(Line_Part part)
{
    return part == Line_Part::Title || part == Line_Part::Author || part == Line_Part::Verse
        || part == Line_Part::Note_Start || part == Line_Part::Note;
}

struct Record_Step
{
    Line_Part m_Part;
    Record_Place m_Next;
};

// A line of kind `kind` met at `here` inside a record (after its title
// line): its part, and where the reader stands after it. An author line
// makes the lines after it poem lines, a "/" line note lines, and the end
// line closes the record.
constexpr Record_Step Step_In_Record(Record_Place here, Line_Kind kind)
{
    switch (kind) {
    case Line_Kind::End: return {Line_Part::End, Record_Place::Outside};
    case Line_Kind::Author: return {Line_Part::Author, Record_Place::Poem_Lines};
    case Line_Kind::Note_Start: return {Line_Part::Note_Start, Record_Place::Note_Lines};
    default: break;
    }
    switch (here) {
    case Record_Place::Outside:
    case Record_Place::Before_Author: return {Line_Part::Between, Record_Place::Before_Author};
    case Record_Place::Poem_Lines: return {Line_Part::Verse, here};
    case Record_Place::Note_Lines: break;
    }
    return {Line_Part::Note, Record_Place::Note_Lines};
}

// The same for the library read from its start, as the index takes it: a
// title line begins a record wherever it stands, and between records only
// a header means something.
constexpr Record_Step Step_In_Library(Record_Place here, Line_Kind kind)
{
    if (kind == Line_Kind::Title)
        return {Line_Part::Title, Record_Place::Before_Author};
    if (here == Record_Place::Outside)
        return {kind == Line_Kind::Cat_Header ? Line_Part::Header : Line_Part::Outside, Record_Place::Outside};
    return Step_In_Record(here, kind);
}

// One line of a walk. Its bytes hold until the next line is read.
struct Walked_Line
{
    QByteArrayView m_Bytes; // without its line end
    Line_Kind m_Kind;
    Line_Part m_Part;
    Record_Place m_Place; // where the reader stood when it met the line
};

// The lines of a library in memory, or of the open library file; or only
// the marked lines of a library in memory, which tell each its part as a
// walk over every line does, at a fraction of the cost.
inline QByteArrayView Next_Line_Of(Line_Cursor &lines)
{
    return lines.Read_Line();
}
inline QByteArrayView Next_Line_Of(Marked_Lines &lines)
{
    return lines.Read_Line();
}
inline QByteArrayView Next_Line_Of(Line_File &lines)
{
    return lines.Next_Line();
}

// A walk line by line, from where the lines stand: the whole library from
// its start (Step_In_Library), or one record from its first line after the
// title, its index position (Step_In_Record), up to its end line.
template <typename Lines, bool Whole_Library>
class Line_Walk
{
public:
    explicit Line_Walk(Lines &lines)
        : m_Lines(lines), m_Place(Whole_Library ? Record_Place::Outside : Record_Place::Before_Author)
    {}

    bool At_End()
    {
        if constexpr (!Whole_Library) {
            if (m_Place == Record_Place::Outside)
                return true;
        }
        return m_Lines.At_End();
    }
    Walked_Line Next()
    {
        const QByteArrayView bytes = Next_Line_Of(m_Lines);
        const Line_Kind kind = Kind_Of(bytes);
        const Record_Step step = Whole_Library ? Step_In_Library(m_Place, kind) : Step_In_Record(m_Place, kind);
        const Walked_Line line{bytes, kind, step.m_Part, m_Place};
        m_Place = step.m_Next;
        return line;
    }
    // Where the reader stands after the lines walked so far.
    Record_Place Place() const { return m_Place; }

private:
    Lines &m_Lines;
    Record_Place m_Place;
};

template <typename Lines>
using Library_Walk = Line_Walk<Lines, true>;
// A record cut off by the end of the file ends there.
template <typename Lines>
using Record_Walk = Line_Walk<Lines, false>;

namespace Record_Walk_Detail {

// The record's last author line and last "/" line, counted from 0 from its
// first line after the title; -1 for none.
struct Last_Starts
{
    qsizetype m_Author = -1;
    qsizetype m_Note = -1;
};

template <typename Lines>
Last_Starts Find_Last_Starts(Lines &lines)
{
    Last_Starts last;
    Record_Walk<Lines> walk(lines);
    for (qsizetype n = 0; !walk.At_End(); ++n) {
        const Line_Part part = walk.Next().m_Part;
        if (part == Line_Part::Author)
            last.m_Author = n;
        else if (part == Line_Part::Note_Start)
            last.m_Note = n;
    }
    return last;
}

template <typename Lines, typename Take>
void Walk_With(Lines &lines, Last_Starts last, Take take)
{
    Record_Walk<Lines> walk(lines);
    for (qsizetype n = 0; !walk.At_End(); ++n) {
        Walked_Line line = walk.Next();
        if (line.m_Part == Line_Part::Author && n < last.m_Author)
            line.m_Part = Line_Part::Replaced_Author;
        else if ((line.m_Part == Line_Part::Note_Start || line.m_Part == Line_Part::Note) && n < last.m_Note)
            line.m_Part = Line_Part::Dropped_Note;
        take(line);
    }
}

} // namespace Record_Walk_Detail

// Hands take each line of the record whose first line after the title
// starts at offset `start` of bytes, up to its end line, with its part as
// the record reader leaves it: an author line a later one replaces and the
// lines of a note a later "/" line starts anew are told as such.
template <typename Take>
void Walk_Record(QByteArrayView bytes, qsizetype start, Take take)
{
    Line_Cursor ahead(bytes, start);
    const Record_Walk_Detail::Last_Starts last = Record_Walk_Detail::Find_Last_Starts(ahead);
    Line_Cursor lines(bytes, start);
    Record_Walk_Detail::Walk_With(lines, last, take);
}

// The same from the open library file, for the record at pos (an index
// position). The file is left after the record.
template <typename Take>
void Walk_Record(Line_File &file, Lib_Pos pos, Take take)
{
    file.Seek(pos);
    const Record_Walk_Detail::Last_Starts last = Record_Walk_Detail::Find_Last_Starts(file);
    file.Seek(pos);
    Record_Walk_Detail::Walk_With(file, last, take);
}
