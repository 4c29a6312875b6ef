/*
 * Reads a library once, line by line, and collects its problems as a sorted list. Each line has
 * its bytes checked first, then its kind is judged against the place in the record where it
 * stands. A title line opens a record, author and note lines move the place on, and an end line
 * closes it, which is when missing parts and repeated poems are found. The line handlers share
 * that place and the open record, so lines must come in file order. Sorting comes last, because
 * closing a record can report back at its title line.
 */
#include "lib_check.h"

#include "gbk_text.h"
#include "lib_format.h"
#include "line_cutter.h"
#include "strict_readers.h"
#include "visible_text.h"

#include <QHash>

#include <algorithm>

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

// Where the record reader stands in the record that is open.
struct Open_Record
{
    int m_Title_Line = 0;
    QString m_Title;
    // Kept apart from m_Author, because an author line with an empty name still counts as an
    // author line.
    bool m_Has_Author = false;
    QString m_Author;
    bool m_Has_Poem_Lines = false;
    bool m_Has_Note = false;
    QByteArray m_Poem_Bytes; // its poem lines, for telling a poem entered twice
};

// A poem already seen, by title and author.
struct Seen_Poem
{
    int m_Title_Line;
    QByteArray m_Poem_Bytes;
};

// Good for one Run, since the line number, the open record and the problem list are not reset. It
// holds a view, not a copy, so the bytes must outlive it.
class Checker
{
public:
    explicit Checker(QByteArrayView bytes) : m_Bytes(bytes) {}

    QList<Lib_Problem> Run()
    {
        Line_Cursor lines(m_Bytes);
        while (!lines.At_End()) {
            ++m_Line_No;
            const QByteArrayView line = lines.Read_Line();
            // Last_End belongs to the line just read, so it is asked after Read_Line and before
            // the next one.
            if (lines.Last_End() == Line_End::Lf)
                Lf_Only(line.size());
            Check_Bytes(line);
            Check_Kind(line);
        }
        // A record still open here never met its end line. It is closed all the same, so that its
        // missing parts and a repeated poem are reported too, with the last line of the file
        // standing in for the end line.
        if (m_Here != Record_Place::Outside) {
            Add(m_Record.m_Title_Line,
                QStringLiteral("the record of %1 has no end line (\"\\\"): the programs read it "
                               "up to the end of the file")
                    .arg(Quoted(m_Record.m_Title)));
            Close_Record(m_Line_No);
        }
        // Must run before the sort, while m_First_Lf_Only is still the index of the right problem.
        // With 4 such lines the one message gains "3 more lines".
        if (m_Lf_Only_Lines > 1)
            m_Problems[m_First_Lf_Only].m_Message
                += QStringLiteral(" (%1 more lines after it end the same way)").arg(m_Lf_Only_Lines - 1);
        std::stable_sort(m_Problems.begin(), m_Problems.end(), [](const Lib_Problem &a, const Lib_Problem &b) {
            return a.m_Line != b.m_Line ? a.m_Line < b.m_Line : a.m_Column < b.m_Column;
        });
        return m_Problems;
    }

private:
    void Add(int line, const QString &message, int column = 0)
    {
        m_Problems.append(Lib_Problem{line, column, message});
    }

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

    // Each unit of GBK bytes is one character of the decoded line.
    void Check_Bytes(QByteArrayView line)
    {
        // Plain ASCII without a CR can give none of the problems below, so such lines are not
        // decoded at all.
        if (std::all_of(line.begin(), line.end(), [](char c) { return uchar(c) < 0x80 && c != '\r'; }))
            return;
        const QString text = Gbk_Decode(line);
        // Counts characters while i counts bytes. For an ASCII letter, a two-byte character and
        // another letter, i goes 0, 1, 3 and unit 0, 1, 2, and the columns reported are i + 1. The
        // two must advance together, or text.at(unit) would show another character than the bytes
        // at i.
        qsizetype unit = 0;
        for (qsizetype i = 0; i < line.size(); ++unit) {
            const qsizetype width = Gbk_Unit_Width(line, i);
            const uchar first = uchar(line[i]);
            const QChar shown = text.at(unit);
            const int column = int(i) + 1;
            // A CR is ASCII, so the two tests for high bytes would pass over it.
            if (first == '\r') {
                Add(m_Line_No,
                    QStringLiteral("a CR without an LF after it: the programs keep it in the line's text, "
                                   "and a save in the manager turns it into a line break"),
                    column);
            } else if (width == 1 && first >= 0x81) {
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
            } else if (first >= 0x80 && Strictly_Rejected(shown)) {
                // A single byte gets here only as 0x80, since lone bytes from 0x81 up are taken by
                // the branch before; the choices of "byte" or "bytes" and "it" or "them" below
                // follow the width.
                const QString what = shown == QChar(0x20AC)
                    ? QStringLiteral("the euro sign of code page 936")
                    : QStringLiteral("a user-defined or unassigned GBK code, which the programs show as the "
                                     "private-use character %1")
                          .arg(Code_Point(shown.unicode()));
                Add(m_Line_No,
                    QStringLiteral("%1 %2 %3: strict GBK readers (%4) refuse %5 and cannot read the file")
                        .arg(width == 1 ? QStringLiteral("byte") : QStringLiteral("bytes"),
                             Hex_Bytes(line.sliced(i, width)),
                             (width == 1 ? QStringLiteral("is ") : QStringLiteral("are ")) + what,
                             Strict_Readers(shown), width == 1 ? QStringLiteral("it") : QStringLiteral("them")),
                    column);
            }
            i += width;
        }
    }

    // The text after the marker, as the readers take it, and a problem
    // when the last character is not the closing one they drop; where the
    // line is out of place, that is said instead.
    QString Name_Of(QByteArrayView line, QChar closing, const QString &what, bool in_place)
    {
        const QString text = Gbk_Decode(line);
        const QString name = Strip_Both(text);
        // A line with nothing but its marker has no closing character to compare, so this test
        // passes over it. For "<abc" the last character is "c", not ">", and the message names the
        // "c" that is lost.
        if (in_place && text.size() >= 2 && text.back() != closing)
            Add(m_Line_No,
                QStringLiteral("the %1 line does not end with \"%2\": the programs drop its last character "
                               "\"%3\" and read the %1 %4")
                    .arg(what, QString(closing), QString(text.back()), Quoted(name)));
        // Reported even for a line out of place, since the callers' own messages do not say that
        // the name is empty.
        if (name.isEmpty())
            Add(m_Line_No, QStringLiteral("the %1 is empty: the programs show an empty %1").arg(what));
        return name;
    }

    QString Where_In_Record() const
    {
        // Answers "poem" for every place but the note, so callers must rule out Outside and
        // Before_Author first, as Header and Author do.
        return m_Here == Record_Place::Note_Lines ? QStringLiteral("note") : QStringLiteral("poem");
    }

    void Check_Kind(QByteArrayView line)
    {
        // Kind_Of sees the line alone; what that kind means where it stands is decided by each
        // handler from m_Here.
        switch (Kind_Of(line)) {
        case Line_Kind::Cat_Header: return Header(line);
        case Line_Kind::Title: return Title(line);
        case Line_Kind::Author: return Author(line);
        case Line_Kind::Note_Start: return Note_Start();
        case Line_Kind::End: return End(line);
        case Line_Kind::Text: return Text(line);
        }
    }

    void Header(QByteArrayView line)
    {
        const QString name = Name_Of(line, u']', QStringLiteral("category"), m_Here == Record_Place::Outside);
        // The header does not close the record. m_Here and m_Record stay as they are, so the lines
        // after it are still judged as part of the same record.
        if (m_Here != Record_Place::Outside) {
            const QString reader = m_Here == Record_Place::Before_Author
                ? QStringLiteral("pass over it in %1").arg(Quoted(m_Record.m_Title))
                : QStringLiteral("also show it as a %1 line of %2").arg(Where_In_Record(), Quoted(m_Record.m_Title));
            Add(m_Line_No,
                QStringLiteral("a line beginning with \"[\" inside the record of %1 (line %2): the programs "
                               "start the category %3 here and %4 (a poem or note line must not begin with "
                               "\"[\", and a header belongs after an end line)")
                    .arg(Quoted(m_Record.m_Title), QString::number(m_Record.m_Title_Line), Quoted(name), reader));
            // Among the poem lines the header is itself shown as one, so a record holding no other
            // line there is not reported as empty when it closes.
            m_Record.m_Has_Poem_Lines = m_Record.m_Has_Poem_Lines || m_Here == Record_Place::Poem_Lines;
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

    void Title(QByteArrayView line)
    {
        const QString title = Name_Of(line, u'>', QStringLiteral("title"), m_Here == Record_Place::Outside);
        // The record left open is replaced below without Close_Record, so its missing author or
        // note is not reported on top of this.
        if (m_Here != Record_Place::Outside) {
            Add(m_Line_No,
                QStringLiteral("a line beginning with \"<\" inside the record of %1 (line %2), which has no "
                               "end line before it: the programs show %3 as a poem of its own and also as the "
                               "rest of %1")
                    .arg(Quoted(m_Record.m_Title), QString::number(m_Record.m_Title_Line), Quoted(title)));
        }
        if (m_Cats == 0)
            Add(m_Line_No,
                QStringLiteral("the poem %1 stands before the first category header: the programs show it "
                               "in no category")
                    .arg(Quoted(title)));
        // A fresh record clears the flags and poem bytes, which would otherwise pass from the last
        // poem to this one.
        m_Record = Open_Record();
        m_Record.m_Title_Line = m_Line_No;
        m_Record.m_Title = title;
        m_Here = Record_Place::Before_Author;
    }

    void Author(QByteArrayView line)
    {
        // Called before the place is looked at, because each message below quotes the name.
        const QString name = Name_Of(line, u')', QStringLiteral("author"), m_Here == Record_Place::Before_Author);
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
            // This must come before the record is changed below, since it quotes the old author
            // and the old place. There is no old author when the note began straight after the
            // title.
            Add(m_Line_No,
                QStringLiteral("a %1 line of %2 begins with \"(\": the programs take it for an author line, "
                               "show %2 by %3%4 and the lines after it as poem lines, and list %3 as an author")
                    .arg(Where_In_Record(), Quoted(m_Record.m_Title), Quoted(name),
                         m_Record.m_Has_Author ? QStringLiteral(" instead of ") + Quoted(m_Record.m_Author)
                                               : QString()));
            break;
        }
        m_Record.m_Has_Author = true;
        m_Record.m_Author = name;
        // Holds after a note line too: what follows a "(" line in the note is collected as poem
        // lines until the next "/".
        m_Here = Record_Place::Poem_Lines;
    }

    void Note_Start()
    {
        switch (m_Here) {
        case Record_Place::Outside:
            Add(m_Line_No, QStringLiteral("a note line outside any poem record: the programs pass over it"));
            return;
        case Record_Place::Note_Lines:
            Add(m_Line_No,
                QStringLiteral("a note line of %1 begins with \"/\": the programs start the note again here "
                               "and drop the note lines before it")
                    .arg(Quoted(m_Record.m_Title)));
            break;
        case Record_Place::Before_Author:
        case Record_Place::Poem_Lines: break;
        }
        // A note may open straight after the title without a problem here; Close_Record then
        // reports the missing author.
        m_Record.m_Has_Note = true;
        m_Here = Record_Place::Note_Lines;
    }

    void End(QByteArrayView line)
    {
        if (line.size() > 1)
            Add(m_Line_No,
                QStringLiteral("the end line holds more than \"\\\": the programs ignore the rest, %1")
                    .arg(Quoted(Gbk_Decode(line.sliced(1)))));
        if (m_Here != Record_Place::Outside)
            Close_Record(m_Line_No);
    }

    void Text(QByteArrayView line)
    {
        switch (m_Here) {
        case Record_Place::Outside:
            // Blank lines between records are allowed, so only lines with text are reported.
            if (!line.isEmpty())
                Add(m_Line_No, QStringLiteral("text outside any poem record: the programs pass over it"));
            break;
        case Record_Place::Before_Author:
            Add(m_Line_No,
                QStringLiteral("a line between the title and the author line of %1: the programs pass over it")
                    .arg(Quoted(m_Record.m_Title)));
            break;
        case Record_Place::Poem_Lines:
            m_Record.m_Has_Poem_Lines = true;
            // The '\n' keeps the line breaks in the comparison: "ab", "c" gives "ab\nc\n" and "a",
            // "bc" gives "a\nbc\n", which differ although the letters are the same.
            m_Record.m_Poem_Bytes += line.toByteArray() + '\n';
            break;
        case Record_Place::Note_Lines: break;
        }
    }

    // Two poems of one title by one author are fine (several 無題 by one
    // poet, one subject in two forms); with the same lines, the poem was
    // most likely entered twice.
    void Same_Poem(const Open_Record &r)
    {
        // The zero character keeps title and author apart, so that "ab" by "c" and "a" by "bc" get
        // different keys. The first use of a key makes an empty list.
        QList<Seen_Poem> &seen = m_Poems_Seen[r.m_Title + QChar(0) + r.m_Author];
        for (const Seen_Poem &first : seen) {
            if (first.m_Poem_Bytes == r.m_Poem_Bytes) {
                Add(r.m_Title_Line,
                    QStringLiteral("the poem %1 by %2 again, with the same lines (first at line %3): the "
                                   "programs show it twice")
                        .arg(Quoted(r.m_Title), Quoted(r.m_Author), QString::number(first.m_Title_Line)));
                return;
            }
        }
        // Only a poem with new lines is added, so a third copy refers to the first one and not to
        // the second. Notes and categories play no part in the comparison.
        seen.append(Seen_Poem{r.m_Title_Line, r.m_Poem_Bytes});
    }

    void Close_Record(int last_line)
    {
        const Open_Record &r = m_Record;
        // Poem lines are counted only after an author line, so a record without one would also
        // lack them; the else keeps that from being reported twice.
        if (!r.m_Has_Author)
            Add(r.m_Title_Line,
                QStringLiteral("the record of %1 has no author line: the programs show it without an author")
                    .arg(Quoted(r.m_Title)));
        else if (!r.m_Has_Poem_Lines)
            Add(r.m_Title_Line,
                QStringLiteral("the poem %1 has no poem lines: the programs show it empty, and the manager "
                               "does not save it so")
                    .arg(Quoted(r.m_Title)));
        // Placed at the closing line, before which the note should stand, while the problems above
        // point to the title line.
        if (!r.m_Has_Note)
            Add(last_line,
                QStringLiteral("the record of %1 has no note line (\"/\"): the programs show it without a note")
                    .arg(Quoted(r.m_Title)));
        // Without an author line there is no author to compare by.
        if (r.m_Has_Author)
            Same_Poem(r);
        // This alone marks the record as closed. m_Record keeps its old contents until the next
        // title line, so they must not be used while m_Here is Outside.
        m_Here = Record_Place::Outside;
    }

    QByteArrayView m_Bytes;
    QList<Lib_Problem> m_Problems;
    int m_Line_No = 0;
    int m_Lf_Only_Lines = 0;
    // An index and not a pointer, because the list may move its items as it grows.
    qsizetype m_First_Lf_Only = 0;

    Record_Place m_Here = Record_Place::Outside;
    Open_Record m_Record;
    int m_Cats = 0;
    QHash<QString, int> m_Cat_Lines;
    QHash<QString, QList<Seen_Poem>> m_Poems_Seen; // by title and author
};

} // namespace

QList<Lib_Problem> Check_Lib(QByteArrayView bytes)
{
    return Checker(bytes).Run();
}
