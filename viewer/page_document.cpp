#include "page_document.h"

#include "page_style.h"

namespace {

const QString Header = QStringLiteral("{\\rtf1\\ansi\\ansicpg936\\deff0\\deflang1033\\deflangfe2052"
                                      "{\\fonttbl {\\f0\\fnil\\fprq2\\fcharset134 \\'cb\\'ce\\'cc\\'e5;}}");
// The colours of title, author, poem and note as \cf1 to \cf4.
QString Colour_Table()
{
    QString table = QStringLiteral("{\\colortbl ;");
    for (const Page_Part part : {Page_Part::Title, Page_Part::Author, Page_Part::Poem, Page_Part::Note}) {
        const Page_Rgb c = Page_Colour(part);
        table += QStringLiteral("\\red%1\\green%2\\blue%3;")
                     .arg(QString::number(c.m_Red), QString::number(c.m_Green), QString::number(c.m_Blue));
    }
    return table + u'}';
}
const QString Par = QStringLiteral("\\par");
const QString Cut_Notice = QStringLiteral("……（这首诗太长，页上只显示它的开头；“复制全诗”复制全文。）");

// What is left of the page's room as the lines go in: a line that does not
// fit whole goes in as far as it fits, and the lines after it stay out.
struct Page_Room
{
    qsizetype m_Chars = Page_Chars;
    qsizetype m_Lines = Page_Lines;
    bool m_Cut = false;

    QString Fit(const QString &line)
    {
        if (m_Lines == 0 || line.size() > m_Chars)
            m_Cut = true;
        if (m_Lines == 0)
            return QString();
        --m_Lines;
        const QString part = line.left(m_Chars);
        m_Chars -= part.size();
        return part;
    }

    QStringList Fit(const QStringList &lines)
    {
        QStringList fitted;
        for (const QString &line : lines) {
            if (m_Lines == 0 || m_Chars == 0) {
                m_Cut = true;
                break;
            }
            fitted.append(Fit(line));
        }
        return fitted;
    }
};

// A control word runs on through letters, digits and a leading hyphen, and
// one space after it is its delimiter.
bool Needs_Delimiter(QChar c)
{
    return (c.unicode() < 0x80 && c.isLetterOrNumber()) || c == u'-' || c == u' ';
}

} // namespace

QString Rtf_Text(const QString &text)
{
    QString out;
    out.reserve(text.size() + 1);
    if (!text.isEmpty() && Needs_Delimiter(text.front()))
        out += u' ';
    for (QChar c : text) {
        // A CR would be passed over as the document's own line end; as a
        // byte it stays a character of the line.
        if (c == u'\r') {
            out += QStringLiteral("\\'0d");
            continue;
        }
        if (c == u'\\' || c == u'{' || c == u'}')
            out += u'\\';
        out += c;
    }
    return out;
}

QString Page_Document(const Poem_Record &poem)
{
    Page_Room room;
    const QString title = room.Fit(poem.m_Title);
    const QString author = room.Fit(poem.m_Author);
    QString body;
    for (const QString &line : room.Fit(poem.m_Body_Lines))
        body += Rtf_Text(line) + Par;
    QStringList note;
    for (const QString &line : room.Fit(poem.m_Note_Lines))
        note.append(Rtf_Text(line));
    if (room.m_Cut)
        note.append(Cut_Notice);

    return Header + QStringLiteral("\r\n") + Colour_Table() + QStringLiteral("\\qc") + QStringLiteral("\\cf1")
        + Rtf_Text(title) + Par + QStringLiteral("\\cf2") + Rtf_Text(author) + Par + Par + QStringLiteral("\\cf3")
        + body + QStringLiteral("\\pard") + Par + QStringLiteral("\\cf4") + note.join(Par) + u'}';
}

QString Poem_Text(const Poem_Record &poem)
{
    QStringList note = poem.m_Note_Lines;
    while (!note.isEmpty() && note.last().isEmpty())
        note.removeLast();
    const QStringList lines = QStringList{poem.m_Title, poem.m_Author} + poem.m_Body_Lines + note;
    return lines.join(u'\n');
}
