/*
 * Swaps characters the library cannot hold for a mark plus a note line, and swaps them back for
 * display. Put_Stand_Ins writes both in one pass over a text; With_Originals parses the notes into
 * a list of code points and deals them out to the marks. Nothing but order links a mark to its
 * note, so fields have to be processed in the same sequence in both directions.
 */
#include "stand_in.h"

#include "gbk_text.h"

namespace {

const QString Note_Start = QString(QChar(Stand_In_Mark)) + QStringLiteral("：原字 U+");
constexpr QChar Remark_Start = u'（';

bool Is_Upper_Hex(QChar c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F');
}

bool Library_Lacks(const QString &unit)
{
    return !First_Unencodable(unit).isEmpty() || !First_Strictly_Rejected(unit).isEmpty();
}

// The digits of a note line's code point, or 0 when it has not the form.
qsizetype Note_Digits(QStringView note_line)
{
    if (!note_line.startsWith(Note_Start))
        return 0;
    const QStringView rest = note_line.sliced(Note_Start.size());
    qsizetype digits = 0;
    while (digits < rest.size() && Is_Upper_Hex(rest[digits]))
        ++digits;
    // U+4759 gives 4, with or without a bracketed remark after it. U+475 is too short, and in
    // U+47ab the lower-case letters end the run after two digits, so both give 0. As a valid count
    // is at least 4, 0 is free to mean no note.
    if (digits < 4 || digits > 6 || (digits < rest.size() && rest[digits] != Remark_Start))
        return 0;
    return digits;
}

} // namespace

bool Can_Stand_In(char32_t original)
{
    // Surrogates have a category of their own that the switch below would let through, so they are
    // refused here.
    if (original > 0x10FFFF || QChar::isSurrogate(original))
        return false;
    switch (QChar::category(original)) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph: return false;
    // Unassigned and private-use code points end up here as well and are accepted.
    default: return true;
    }
}

QString Stand_In_Note(char32_t original)
{
    // Padding gives U+00B7 its four digits, without which Note_Digits would refuse the line;
    // U+20000 keeps its five.
    return Note_Start + QString::number(original, 16).toUpper().rightJustified(4, u'0');
}

bool Is_Stand_In_Note(QStringView note_line)
{
    return Note_Digits(note_line) > 0;
}

char32_t Stand_In_Original(QStringView note_line)
{
    const qsizetype digits = Note_Digits(note_line);
    if (digits == 0)
        return 0;
    // Six hexadecimal digits always fit 32 bits but can exceed U+10FFFF, which Can_Stand_In then
    // turns into 0.
    const char32_t code = note_line.sliced(Note_Start.size(), digits).toUInt(nullptr, 16);
    return Can_Stand_In(code) ? code : 0;
}

QList<char32_t> Stand_In_Originals(const QStringList &note_lines)
{
    QList<char32_t> originals;
    for (const QString &line : note_lines) {
        // A note with an unusable code point still adds its 0. Dropping it would shift every later
        // original onto the mark before its own.
        if (Is_Stand_In_Note(line))
            originals.append(Stand_In_Original(line));
    }
    return originals;
}

qsizetype Count_Marks(QStringView text)
{
    return text.count(QChar(Stand_In_Mark));
}

qsizetype Count_Record_Marks(const QString &title, const QString &author, const QStringList &poem_lines,
                             const QStringList &note_lines)
{
    qsizetype marks = Count_Marks(title) + Count_Marks(author);
    for (const QString &line : poem_lines)
        marks += Count_Marks(line);
    for (const QString &line : note_lines) {
        if (!Is_Stand_In_Note(line))
            marks += Count_Marks(line);
    }
    return marks;
}

QString Put_Stand_Ins(const QString &text, QStringList &notes)
{
    if (!Library_Lacks(text))
        return text;
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const bool pair = text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        const qsizetype width = pair ? 2 : 1;
        // A lone surrogate stays a surrogate, which the mark cannot stand for.
        const char32_t code = pair ? QChar::surrogateToUcs4(text[i], text[i + 1]) : text[i].unicode();
        const QString unit = text.mid(i, width);
        if (Library_Lacks(unit) && Can_Stand_In(code)) {
            out += QChar(Stand_In_Mark);
            notes.append(Stand_In_Note(code));
        } else {
            out += unit;
        }
        // The loop's own increment adds the last step, so a surrogate pair moves i by two in all.
        i += width - 1;
    }
    return out;
}

QString Show_Originals(const QString &text, const QList<char32_t> &originals, qsizetype &next)
{
    if (next >= originals.size() || !text.contains(QChar(Stand_In_Mark)))
        return text;
    QString out;
    for (const QChar c : text) {
        if (c == QChar(Stand_In_Mark) && next < originals.size()) {
            const char32_t code = originals[next++];
            out += code != 0 ? QString::fromUcs4(&code, 1) : QString(c);
        } else {
            out += c;
        }
    }
    return out;
}

Poem_Record With_Originals(Poem_Record poem)
{
    const QList<char32_t> originals = Stand_In_Originals(poem.m_Note_Lines);
    // Marks in ordinary note lines count here but are not replaced below. One mark in the title
    // and one in a remark match two notes, and only the first original is used.
    if (originals.isEmpty()
        || Count_Record_Marks(poem.m_Title, poem.m_Author, poem.m_Body_Lines, poem.m_Note_Lines) != originals.size())
        return poem;
    qsizetype next = 0;
    poem.m_Title = Show_Originals(poem.m_Title, originals, next);
    poem.m_Author = Show_Originals(poem.m_Author, originals, next);
    // The joined body holds the same marks as its lines, in their order.
    qsizetype body_next = next;
    // The copy body_next leaves next at the first original of the body, so the loop below deals
    // the same originals to the separate lines.
    poem.m_Body = Show_Originals(poem.m_Body, originals, body_next);
    for (QString &line : poem.m_Body_Lines)
        line = Show_Originals(line, originals, next);
    return poem;
}
