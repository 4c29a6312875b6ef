#include "lib_check.h"

#include "gbk_text.h"
#include "lib_format.h"
#include "line_cutter.h"
#include "record_walk.h"
#include "stand_in.h"
#include "strict_readers.h"
#include "visible_text.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <optional>
#include <vector>

namespace {

QString Quoted(const QString &text)
{
    return u'"' + text + u'"';
}

QString Hex_Bytes(QByteArrayView bytes)
{
    // The bytes 0xD6 0xD0 give "D6 D0", the form in which hex editors show them.
    return QString::fromLatin1(bytes.toByteArray().toHex(' ').toUpper());
}

// A name as the readers take it from its line: without its marker and its
// closing character.
QString Name_In(QByteArrayView line)
{
    return Strip_Both(Gbk_Decode_Units(line));
}

// A poem's title line, author line and poem lines, for telling a poem
// entered twice, kept as places in the file's bytes. The poem lines, each
// ended by CR LF, are the block of the file they stand in while they stand
// in one, and a copy otherwise (a line ended by LF alone, or another line
// between them): alike lines give alike bytes either way.
struct Poem_Key
{
    QByteArrayView m_Title;
    QByteArrayView m_Author;
    QByteArrayView m_Block;
    bool m_In_Block = true;
    QByteArray m_Copy;

    QByteArrayView Lines() const { return m_In_Block ? m_Block : QByteArrayView(m_Copy); }
    // Of the title, the author, the length of the lines and their ends:
    // poems that share it are compared whole.
    size_t Hash() const
    {
        constexpr qsizetype end = 32;
        const QByteArrayView lines = Lines();
        const size_t seed = qHash(m_Title, qHash(m_Author, size_t(lines.size())));
        if (lines.size() <= 2 * end)
            return qHash(lines, seed);
        return qHash(lines.first(end), qHash(lines.last(end), seed));
    }
    bool operator==(const Poem_Key &other) const
    {
        return m_Title == other.m_Title && m_Author == other.m_Author && Lines() == other.Lines();
    }
};

// Where the record reader stands in the record that is open, and what it
// has met there. Its title is decoded only for a message that names it.
struct Open_Record
{
    int m_Title_Line = 0;
    bool m_Has_Author = false;
    QString m_Author;
    bool m_Has_Poem_Lines = false;
    bool m_Has_Note = false;
    int m_Last_Line = 0; // the line that closes it
    Poem_Key m_Key; // its title line, last author line and poem lines
    // The stand-in marks as the page pairs them with the notes
    // (Count_Record_Marks): of the title, the author line, the poem lines
    // and the note lines other than the stand-in notes.
    qsizetype m_Author_Marks = 0;
    qsizetype m_Other_Marks = 0; // of the title and the poem lines
    qsizetype m_Note_Marks = 0;
    qsizetype m_Stand_In_Notes = 0;

    QString Title() const { return Name_In(m_Key.m_Title); }
};

// The GBK bytes of the stand-in mark 〓.
constexpr uchar Mark_Lead = 0xA1;
constexpr uchar Mark_Trail = 0xFE;
constexpr size_t Mark_Unit = size_t(Mark_Lead) << 8 | Mark_Trail;

// What a line's bytes hold, judged unit by unit.
struct Line_Units
{
    qsizetype m_Marks = 0; // stand-in marks
    // Printable ASCII and GBK codes every reader reads, nothing else: a name
    // of such a line holds no control character.
    bool m_Plain = true;
    // Where a CR without an LF after it, or a unit that strict readers
    // refuse or that is no GBK, starts.
    std::vector<qsizetype> m_Odd;
};

// The library's lines, each cut as Line_Cursor cuts it and judged as GBK
// unit by unit in the same pass over its bytes, by Gbk_Verdict_Table: an
// LF is never part of a unit, since no trail byte is below 0x40.
class Judged_Lines
{
public:
    explicit Judged_Lines(QByteArrayView bytes) : m_Bytes(bytes), m_Verdicts(Gbk_Verdict_Table()) {}

    bool At_End() const { return m_At >= m_Bytes.size(); }
    Line_End Last_End() const { return m_End; }
    // What the last line read holds.
    const Line_Units &Units() const { return m_Units; }

    QByteArrayView Read_Line()
    {
        const uchar *bytes = reinterpret_cast<const uchar *>(m_Bytes.data());
        const qsizetype size = m_Bytes.size();
        const Gbk_Verdict *const verdicts = m_Verdicts;
        const qsizetype start = m_At;
        // Kept in locals while the loop runs: it goes through every byte.
        qsizetype marks = 0;
        bool plain = true;
        m_Units.m_Odd.clear();
        qsizetype i = start;
        for (; i < size;) {
            const uchar first = bytes[i];
            if (first >= 0x80) {
                const size_t unit = size_t(first) << 8 | (i + 1 < size ? bytes[i + 1] : 0);
                if (verdicts[unit] == Gbk_Verdict::Read) { // a two-byte unit
                    marks += unit == Mark_Unit;
                    i += 2;
                    continue;
                }
                plain = false;
                m_Units.m_Odd.push_back(i - start);
                i += Gbk_Unit_Width(m_Bytes, i);
                continue;
            }
            if (first >= 0x20 && first != 0x7F) {
                ++i;
                continue;
            }
            if (first == '\n')
                return Cut(start, i, i + 1, Line_End::Lf, marks, plain);
            if (first == '\r' && i + 1 < size && bytes[i + 1] == '\n')
                return Cut(start, i, i + 2, Line_End::Cr_Lf, marks, plain);
            plain = false;
            if (first == '\r')
                m_Units.m_Odd.push_back(i - start);
            ++i;
        }
        return Cut(start, size, size, Line_End::None, marks, plain);
    }

private:
    QByteArrayView Cut(qsizetype start, qsizetype text_end, qsizetype next, Line_End end, qsizetype marks, bool plain)
    {
        m_At = next;
        m_End = end;
        m_Units.m_Marks = marks;
        m_Units.m_Plain = plain;
        return QByteArrayView(m_Bytes.data() + start, text_end - start);
    }

    QByteArrayView m_Bytes;
    const Gbk_Verdict *m_Verdicts;
    qsizetype m_At = 0;
    Line_End m_End = Line_End::None;
    Line_Units m_Units;
};

QByteArrayView Next_Line_Of(Judged_Lines &lines)
{
    return lines.Read_Line();
}

// What a record-wide check finds in a record when it closes; one function
// a finding.
using Record_Check = std::optional<Lib_Problem> (*)(const Open_Record &);

std::optional<Lib_Problem> Without_Author(const Open_Record &r)
{
    if (r.m_Has_Author)
        return std::nullopt;
    return Lib_Problem{r.m_Title_Line, 0,
                       QStringLiteral("the record of %1 has no author line: the programs show it without an author")
                           .arg(Quoted(r.Title()))};
}

std::optional<Lib_Problem> Without_Poem_Lines(const Open_Record &r)
{
    if (!r.m_Has_Author || r.m_Has_Poem_Lines)
        return std::nullopt;
    return Lib_Problem{r.m_Title_Line, 0,
                       QStringLiteral("the poem %1 has no poem lines: the programs show it empty, and the manager "
                                      "does not save it so")
                           .arg(Quoted(r.Title()))};
}

std::optional<Lib_Problem> Without_Note(const Open_Record &r)
{
    if (r.m_Has_Note)
        return std::nullopt;
    return Lib_Problem{r.m_Last_Line, 0,
                       QStringLiteral("the record of %1 has no note line (\"/\"): the programs show it without a note")
                           .arg(Quoted(r.Title()))};
}

// The page pairs the n-th mark with the n-th stand-in note, and only while
// their numbers agree.
std::optional<Lib_Problem> Marks_Apart_From_Notes(const Open_Record &r)
{
    const qsizetype marks = r.m_Other_Marks + r.m_Author_Marks + r.m_Note_Marks;
    if (marks == r.m_Stand_In_Notes)
        return std::nullopt;
    if (r.m_Stand_In_Notes == 0)
        return Lib_Problem{r.m_Title_Line, 0,
                           QStringLiteral("the record of %1 holds the stand-in mark 〓 without a note naming what it "
                                          "stands for (\"〓：原字 U+XXXX\"): the programs show the mark itself")
                               .arg(Quoted(r.Title())),
                           true};
    return Lib_Problem{r.m_Title_Line, 0,
                       QStringLiteral("the record of %1 holds %2 stand-in marks 〓 and %3 stand-in notes "
                                      "(\"〓：原字 U+XXXX\"): the programs cannot tell which note is for which mark "
                                      "and show every mark as it is")
                           .arg(Quoted(r.Title()), QString::number(marks), QString::number(r.m_Stand_In_Notes))};
}

const Record_Check Record_Checks[] = {Without_Author, Without_Poem_Lines, Without_Note, Marks_Apart_From_Notes};

// What a character the mark cannot stand for is.
QString Why_No_Stand_In(char32_t code)
{
    if (code > 0x10FFFF)
        return QStringLiteral("beyond Unicode");
    switch (QChar::category(code)) {
    case QChar::Other_Surrogate: return QStringLiteral("a surrogate, no character");
    case QChar::Other_Control: return QStringLiteral("a control character");
    case QChar::Other_Format: return QStringLiteral("a format character, which shows nothing");
    default: return QStringLiteral("a line or paragraph separator");
    }
}

// A name's line of plain units that ends with its closing character gives
// a name that the checks of Name_Of pass: one character at least between
// the marker and the closing one (which no trail byte can be), and no
// control character.
bool Sound_Name_Line(QByteArrayView line, const Line_Units &units, char closing)
{
    return units.m_Plain && line.size() >= 3 && line.back() == closing;
}

class Checker
{
public:
    explicit Checker(QByteArrayView bytes) : m_Bytes(bytes) {}

    QList<Lib_Problem> Run(Lib_Counts *counts)
    {
        Judged_Lines lines(m_Bytes);
        Library_Walk<Judged_Lines> walk(lines);
        while (!walk.At_End()) {
            ++m_Line_No;
            const Walked_Line line = walk.Next();
            m_Line_End = lines.Last_End();
            if (m_Line_End == Line_End::Lf)
                Lf_Only(line.m_Bytes.size());
            m_Here = line.m_Place;
            Odd_Units(line.m_Bytes, lines.Units());
            Check_Kind(line, lines.Units());
        }
        if (walk.Place() != Record_Place::Outside) {
            Add(m_Record.m_Title_Line,
                QStringLiteral("the record of %1 has no end line (\"\\\"): the programs read it "
                               "up to the end of the file")
                    .arg(Quoted(m_Record.Title())));
            Close_Record(m_Line_No);
        }
        Close_Cat();
        if (m_Lf_Only_Lines > 1)
            m_Problems[m_First_Lf_Only].m_Message
                += QStringLiteral(" (%1 more lines after it end the same way)").arg(m_Lf_Only_Lines - 1);
        std::stable_sort(m_Problems.begin(), m_Problems.end(), [](const Lib_Problem &a, const Lib_Problem &b) {
            return a.m_Line != b.m_Line ? a.m_Line < b.m_Line : a.m_Column < b.m_Column;
        });
        if (counts)
            *counts = Lib_Counts{m_Poems, int(m_Authors.size()), m_Cats};
        return m_Problems;
    }

private:
    void Add(int line, const QString &message, int column = 0)
    {
        m_Problems.append(Lib_Problem{line, column, message});
    }

    void Tell(int line, const QString &message) { m_Problems.append(Lib_Problem{line, 0, message, true}); }

    // A file saved with LF throughout would otherwise give one problem a line, so the first such
    // line is reported and the rest are counted for Run to add to its message. The column is that
    // of the LF itself: 6 after a line of 5 bytes.
    void Lf_Only(qsizetype length)
    {
        if (m_Lf_Only_Lines++ == 0) {
            m_First_Lf_Only = m_Problems.size();
            Add(m_Line_No,
                QStringLiteral("the line ends with LF alone, not CR LF: the programs read it alike, and "
                               "the manager writes CR LF when it saves"),
                int(length) + 1);
        }
    }

    // The line's CRs without an LF after them and its units that strict
    // readers refuse or that are no GBK, each decoded for its message.
    void Odd_Units(QByteArrayView line, const Line_Units &units)
    {
        for (const qsizetype i : units.m_Odd) {
            if (line[i] == '\r')
                Add(m_Line_No,
                    QStringLiteral("a CR without an LF after it: the programs keep it in the line's text, "
                                   "and a save in the manager turns it into a line break"),
                    int(i) + 1);
            else
                Bad_Unit(line, i, Gbk_Unit_Width(line, i), Gbk_Unit_Char(line, i));
        }
    }

    // A unit that is not GBK, or that strict GBK readers refuse.
    void Bad_Unit(QByteArrayView line, qsizetype i, qsizetype width, QChar shown)
    {
        const int column = int(i) + 1;
        if (width == 1 && uchar(line[i]) >= 0x81) {
            const QString what = shown == QChar::ReplacementCharacter
                ? QStringLiteral(" (the first byte of a two-byte character, without its second byte)")
                : QString();
            const QString seen = shown == QChar::ReplacementCharacter
                ? QStringLiteral("the replacement character \uFFFD")
                : QStringLiteral("the private-use character %1").arg(Code_Point(shown.unicode()));
            Add(m_Line_No,
                QStringLiteral("byte %1 is not GBK%2: the programs show %3 in its place")
                    .arg(Hex_Bytes(line.sliced(i, 1)), what, seen),
                column);
            return;
        }
        const QString what = shown == QChar(0x20AC)
            ? QStringLiteral("the euro sign of code page 936")
            : QStringLiteral("a user-defined or unassigned GBK code, which the programs show as the "
                             "private-use character %1")
                  .arg(Code_Point(shown.unicode()));
        Add(m_Line_No,
            QStringLiteral("%1 %2 %3: strict GBK readers (%4) refuse %5 and cannot read the file")
                .arg(width == 1 ? QStringLiteral("byte") : QStringLiteral("bytes"), Hex_Bytes(line.sliced(i, width)),
                     (width == 1 ? QStringLiteral("is ") : QStringLiteral("are ")) + what, Strict_Readers(shown),
                     width == 1 ? QStringLiteral("it") : QStringLiteral("them")),
            column);
    }

    // The text after the marker, as the readers take it, and a problem
    // when the last character is not the closing one they drop; where the
    // line is out of place, that is said instead.
    QString Name_Of(QByteArrayView line, QChar closing, const QString &what, bool in_place)
    {
        const QString text = Gbk_Decode_Units(line);
        const QString name = Strip_Both(text);
        if (in_place && text.size() >= 2 && text.back() != closing)
            Add(m_Line_No,
                QStringLiteral("the %1 line does not end with \"%2\": the programs drop its last character "
                               "\"%3\" and read the %1 %4")
                    .arg(what, QString(closing), QString(text.back()), Quoted(name)));
        if (name.isEmpty())
            Add(m_Line_No, QStringLiteral("the %1 is empty: the programs show an empty %1").arg(what));
        if (const QChar control = First_Control(name); !control.isNull())
            Add(m_Line_No,
                QStringLiteral("the %1 holds the control character %2 (%3): the programs show it as an unreadable "
                               "mark or not at all, a terminal that prints the %1 obeys it, and neither the manager "
                               "nor lylib import lets a %1 hold one")
                    .arg(what, Code_Point(control.unicode()), Visible_Text(QString(control))));
        return name;
    }

    QString Where_In_Record() const
    {
        // Answers "poem" for every place but the note, so callers must rule out Outside and
        // Before_Author first, as Header and Author do.
        return m_Here == Record_Place::Note_Lines ? QStringLiteral("note") : QStringLiteral("poem");
    }

    // Each handler reads m_Here as the place the line was met at; the walk
    // moves on from there.
    void Check_Kind(const Walked_Line &line, const Line_Units &units)
    {
        switch (line.m_Kind) {
        case Line_Kind::Cat_Header: return Header(line, units.m_Marks);
        case Line_Kind::Title: return Title(line.m_Bytes, units);
        case Line_Kind::Author: return Author(line.m_Bytes, units);
        case Line_Kind::Note_Start: return Note_Start(line.m_Bytes, units.m_Marks);
        case Line_Kind::End: return End(line.m_Bytes);
        case Line_Kind::Text: return Text(line, units.m_Marks);
        }
    }

    // A category without a poem is valid (a save never removes a header),
    // but a search in it finds nothing.
    void Close_Cat()
    {
        if (m_Cat_Line > 0 && !m_Cat_Has_Poem)
            Tell(m_Cat_Line,
                 QStringLiteral("the category %1 holds no poem: the programs list it, and a search in it finds "
                                "nothing (a category stays when its last poem is moved to another or deleted: a "
                                "save never removes a header)")
                     .arg(Quoted(m_Cat_Name)));
        m_Cat_Line = 0;
    }

    void Header(const Walked_Line &walked, qsizetype marks)
    {
        const QByteArrayView line = walked.m_Bytes;
        const QString name = Name_Of(line, u']', QStringLiteral("category"), m_Here == Record_Place::Outside);
        if (m_Here != Record_Place::Outside) {
            const QString reader = m_Here == Record_Place::Before_Author
                ? QStringLiteral("pass over it in %1").arg(Quoted(m_Record.Title()))
                : QStringLiteral("also show it as a %1 line of %2").arg(Where_In_Record(), Quoted(m_Record.Title()));
            Add(m_Line_No,
                QStringLiteral("a line beginning with \"[\" inside the record of %1 (line %2): the programs "
                               "start the category %3 here and %4 (a poem or note line must not begin with "
                               "\"[\", and a header belongs after an end line)")
                    .arg(Quoted(m_Record.Title()), QString::number(m_Record.m_Title_Line), Quoted(name), reader));
            m_Record.m_Has_Poem_Lines = m_Record.m_Has_Poem_Lines || walked.m_Part == Line_Part::Verse;
            Record_Line(walked, marks);
        }
        Close_Cat();
        if (m_Here == Record_Place::Outside) {
            m_Cat_Line = m_Line_No;
            m_Cat_Name = name;
            m_Cat_Has_Poem = false;
        }
        ++m_Cats;
        if (const auto first = m_Cat_Lines.constFind(name); first != m_Cat_Lines.cend()) {
            Add(m_Line_No,
                QStringLiteral("the category %1 again (first at line %2): the programs list it twice, and the "
                               "manager files new poems of %1 under the first")
                    .arg(Quoted(name), QString::number(*first)));
        } else {
            m_Cat_Lines.insert(name, m_Line_No);
        }
    }

    void Title(QByteArrayView line, const Line_Units &units)
    {
        const bool sound = Sound_Name_Line(line, units, '>');
        // A sound title line is decoded only for a message that names it.
        const QString title
            = sound ? QString() : Name_Of(line, u'>', QStringLiteral("title"), m_Here == Record_Place::Outside);
        const auto named = [&] { return sound ? Name_In(line) : title; };
        if (m_Here != Record_Place::Outside) {
            Add(m_Line_No,
                QStringLiteral("a line beginning with \"<\" inside the record of %1 (line %2), which has no "
                               "end line before it: the programs show %3 as a poem of its own and also as the "
                               "rest of %1")
                    .arg(Quoted(m_Record.Title()), QString::number(m_Record.m_Title_Line), Quoted(named())));
        }
        if (m_Cats == 0)
            Add(m_Line_No,
                QStringLiteral("the poem %1 stands before the first category header: the programs show it "
                               "in no category")
                    .arg(Quoted(named())));
        ++m_Poems;
        m_Cat_Has_Poem = true;
        m_Record = Open_Record();
        m_Record.m_Title_Line = m_Line_No;
        m_Record.m_Key.m_Title = line;
        m_Record.m_Other_Marks = sound ? units.m_Marks : Count_Marks(title);
    }

    // The author's name; each sound line decoded once, however many poems
    // it stands in.
    QString Author_Name(QByteArrayView line, const Line_Units &units)
    {
        if (!Sound_Name_Line(line, units, ')')) {
            const QString name = Name_Of(line, u')', QStringLiteral("author"), m_Here == Record_Place::Before_Author);
            m_Authors.insert(name);
            return name;
        }
        // Mostly the line of the poem before.
        if (line == m_Last_Author_Line)
            return m_Last_Author;
        m_Last_Author_Line = line;
        if (const auto known = m_Author_Lines.constFind(line); known != m_Author_Lines.cend()) {
            m_Last_Author = *known;
            return m_Last_Author;
        }
        m_Last_Author = Name_In(line);
        m_Author_Lines.insert(line, m_Last_Author);
        m_Authors.insert(m_Last_Author);
        return m_Last_Author;
    }

    void Author(QByteArrayView line, const Line_Units &units)
    {
        const QString name = Author_Name(line, units);
        switch (m_Here) {
        case Record_Place::Outside:
            Add(m_Line_No,
                QStringLiteral("an author line outside any poem record: the programs list the author %1, but "
                               "no poem shows this line")
                    .arg(Quoted(name)));
            return;
        case Record_Place::Before_Author: break;
        case Record_Place::Poem_Lines:
        case Record_Place::Note_Lines:
            Add(m_Line_No,
                QStringLiteral("a %1 line of %2 begins with \"(\": the programs take it for an author line, "
                               "show %2 by %3%4 and the lines after it as poem lines, and list %3 as an author")
                    .arg(Where_In_Record(), Quoted(m_Record.Title()), Quoted(name),
                         m_Record.m_Has_Author ? QStringLiteral(" instead of ") + Quoted(m_Record.m_Author)
                                               : QString()));
            break;
        }
        m_Record.m_Has_Author = true;
        m_Record.m_Author = name;
        m_Record.m_Key.m_Author = line;
        m_Record.m_Author_Marks = Sound_Name_Line(line, units, ')') ? units.m_Marks : Count_Marks(name);
    }

    void Note_Start(QByteArrayView line, qsizetype marks)
    {
        switch (m_Here) {
        case Record_Place::Outside:
            Add(m_Line_No, QStringLiteral("a note line outside any poem record: the programs pass over it"));
            return;
        case Record_Place::Note_Lines:
            Add(m_Line_No,
                QStringLiteral("a note line of %1 begins with \"/\": the programs start the note again here "
                               "and drop the note lines before it")
                    .arg(Quoted(m_Record.Title())));
            break;
        case Record_Place::Before_Author:
        case Record_Place::Poem_Lines: break;
        }
        // The note starts anew, as the record reader starts it.
        m_Record.m_Has_Note = true;
        m_Record.m_Note_Marks = 0;
        m_Record.m_Stand_In_Notes = 0;
        Note_Line(line.sliced(1), marks);
    }

    // A note line's text: a stand-in note, or a line whose marks need notes.
    void Note_Line(QByteArrayView text, qsizetype marks)
    {
        if (text.size() < 2 || uchar(text[0]) != Mark_Lead || uchar(text[1]) != Mark_Trail) {
            m_Record.m_Note_Marks += marks;
            return;
        }
        const QString note = Gbk_Decode_Units(text);
        if (!Is_Stand_In_Note(note)) {
            m_Record.m_Note_Marks += marks;
            return;
        }
        ++m_Record.m_Stand_In_Notes;
        if (Stand_In_Original(note) == 0) {
            const char32_t code = note.sliced(note.indexOf(u'+') + 1).section(u'（', 0, 0).toUInt(nullptr, 16);
            Add(m_Line_No,
                QStringLiteral("the stand-in note %1 of %2 names %3, %4: the mark 〓 cannot stand for it, and the "
                               "programs show its mark as it is")
                    .arg(Quoted(note), Quoted(m_Record.Title()), Code_Point(code), Why_No_Stand_In(code)));
        }
    }

    // A line the record reader takes as a poem or a note line.
    void Record_Line(const Walked_Line &line, qsizetype marks)
    {
        if (line.m_Part == Line_Part::Verse)
            m_Record.m_Other_Marks += marks;
        else if (line.m_Part == Line_Part::Note)
            Note_Line(line.m_Bytes, marks);
    }

    void End(QByteArrayView line)
    {
        if (line.size() > 1)
            Add(m_Line_No,
                QStringLiteral("the end line holds more than \"\\\": the programs ignore the rest, %1")
                    .arg(Quoted(Gbk_Decode_Units(line.sliced(1)))));
        if (m_Here != Record_Place::Outside)
            Close_Record(m_Line_No);
        else
            Tell(m_Line_No,
                 QStringLiteral("an end line outside any record: the programs pass over it (a save of "
                                "the library's last record leaves one after it)"));
    }

    void Text(const Walked_Line &line, qsizetype marks)
    {
        switch (line.m_Part) {
        case Line_Part::Outside:
            if (!line.m_Bytes.isEmpty())
                Add(m_Line_No, QStringLiteral("text outside any poem record: the programs pass over it"));
            break;
        case Line_Part::Between:
            Add(m_Line_No,
                QStringLiteral("a line between the title and the author line of %1: the programs pass over it")
                    .arg(Quoted(m_Record.Title())));
            break;
        case Line_Part::Verse:
            m_Record.m_Has_Poem_Lines = true;
            Verse_Line(line.m_Bytes);
            Record_Line(line, marks);
            break;
        default: Record_Line(line, marks); break;
        }
    }

    // A poem line of the open record, into its key.
    void Verse_Line(QByteArrayView line)
    {
        Poem_Key &key = m_Record.m_Key;
        if (key.m_In_Block && m_Line_End == Line_End::Cr_Lf) {
            if (key.m_Block.isEmpty()) {
                key.m_Block = QByteArrayView(line.data(), line.size() + 2);
                return;
            }
            if (key.m_Block.end() == line.data()) {
                key.m_Block = QByteArrayView(key.m_Block.data(), line.end() + 2 - key.m_Block.data());
                return;
            }
        }
        if (key.m_In_Block) {
            key.m_Copy = key.m_Block.toByteArray();
            key.m_In_Block = false;
        }
        key.m_Copy.append(line).append("\r\n");
    }

    // Two poems of one title by one author are fine (several 無題 by one
    // poet, one subject in two forms); with the same lines, the poem was
    // most likely entered twice. One lookup a poem, however many share a
    // title: by the hash of its title line, its author line and its poem
    // lines, and the poems of one hash compared whole.
    void Same_Poem(const Open_Record &r)
    {
        const size_t hash = r.m_Key.Hash();
        const auto known = m_Poems_By_Hash.constFind(hash);
        int last = -1;
        for (int k = known == m_Poems_By_Hash.cend() ? -1 : *known; k >= 0; k = m_Poems_Seen[size_t(k)].m_Next) {
            if (m_Poems_Seen[size_t(k)].m_Key == r.m_Key) {
                Add(r.m_Title_Line,
                    QStringLiteral("the poem %1 by %2 again, with the same lines (first at line %3): the "
                                   "programs show it twice")
                        .arg(Quoted(r.Title()), Quoted(r.m_Author),
                             QString::number(m_Poems_Seen[size_t(k)].m_Title_Line)));
                return;
            }
            last = k;
        }
        const int added = int(m_Poems_Seen.size());
        m_Poems_Seen.push_back(Seen_Poem{r.m_Key, r.m_Title_Line});
        if (last >= 0)
            m_Poems_Seen[size_t(last)].m_Next = added;
        else
            m_Poems_By_Hash.insert(hash, added);
    }

    void Close_Record(int last_line)
    {
        m_Record.m_Last_Line = last_line;
        for (const Record_Check check : Record_Checks) {
            if (std::optional<Lib_Problem> found = check(m_Record))
                m_Problems.append(*found);
        }
        if (m_Record.m_Has_Author)
            Same_Poem(m_Record);
    }

    QByteArrayView m_Bytes;
    Line_End m_Line_End = Line_End::None; // of the line being checked
    QList<Lib_Problem> m_Problems;
    int m_Line_No = 0;
    int m_Lf_Only_Lines = 0;
    // An index and not a pointer, because the list may move its items as it grows.
    qsizetype m_First_Lf_Only = 0;

    // Where the walk met the line being checked.
    Record_Place m_Here = Record_Place::Outside;
    Open_Record m_Record;
    int m_Cats = 0;
    int m_Poems = 0;
    QSet<QString> m_Authors;
    QHash<QByteArrayView, QString> m_Author_Lines; // the name of each sound author line (Author_Name)
    QByteArrayView m_Last_Author_Line; // the sound one looked up last, and its name
    QString m_Last_Author;
    QHash<QString, int> m_Cat_Lines;
    // The category whose header came last, outside a record.
    int m_Cat_Line = 0;
    QString m_Cat_Name;
    bool m_Cat_Has_Poem = false;
    // Each poem once, with the line of its title, and the next poem of its
    // hash; the first poem of each hash (Same_Poem).
    struct Seen_Poem
    {
        Poem_Key m_Key;
        int m_Title_Line = 0;
        int m_Next = -1;
    };
    std::vector<Seen_Poem> m_Poems_Seen;
    QHash<size_t, int> m_Poems_By_Hash;
};

} // namespace

QList<Lib_Problem> Check_Lib(QByteArrayView bytes, Lib_Counts *counts)
{
    return Checker(bytes).Run(counts);
}
