/*
 * Turns a list of poems into one UTF-8 byte array as JSON, plain text or an XHTML page.
 * Export_Anthology picks the formatter, and each formatter walks the list once in the order given.
 * Text and HTML write a category heading whenever the category differs from that of the poem
 * before, so they rely on the poems of a category standing together. In HTML the library's text
 * passes through Html_Text before it enters the markup.
 */
#include "export_formats.h"

#include "page_style.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

QString Css_Colour(Page_Part part)
{
    const Page_Rgb c = Page_Colour(part);
    return QStringLiteral("rgb(%1, %2, %3)")
        .arg(QString::number(c.m_Red), QString::number(c.m_Green), QString::number(c.m_Blue));
}

// The viewer's page: 宋体 at its points, title blue, author red, poem
// grey-green, all centred, the note green and left-aligned below.
QString Page_Style()
{
    // The separator carries the inner quotes and the ends add the outer ones: families A and B
    // give "A", "B" with each name quoted.
    const QString families = u'"' + Song_Families().join(QStringLiteral("\", \"")) + u'"';
    const QString points = QString::number(Page_Points);
    // Values are put in by number, and %2 is used twice so that titles and body text share one
    // size. A literal percent sign followed by a digit in this text would be taken for such a
    // place.
    return QStringLiteral(R"(body { margin: 2em; background: #fff; color: #000;
  font-family: %1, serif; font-size: %2pt; }
main { max-width: 36em; margin: 0 auto; }
h2 { text-align: center; font-size: 14pt; font-weight: normal; margin: 2em 0 1em; border-bottom: 1px solid #999; }
article { margin: 0 0 3em; }
p { margin: 0; min-height: 1.3em; }
.title { color: %3; text-align: center; font-size: %2pt; font-weight: normal; margin: 0; }
.author { color: %4; text-align: center; margin-bottom: 1.3em; }
.poem p { color: %5; text-align: center; }
.note { margin-top: 1.3em; }
.note p { color: %6; text-align: left; }
)")
        .arg(families, points, Css_Colour(Page_Part::Title), Css_Colour(Page_Part::Author), Css_Colour(Page_Part::Poem),
             Css_Colour(Page_Part::Note));
}

QJsonArray Json_Lines(const QStringList &lines)
{
    QJsonArray array;
    for (const QString &line : lines)
        array.append(line);
    return array;
}

// QJsonObject keeps its keys sorted, so the written order is author, category, notes, paragraphs,
// title, whatever the order here. A poem without a note still has "notes", as an empty array.
QByteArray To_Json(const QList<Anthology_Poem> &poems)
{
    QJsonArray list;
    for (const Anthology_Poem &p : poems) {
        list.append(QJsonObject{{QStringLiteral("category"), p.m_Cat},
                                {QStringLiteral("title"), p.m_Title},
                                {QStringLiteral("author"), p.m_Author},
                                {QStringLiteral("paragraphs"), Json_Lines(p.m_Poem_Lines)},
                                {QStringLiteral("notes"), Json_Lines(p.m_Note_Lines)}});
    }
    return QJsonDocument(list).toJson(QJsonDocument::Indented);
}

QByteArray To_Text(const QList<Anthology_Poem> &poems)
{
    QString out;
    // Points into the poems list, which must not change during the loop. Null means no heading has
    // been written yet, which differs from a first category that is empty: that one still gets its
    // heading.
    const QString *cat = nullptr;
    for (const Anthology_Poem &p : poems) {
        if (!cat || *cat != p.m_Cat) {
            out += QStringLiteral("【%1】\n\n").arg(p.m_Cat);
            cat = &p.m_Cat;
        }
        out += QStringLiteral("%1\n%2\n\n").arg(p.m_Title, p.m_Author);
        for (const QString &line : p.m_Poem_Lines)
            out += line + u'\n';
        // The first note line follows a blank line and the label 注：; later lines are indented by
        // four spaces, the columns that the two full-width characters of the label take up.
        for (qsizetype i = 0; i < p.m_Note_Lines.size(); ++i)
            out += (i == 0 ? QStringLiteral("\n注：") : QStringLiteral("    ")) + p.m_Note_Lines[i] + u'\n';
        out += u'\n';
    }
    return out.toUtf8();
}

// Text as XHTML content: the markup characters escaped, and the control
// characters that XML does not allow shown as U+FFFD.
QString Html_Text(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        // Works on UTF-16 units, so both halves of a character beyond U+FFFF pass through
        // unchanged. Below U+0020 only the tab passes; a line feed inside a line is replaced too.
        switch (c.unicode()) {
        case '&': out += QLatin1String("&amp;"); break;
        case '<': out += QLatin1String("&lt;"); break;
        case '>': out += QLatin1String("&gt;"); break;
        case '"': out += QLatin1String("&quot;"); break;
        default:
            out += (c.unicode() < 0x20 && c != u'\t') || c.unicode() == 0xFFFE || c.unicode() == 0xFFFF
                ? QChar(QChar::ReplacementCharacter)
                : c;
        }
    }
    return out;
}

QString Html_Lines(const QStringList &lines)
{
    QString out;
    // An empty line still gives a paragraph, which the min-height in the page style keeps visible
    // as a blank line.
    for (const QString &line : lines)
        out += QStringLiteral("<p>%1</p>").arg(Html_Text(line));
    return out;
}

QByteArray To_Html(const QList<Anthology_Poem> &poems, const QString &title)
{
    // Both values go in with one arg() call, so a title that contains "%2" is not itself filled
    // with the style.
    QString out = QStringLiteral("<!DOCTYPE html>\n<html xmlns=\"http://www.w3.org/1999/xhtml\" lang=\"zh-CN\">\n"
                                 "<head>\n<meta charset=\"utf-8\"/>\n<title>%1</title>\n<style>\n%2</style>\n</head>\n"
                                 "<body>\n<main>\n")
                      .arg(Html_Text(title), Page_Style());
    const QString *cat = nullptr;
    for (const Anthology_Poem &p : poems) {
        if (!cat || *cat != p.m_Cat) {
            // The section before is closed only if there was one; the last is closed after the
            // loop.
            if (cat)
                out += QStringLiteral("</section>\n");
            out += QStringLiteral("<section class=\"category\">\n<h2>%1</h2>\n").arg(Html_Text(p.m_Cat));
            cat = &p.m_Cat;
        }
        out += QStringLiteral("<article>\n<h3 class=\"title\">%1</h3>\n<p class=\"author\">%2</p>\n"
                              "<div class=\"poem\">%3</div>\n")
                   .arg(Html_Text(p.m_Title), Html_Text(p.m_Author), Html_Lines(p.m_Poem_Lines));
        // A poem without note lines gets no note block, and so none of the margin that the style
        // gives it.
        if (!p.m_Note_Lines.isEmpty())
            out += QStringLiteral("<div class=\"note\">%1</div>\n").arg(Html_Lines(p.m_Note_Lines));
        out += QStringLiteral("</article>\n");
    }
    // With no poems no section was opened, and the page is an empty but well-formed main element.
    if (cat)
        out += QStringLiteral("</section>\n");
    out += QStringLiteral("</main>\n</body>\n</html>\n");
    return out.toUtf8();
}

} // namespace

QByteArray Export_Anthology(const QList<Anthology_Poem> &poems, Export_Format format, const QString &title)
{
    switch (format) {
    case Export_Format::Json: return To_Json(poems);
    case Export_Format::Text: return To_Text(poems);
    case Export_Format::Html: return To_Html(poems, title);
    }
    // Reached only by a value that is none of the enumerators.
    return QByteArray();
}
