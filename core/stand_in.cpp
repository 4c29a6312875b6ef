/*
 * Replaces characters the library cannot hold by a mark and writes a note line for each, and does
 * the reverse for display. Marks and notes are tied only by their order: the n-th mark takes the
 * n-th original parsed from the note. A running index, passed by reference, carries that count
 * from one text to the next.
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

bool Can_Show(char32_t code)
{
    if (code > 0x10FFFF || QChar::isSurrogate(code))
        return false;
    switch (QChar::category(code)) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph: return false;
    default: return true;
    }
}

bool Library_Lacks(const QString &unit)
{
    return !First_Unencodable(unit).isEmpty() || !First_Strictly_Rejected(unit).isEmpty();
}

} // namespace

QString Stand_In_Note(char32_t original)
{
    // Padding gives at least four digits: 0xB7 becomes "00B7".
    return Note_Start + QString::number(original, 16).toUpper().rightJustified(4, u'0');
}

char32_t Stand_In_Original(QStringView note_line)
{
    if (!note_line.startsWith(Note_Start))
        return 0;
    const QStringView rest = note_line.sliced(Note_Start.size());
    qsizetype digits = 0;
    while (digits < rest.size() && Is_Upper_Hex(rest[digits]))
        ++digits;
    // The digits must end the line or be followed directly by the opening bracket. "4759（" counts
    // four and passes; "4759a" stops at the lower-case letter and gives 0.
    if (digits < 4 || digits > 6 || (digits < rest.size() && rest[digits] != Remark_Start))
        return 0;
    const char32_t code = rest.first(digits).toUInt(nullptr, 16);
    return Can_Show(code) ? code : 0;
}

QList<char32_t> Stand_In_Originals(const QStringList &note_lines)
{
    QList<char32_t> originals;
    for (const QString &line : note_lines) {
        if (const char32_t code = Stand_In_Original(line))
            originals.append(code);
    }
    return originals;
}

QString Put_Stand_Ins(const QString &text, QStringList &notes)
{
    if (!Library_Lacks(text))
        return text;
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A surrogate pair is tested as one unit, so it yields one mark and one note line, not
        // two.
        const qsizetype width = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString unit = text.mid(i, width);
        if (Library_Lacks(unit)) {
            out += QChar(Stand_In_Mark);
            notes.append(Stand_In_Note(unit.toUcs4().value(0)));
        } else {
            out += unit;
        }
        // The loop adds the other step: a pair moves i by two in all.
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
        // Once the originals run out, further marks are copied as they are.
        if (c == QChar(Stand_In_Mark) && next < originals.size()) {
            const char32_t code = originals[next++];
            out += QString::fromUcs4(&code, 1);
        } else {
            out += c;
        }
    }
    return out;
}

Poem_Record With_Originals(Poem_Record poem)
{
    const QList<char32_t> originals = Stand_In_Originals(poem.m_Note_Lines);
    if (originals.isEmpty())
        return poem;
    // Title, author and lines must be handled in this order, as the index runs on through them.
    // With one mark in the title and one in the second line, they take originals 0 and 1.
    qsizetype next = 0;
    poem.m_Title = Show_Originals(poem.m_Title, originals, next);
    poem.m_Author = Show_Originals(poem.m_Author, originals, next);
    // The joined body holds the same marks as its lines, in their order.
    qsizetype body_next = next;
    // Works on a copy of the index, so that the separate lines below start from the same original
    // as the joined body.
    poem.m_Body = Show_Originals(poem.m_Body, originals, body_next);
    for (QString &line : poem.m_Body_Lines)
        line = Show_Originals(line, originals, next);
    return poem;
}
