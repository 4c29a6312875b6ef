/*
 * Builds the page of a poem as a list of typed paragraphs and turns such a page back into plain
 * text for copying. Page_Of puts in the originals, cuts the text to the page's room, converts what
 * is left to the script and wraps each line in a paragraph whose kind later decides its colour and
 * alignment. Whole_Poem reads the text back from those paragraphs, or, for a page cut short, from
 * the whole record kept in m_Uncut.
 */
#include "page_paragraphs.h"

#include "page_script.h"
#include "page_style.h"
#include "poem_name.h"
#include "stand_in.h"

#include <algorithm>

namespace {

const QString Cut_Notice = QStringLiteral("……（这首诗太长，页上只显示它的开头；“复制全诗”复制全文。）");

// What is left of the page's room as the lines go in: a line that does not
// fit whole goes in as far as it fits, and the lines after it stay out.
struct Page_Room
{
    qsizetype m_Chars = Page_Chars;
    qsizetype m_Lines = Page_Lines;
    bool m_Cut = false;

    // With 3 characters of room left, a line of five gives its first 3, sets m_Cut and leaves
    // m_Chars at 0. A line that fits exactly does not count as cut.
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
            // Tested before each line, so a list that ends just as the room runs out is not cut,
            // while one more line, even an empty one, is.
            if (m_Lines == 0 || m_Chars == 0) {
                m_Cut = true;
                break;
            }
            fitted.append(Fit(line));
        }
        return fitted;
    }
};

Page_Paragraph Paragraph(Paragraph_Kind kind, QString text = QString())
{
    // One character replaces one, so a place in the stored line is the same place in the
    // paragraph.
    text.replace(u'\r', QChar(QChar::LineSeparator));
    return Page_Paragraph{kind, text, {}};
}

// The record's own lines, as "复制全诗" copies them.
QString Poem_Text(const QString &title, const QString &author, const QStringList &body, QStringList note)
{
    // Takes off each empty line at the end, not just one: a note of "a", "" and "" copies as "a".
    // Empty lines between others stay.
    while (!note.isEmpty() && note.last().isEmpty())
        note.removeLast();
    return (QStringList{title, author} + body + note).join(u'\n');
}

// The record's script, which only 繁體 asks for, as the title, the author
// and the lines the page holds show it: all of any poem, and no more of a
// record far longer than one than the page converts.
Record_Script Shown_Record_Script(const QStringList &head, const QStringList &body, const QStringList &note,
                                  Page_Script script, const Script_Converter &converter)
{
    if (script != Page_Script::Traditional)
        return Record_Script::Simplified;
    return Script_Of_Lines(head + body + note, converter);
}

} // namespace

bool Has_Marks(const QList<Page_Paragraph> &page)
{
    return std::any_of(page.begin(), page.end(), [](const Page_Paragraph &p) { return !p.m_Marks.isEmpty(); });
}

Qt::Alignment Alignment_Of(Paragraph_Kind kind)
{
    switch (kind) {
    case Paragraph_Kind::Title:
    case Paragraph_Kind::Author:
    case Paragraph_Kind::Poem_Gap:
    case Paragraph_Kind::Verse:
    case Paragraph_Kind::Pattern: return Qt::AlignHCenter;
    case Paragraph_Kind::Note_Gap:
    case Paragraph_Kind::Note:
    case Paragraph_Kind::Notice: break;
    }
    return Qt::AlignLeft;
}

QColor Colour_Of(Paragraph_Kind kind)
{
    // Note is the starting value, so the note, the notice and the pattern share its colour without
    // a case of their own.
    Page_Part part = Page_Part::Note;
    switch (kind) {
    case Paragraph_Kind::Title: part = Page_Part::Title; break;
    case Paragraph_Kind::Author: part = Page_Part::Author; break;
    case Paragraph_Kind::Verse: part = Page_Part::Poem; break;
    case Paragraph_Kind::Note:
    case Paragraph_Kind::Notice:
    case Paragraph_Kind::Pattern: break;
    case Paragraph_Kind::Poem_Gap:
    case Paragraph_Kind::Note_Gap: return QColor();
    }
    const Page_Rgb c = Page_Colour(part);
    return QColor(c.m_Red, c.m_Green, c.m_Blue);
}

Poem_Page Page_Of(const Poem_Record &poem, Page_Script script, const Script_Converter &converter)
{
    // The originals go in before anything is measured, so the room, the choice of script and the
    // copy all work on the text with its originals.
    const Poem_Record stored = With_Originals(poem);
    Page_Room room;
    // The four calls draw on the same room, so their order is the order of precedence: a long poem
    // can leave nothing for the note, but the title and author are served first.
    const QString title = room.Fit(stored.m_Title);
    const QString author = room.Fit(stored.m_Author);
    const QStringList body = room.Fit(stored.m_Body_Lines);
    const QStringList note = room.Fit(stored.m_Note_Lines);

    // All the page holds decides how 繁體 shows it, and only that goes
    // through the converter.
    const Record_Script record = Shown_Record_Script({title, author}, body, note, script, converter);
    const QStringList shown_head = Lines_In_Script({title, author}, script, record, converter);
    const QStringList shown_body = Lines_In_Script(body, script, record, converter);
    const QStringList shown_note = Lines_In_Script(note, script, record, converter);

    Poem_Page page;
    // Beyond the body and note lines come at most five paragraphs here: title, author, two gaps
    // and either the empty note or the notice.
    page.m_Paragraphs.reserve(shown_body.size() + shown_note.size() + 6);
    page.m_Paragraphs.append(Paragraph(Paragraph_Kind::Title, shown_head[0]));
    page.m_Paragraphs.append(Paragraph(Paragraph_Kind::Author, shown_head[1]));
    page.m_Paragraphs.append(Paragraph(Paragraph_Kind::Poem_Gap));
    for (const QString &line : shown_body)
        page.m_Paragraphs.append(Paragraph(Paragraph_Kind::Verse, line));
    page.m_Paragraphs.append(Paragraph(Paragraph_Kind::Note_Gap));
    for (const QString &line : shown_note)
        page.m_Paragraphs.append(Paragraph(Paragraph_Kind::Note, line));
    // A page cut short gets the notice below instead, so the page ends with a note or a notice in
    // either case.
    if (shown_note.isEmpty() && !room.m_Cut)
        page.m_Paragraphs.append(Paragraph(Paragraph_Kind::Note));
    if (room.m_Cut) {
        page.m_Paragraphs.append(Paragraph(Paragraph_Kind::Notice, Cut_Notice));
        // Only the converter's address is kept, so the converter must outlive each copy of a page
        // that was cut.
        page.m_Uncut = Uncut_Poem{stored, script, record, &converter};
    }
    // Fit only ever shortens a line, so equal sizes mean that nothing was lost. Otherwise the name
    // is made from the full title and author, converted here in the record's script found above.
    const bool whole_head = title.size() == stored.m_Title.size() && author.size() == stored.m_Author.size();
    page.m_Name = whole_head ? Poem_Name(shown_head[0], shown_head[1])
                             : Poem_Name(Lines_In_Script({stored.m_Title}, script, record, converter)[0],
                                         Lines_In_Script({stored.m_Author}, script, record, converter)[0]);
    // Compared with the fitted lines, not the whole record, so neither the cut nor the originals
    // put in count as a change; only the conversion does.
    page.m_As_Stored = shown_head == QStringList{title, author} && shown_body == body && shown_note == note;
    page.m_Forms = Forms_For(shown_head + shown_body + shown_note, script, converter);
    return page;
}

QString Whole_Poem(const Poem_Page &page)
{
    // The paragraphs of a cut page hold just its beginning, so the copy is converted now from the
    // stored record, with the script and record script the page was made with.
    if (page.m_Uncut) {
        const Uncut_Poem &uncut = *page.m_Uncut;
        const Poem_Record &p = uncut.m_Poem;
        const auto in_script = [&uncut](const QStringList &lines) {
            return Lines_In_Script(lines, uncut.m_Script, uncut.m_Record, *uncut.m_Converter);
        };
        const QStringList head = in_script({p.m_Title, p.m_Author});
        return Poem_Text(head[0], head[1], in_script(p.m_Body_Lines), in_script(p.m_Note_Lines));
    }
    QString title;
    QString author;
    QStringList body;
    QStringList note;
    for (const Page_Paragraph &paragraph : page.m_Paragraphs) {
        // Undoes the line break that Paragraph put in place of a CR, so the copy has the CR again.
        const QString line = QString(paragraph.m_Text).replace(QChar(QChar::LineSeparator), u'\r');
        switch (paragraph.m_Kind) {
        case Paragraph_Kind::Title: title = line; break;
        case Paragraph_Kind::Author: author = line; break;
        case Paragraph_Kind::Verse: body.append(line); break;
        case Paragraph_Kind::Note: note.append(line); break;
        // The gaps, the notice and the pattern belong to the page and not to the record, so the
        // copy leaves them out.
        case Paragraph_Kind::Poem_Gap:
        case Paragraph_Kind::Note_Gap:
        case Paragraph_Kind::Notice:
        case Paragraph_Kind::Pattern: break;
        }
    }
    return Poem_Text(title, author, body, note);
}
