/*
 * Turns the rich-text mark of a page into paragraphs of coloured runs, in one pass over its
 * characters. Parse keeps a stack of destinations, one for each open group, so that table entries
 * and page text go to different places; Control reads what follows a backslash, and Character
 * files a symbol under the destination in force. Hex bytes gather in m_Bytes until other content
 * comes, since one GBK character can take two of them. While parsing, a run holds only an index
 * into the colour table, which Parse_Page exchanges for the colour at the end.
 */
#include "page_parser.h"

#include "gbk_text.h"

#include <optional>

namespace {

struct Run
{
    QString m_Text;
    int m_Colour = 0;
};

struct Paragraph
{
    Qt::Alignment m_Alignment = Qt::AlignLeft;
    QList<Run> m_Runs;
};

// Where the characters of a group go: onto the page, nowhere (the font table) or into the list of
// colours.
enum class Destination { Text, Font_Table, Colour_Table };

class Page_Parser
{
public:
    explicit Page_Parser(const QString &page_text) : m_Page_Text(page_text) {}

    // Runs once per object, since m_At and the paragraphs are not reset.
    void Parse()
    {
        // The bottom entry is never removed, so last() holds even when the text closes more groups
        // than it opens.
        QList<Destination> groups{Destination::Text};
        while (m_At < m_Page_Text.size()) {
            const QChar c = m_Page_Text[m_At];
            if (c == u'{') {
                Flush_Bytes();
                // A group begins in the destination of the one around it. Colour and alignment are
                // not stacked, so a change made inside a group outlasts it.
                groups.append(groups.last());
                ++m_At;
            } else if (c == u'}') {
                Flush_Bytes();
                if (groups.size() > 1)
                    groups.removeLast();
                ++m_At;
            } else if (c == u'\\') {
                Control(groups.last());
                // Word does not see the stack; it leaves a new destination here for the innermost
                // group.
                if (m_Pending_Destination) {
                    groups.last() = *m_Pending_Destination;
                    m_Pending_Destination.reset();
                }
            } else if (c == u'\r' || c == u'\n') {
                // A raw line end is no text, and it does not flush: a two-byte character may be
                // split across it.
                ++m_At;
            } else {
                Flush_Bytes();
                Character(groups.last(), c);
                ++m_At;
            }
        }
        Flush_Bytes();
        // What follows the last "\par" is a paragraph too, even when empty, so "a\par b" gives two
        // and an empty text gives one without runs.
        m_Paragraphs.append(m_Current);
    }

    QList<QColor> m_Colours;
    QList<Paragraph> m_Paragraphs;

private:
    // Starts with m_At on the backslash and leaves it behind the whole control.
    void Control(Destination where)
    {
        ++m_At; // the backslash
        if (m_At >= m_Page_Text.size())
            return;
        const QChar c = m_Page_Text[m_At];
        if (c == u'\'') {
            // When two hex digits do not follow, only the quote is passed over and the rest is
            // read as text.
            const bool ok = m_At + 2 < m_Page_Text.size() && Hex_Byte(where, m_Page_Text.mid(m_At + 1, 2));
            m_At += ok ? 3 : 1;
            return;
        }
        if (!(c.unicode() < 0x80 && c.isLetter())) {
            Flush_Bytes();
            Character(where, c); // "\\", "\{", "\}" and other symbols stand for themselves
            ++m_At;
            return;
        }
        // Bytes read so far belong to the paragraph and colour in force before this word, so they
        // go in before "\par" or "\cf" changes either.
        Flush_Bytes();
        const qsizetype start = m_At;
        while (m_At < m_Page_Text.size() && m_Page_Text[m_At].unicode() < 0x80 && m_Page_Text[m_At].isLetter())
            ++m_At;
        const QString word = m_Page_Text.mid(start, m_At - start);
        const qsizetype number_start = m_At;
        if (m_At < m_Page_Text.size() && m_Page_Text[m_At] == u'-')
            ++m_At;
        while (m_At < m_Page_Text.size() && m_Page_Text[m_At].isDigit() && m_Page_Text[m_At].unicode() < 0x80)
            ++m_At;
        // A missing number, or one too large for an int, counts as 0: a bare "\cf" acts as "\cf0".
        bool has_number = false;
        const int number = m_Page_Text.mid(number_start, m_At - number_start).toInt(&has_number);
        // One space ends the word and belongs to it; a second one is text.
        if (m_At < m_Page_Text.size() && m_Page_Text[m_At] == u' ')
            ++m_At;
        Word(where, word, has_number ? number : 0);
    }

    void Word(Destination where, const QString &word, int number)
    {
        if (word == u"fonttbl") {
            m_Pending_Destination = Destination::Font_Table;
        } else if (word == u"colortbl") {
            m_Pending_Destination = Destination::Colour_Table;
        } else if (where == Destination::Colour_Table) {
            if (word == u"red")
                m_Colour.setRed(number);
            else if (word == u"green")
                m_Colour.setGreen(number);
            else if (word == u"blue")
                m_Colour.setBlue(number);
            // Kept apart from the value: "\red0\green0\blue0" equals the starting colour but is a
            // black that was asked for.
            m_Colour_Given = true;
        } else if (where == Destination::Text) {
            if (word == u"par") {
                // The alignment carries on into the next paragraph until "\pard" or "\qc" changes
                // it.
                m_Paragraphs.append(m_Current);
                m_Current.m_Runs.clear();
            } else if (word == u"pard") {
                m_Current.m_Alignment = Qt::AlignLeft;
            } else if (word == u"qc") {
                m_Current.m_Alignment = Qt::AlignHCenter;
            } else if (word == u"cf") {
                m_Colour_Index = number;
            }
        }
    }

    void Character(Destination where, QChar c)
    {
        // The semicolon closes an entry, so ";\red0\green0\blue255;" gives an automatic colour at
        // index 0 and blue at index 1.
        if (where == Destination::Colour_Table) {
            if (c == u';') {
                // An entry without components is the automatic colour.
                m_Colours.append(m_Colour_Given ? m_Colour : QColor());
                m_Colour = QColor(0, 0, 0);
                m_Colour_Given = false;
            }
            return;
        }
        if (where != Destination::Text)
            return;
        // A run begins with its first character, so a "\cf" without text after it leaves no empty
        // run.
        if (m_Current.m_Runs.isEmpty() || m_Current.m_Runs.last().m_Colour != m_Colour_Index)
            m_Current.m_Runs.append(Run{QString(), m_Colour_Index});
        m_Current.m_Runs.last().m_Text += c;
    }

    // Only the page's own text is kept; the font table's name is not shown.
    bool Hex_Byte(Destination where, const QString &digits)
    {
        bool ok = false;
        const int value = digits.toInt(&ok, 16);
        if (ok && where == Destination::Text)
            m_Bytes.append(char(value));
        return ok;
    }

    // Runs of "\'hh" are GBK bytes of one text.
    void Flush_Bytes()
    {
        if (m_Bytes.isEmpty())
            return;
        const QString text = Gbk_Decode(m_Bytes);
        m_Bytes.clear();
        // A CR in a line is shown as the line break that the manager's
        // text box shows for it; the text document would make it a
        // paragraph of its own.
        for (QChar c : text)
            Character(Destination::Text, c == u'\r' ? QChar(QChar::LineSeparator) : c);
    }

    // A reference: the text must outlive the parser.
    const QString &m_Page_Text;
    qsizetype m_At = 0;
    std::optional<Destination> m_Pending_Destination;
    QColor m_Colour{0, 0, 0};
    bool m_Colour_Given = false;
    int m_Colour_Index = 0;
    Paragraph m_Current;
    QByteArray m_Bytes;
};

} // namespace

QString Page_Paragraph::Text() const
{
    QString text;
    for (const Page_Run &run : m_Runs)
        text += run.m_Text;
    return text;
}

QList<Page_Paragraph> Parse_Page(const QString &page_text)
{
    Page_Parser parser(page_text);
    parser.Parse();
    QList<Page_Paragraph> page;
    for (const Paragraph &paragraph : parser.m_Paragraphs) {
        Page_Paragraph shown{paragraph.m_Alignment, {}};
        for (const Run &run : paragraph.m_Runs) {
            const bool known = run.m_Colour < parser.m_Colours.size() && parser.m_Colours[run.m_Colour].isValid();
            shown.m_Runs.append({run.m_Text, known ? parser.m_Colours[run.m_Colour] : QColor()});
        }
        page.append(shown);
    }
    return page;
}
