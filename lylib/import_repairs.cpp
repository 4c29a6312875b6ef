#include "import_repairs.h"

#include "gbk_text.h"
#include "lib_format.h"

#include <QStringList>

namespace {

const QChar Stand_In_Mark(0x3013); // 〓

// The note line that names what a stand-in stands for.
QString Stand_In_Note(char32_t original)
{
    return QStringLiteral("%1：原字 U+%2").arg(Stand_In_Mark).arg(uint(original), 4, 16, QChar(u'0')).toUpper();
}

bool Holdable(const QString &text)
{
    QByteArray bytes;
    return Gbk_Encode(text, &bytes) && First_Strictly_Rejected(text).isEmpty() && !text.contains(QChar(0xFEFF));
}

bool Holdable(char32_t c)
{
    return c != 0xFEFF && Holdable(QString::fromUcs4(&c, 1));
}

// The text with each character the library cannot hold replaced by the
// stand-in mark; the originals are appended to *originals.
QString Stood_In(const QString &text, QList<char32_t> *originals)
{
    if (Holdable(text))
        return text;
    QString out;
    for (const char32_t c : text.toUcs4()) {
        if (Holdable(c)) {
            out += QString::fromUcs4(&c, 1);
        } else {
            originals->append(c);
            out += Stand_In_Mark;
        }
    }
    return out;
}

QChar Full_Width(QChar marker)
{
    // The full-width forms lie 0xFEE0 above the ASCII ones.
    return QChar(marker.unicode() + 0xFEE0);
}

// The lines of text from line first on that begin with a marker, given
// their full-width form; what is the field's name for --verbose.
QString Full_Width_Lines(const QString &text, int first, const QString &what, QList<Repair> *repairs)
{
    QStringList lines = text.split(QStringLiteral("\r\n"));
    bool changed = false;
    for (qsizetype i = first; i < lines.size(); ++i) {
        if (!Starts_As_Marker(lines[i]))
            continue;
        const QChar marker = lines[i].front();
        lines[i][0] = Full_Width(marker);
        changed = true;
        repairs->append(Repair{Repair_Kind::Full_Width_Line,
                               QStringLiteral("line %1 of the %2 begins with “%3” instead of “%4”")
                                   .arg(QString::number(i + 1), what, lines[i].front(), marker)});
    }
    return changed ? lines.join(QStringLiteral("\r\n")) : text;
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
    if (f.Title.isEmpty()) {
        f.Title = Lost_Title;
        repairs.append(Repair{Repair_Kind::Lost_Title, QStringLiteral("the empty title became “%1”").arg(Lost_Title)});
    }
    if (stand_in) {
        QList<char32_t> originals;
        for (QString *text : {&f.Title, &f.Author, &f.Body, &f.Note})
            *text = Stood_In(*text, &originals);
        QStringList notes;
        for (const char32_t c : originals) {
            notes.append(Stand_In_Note(c));
            repairs.append(Repair{
                Repair_Kind::Stand_In,
                QStringLiteral("%1 stands for “%2” (%3)")
                    .arg(Stand_In_Mark, QString::fromUcs4(&c, 1), notes.last().mid(notes.last().indexOf(u'U')))});
        }
        if (!notes.isEmpty())
            f.Note
                = (f.Note.isEmpty() ? QString() : f.Note + QStringLiteral("\r\n")) + notes.join(QStringLiteral("\r\n"));
    }
    f.Body = Full_Width_Lines(f.Body, 0, QStringLiteral("poem"), &repairs);
    f.Note = Full_Width_Lines(f.Note, 1, QStringLiteral("note"), &repairs);
    return repairs;
}
