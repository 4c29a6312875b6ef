#include "import_repairs.h"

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
        for (QString *text : {&f.m_Title, &f.m_Author, &f.m_Body, &f.m_Note})
            *text = Put_Stand_Ins(*text, notes);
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
