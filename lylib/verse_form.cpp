/*
 * Sorts a poem text by its layout alone. Verse_Lines walks the text once and lists how many
 * characters stand between pauses, Form_Of picks a form from the number of those counts and
 * whether they are equal, and Form_Name gives the form's Chinese name.
 */
#include "verse_form.h"

#include <QList>

namespace {

bool Ends_Verse_Line(char32_t c)
{
    switch (c) {
    case U'，':
    case U'。':
    case U'？':
    case U'！':
    case U'；':
    case U'：':
    case U'、':
    case U',':
    case U'.':
    case U'?':
    case U'!':
    case U';':
    case U':':
    case U'\n': return true;
    default: return false;
    }
}

bool Opens_Note(char32_t c)
{
    return c == U'（' || c == U'(' || c == U'〖';
}

bool Closes_Note(char32_t c)
{
    return c == U'）' || c == U')' || c == U'〗';
}

// A private-use character is a rare character some font draws.
bool Counts(char32_t c)
{
    return QChar::isLetter(c) || QChar::category(c) == QChar::Other_PrivateUse || c == U'□' || c == U'●' || c == U'〓';
}

// The number of characters of each verse line, in order.
QList<int> Verse_Lines(const QString &body)
{
    QList<int> lengths;
    int length = 0;
    int note_depth = 0;
    bool in_parts = false;
    const auto end_line = [&] {
        // Two marks in a row, or a mark before a line feed, leave an empty piece, which adds no
        // verse line.
        if (length > 0)
            lengths.append(length);
        length = 0;
    };
    for (qsizetype i = 0; i < body.size(); ++i) {
        char32_t c = body[i].unicode();
        // A character beyond the basic plane takes two UTF-16 units; joined, it counts once.
        if (body[i].isHighSurrogate() && i + 1 < body.size() && body[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(body[i], body[i + 1]);
            ++i;
        }
        if (c == U'\n') {
            // A note or a described character never runs past its line.
            note_depth = 0;
            // The line feed goes on to the checks below, where it also ends the verse line.
            in_parts = false;
        }
        if (note_depth > 0) {
            // Notes nest, and the kinds of bracket are not matched: after （ and ( it takes two
            // closing brackets to get back to the verse.
            note_depth += Opens_Note(c) ? 1 : Closes_Note(c) ? -1 : 0;
            continue;
        }
        if (in_parts) {
            in_parts = c != U'}';
            continue;
        }
        if (Opens_Note(c)) {
            note_depth = 1;
        } else if (c == U'{') {
            in_parts = true;
            // Counted at the opening brace, so the parts inside add nothing.
            ++length;
        } else if (Ends_Verse_Line(c)) {
            end_line();
        } else if (Counts(c)) {
            ++length;
        }
    }
    end_line();
    return lengths;
}

} // namespace

Verse_Form Form_Of(const QString &body)
{
    const QList<int> lines = Verse_Lines(body);
    // Also keeps front() below from being called on an empty list.
    if (lines.size() < 4)
        return Verse_Form::Canju;
    const int length = lines.front();
    // Counts of 5, 5, 5, 7 hold three fives in four lines, so the lengths are mixed.
    if (lines.count(length) != lines.size())
        return Verse_Form::Zayan;
    switch (length) {
    case 5: return lines.size() == 4 ? Verse_Form::Wujue : lines.size() == 8 ? Verse_Form::Wulv : Verse_Form::Wugu;
    case 7: return lines.size() == 4 ? Verse_Form::Qijue : lines.size() == 8 ? Verse_Form::Qilv : Verse_Form::Qigu;
    case 4: return Verse_Form::Siyan;
    case 6: return Verse_Form::Liuyan;
    default: return Verse_Form::Zayan;
    }
}

QString Form_Name(Verse_Form form)
{
    switch (form) {
    case Verse_Form::Wujue: return QStringLiteral("五言绝句");
    case Verse_Form::Qijue: return QStringLiteral("七言绝句");
    case Verse_Form::Wulv: return QStringLiteral("五言律诗");
    case Verse_Form::Qilv: return QStringLiteral("七言律诗");
    case Verse_Form::Wugu: return QStringLiteral("五言古诗");
    case Verse_Form::Qigu: return QStringLiteral("七言古诗");
    case Verse_Form::Siyan: return QStringLiteral("四言诗");
    case Verse_Form::Liuyan: return QStringLiteral("六言诗");
    case Verse_Form::Zayan: return QStringLiteral("杂言");
    case Verse_Form::Canju: return QStringLiteral("残句");
    }
    return QString();
}
