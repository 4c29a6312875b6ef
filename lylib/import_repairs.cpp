#include "import_repairs.h"

#include "gbk_text.h"
#include "lib_format.h"
#include "stand_in.h"

#include <QStringList>

namespace {

QChar Full_Width(QChar marker)
{
    // The full-width forms lie 0xFEE0 above the ASCII ones.
    return QChar(marker.unicode() + 0xFEE0);
}

// The lines of text from line first on that begin with a marker, given
// their full-width form; what is the field's name for --verbose.
QString Full_Width_Lines(const QString &text, int first, const QString &what, QList<Repair> *repairs)
{
    if (First_Marker_Line(text, first) < 0)
        return text;
    QStringList lines = text.split(QStringLiteral("\r\n"));
    for (qsizetype i = first; i < lines.size(); ++i) {
        if (!Starts_As_Marker(lines[i]))
            continue;
        const QChar marker = lines[i].front();
        lines[i][0] = Full_Width(marker);
        repairs->append(Repair{Repair_Kind::Full_Width_Line,
                               QStringLiteral("line %1 of the %2 begins with “%3” instead of “%4”")
                                   .arg(QString::number(i + 1), what, lines[i].front(), marker)});
    }
    return lines.join(QStringLiteral("\r\n"));
}

// text without the format characters the library cannot hold; what is the
// field's name for --verbose.
QString Without_Format(const QString &text, const QString &what, QList<Repair> *repairs)
{
    QString out;
    bool dropped = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const bool pair = text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        const char32_t code = pair ? QChar::surrogateToUcs4(text[i], text[i + 1]) : text[i].unicode();
        const qsizetype width = pair ? 2 : 1;
        QByteArray bytes;
        if (QChar::category(code) == QChar::Other_Format && !Gbk_Encode(text.mid(i, width), &bytes)) {
            if (!dropped)
                out = text.first(i);
            dropped = true;
            repairs->append(
                Repair{Repair_Kind::Dropped_Format,
                       QStringLiteral("the format character %1 of the %2 was left out").arg(Code_Point(code), what)});
        } else if (dropped) {
            out += text.mid(i, width);
        }
        i += width - 1;
    }
    return dropped ? out : text;
}

} // namespace

bool Is_Punctuation_Only(const QString &body)
{
    for (const QChar c : body) {
        if (!c.isPunct() && !c.isSpace())
            return false;
    }
    return true;
}

QList<Repair> Repair_Fields(Poem_Fields *fields, bool stand_in)
{
    QList<Repair> repairs;
    Poem_Fields &f = *fields;
    if (f.m_Title.isEmpty()) {
        f.m_Title = Lost_Title;
        repairs.append(Repair{Repair_Kind::Lost_Title, QStringLiteral("the empty title became “%1”").arg(Lost_Title)});
    }
    if (stand_in) {
        // Named in the order the viewer puts the originals back: the title,
        // the author, the poem; then the note's own.
        QStringList notes;
        const std::pair<QString *, QString> texts[] = {{&f.m_Title, QStringLiteral("title")},
                                                       {&f.m_Author, QStringLiteral("author")},
                                                       {&f.m_Body, QStringLiteral("poem")},
                                                       {&f.m_Note, QStringLiteral("note")}};
        for (const auto &[text, what] : texts) {
            // A text GBK holds whole, none of it refused by strict readers,
            // keeps every character.
            if (!First_Unencodable(*text).isEmpty() || !First_Strictly_Rejected(*text).isEmpty())
                *text = Put_Stand_Ins(Without_Format(*text, what, &repairs), notes);
        }
        for (const QString &note : notes) {
            const char32_t original = Stand_In_Original(note);
            repairs.append(
                Repair{Repair_Kind::Stand_In,
                       QStringLiteral("%1 stands for “%2” (%3)")
                           .arg(QChar(Stand_In_Mark), QString::fromUcs4(&original, 1), note.mid(note.indexOf(u'U')))});
        }
        if (!notes.isEmpty())
            f.m_Note = (f.m_Note.isEmpty() ? QString() : f.m_Note + QStringLiteral("\r\n"))
                + notes.join(QStringLiteral("\r\n"));
    }
    f.m_Body = Full_Width_Lines(f.m_Body, 0, QStringLiteral("poem"), &repairs);
    f.m_Note = Full_Width_Lines(f.m_Note, 1, QStringLiteral("note"), &repairs);
    return repairs;
}
