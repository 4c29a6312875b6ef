#include "page_parser.h"

#include "gbk_text.h"

#include <optional>

namespace {

struct Run
{
    QString Text;
    int Colour = 0;
};

struct Paragraph
{
    Qt::Alignment Alignment = Qt::AlignLeft;
    QList<Run> Runs;
};

enum class Destination { Text, Font_Table, Colour_Table };

class Page_Parser
{
public:
    explicit Page_Parser(const QString &rtf) : Rtf(rtf) {}

    void Parse()
    {
        QList<Destination> groups{Destination::Text};
        while (At < Rtf.size()) {
            const QChar c = Rtf[At];
            if (c == u'{') {
                Flush_Bytes();
                groups.append(groups.last());
                ++At;
            } else if (c == u'}') {
                Flush_Bytes();
                if (groups.size() > 1)
                    groups.removeLast();
                ++At;
            } else if (c == u'\\') {
                Control(groups.last());
                if (Pending_Destination) {
                    groups.last() = *Pending_Destination;
                    Pending_Destination.reset();
                }
            } else if (c == u'\r' || c == u'\n') {
                ++At;
            } else {
                Flush_Bytes();
                Character(groups.last(), c);
                ++At;
            }
        }
        Flush_Bytes();
        Paragraphs.append(Current);
    }

    QList<QColor> Colours;
    QList<Paragraph> Paragraphs;

private:
    void Control(Destination where)
    {
        ++At; // the backslash
        if (At >= Rtf.size())
            return;
        const QChar c = Rtf[At];
        if (c == u'\'') {
            const bool ok = At + 2 < Rtf.size() && Hex_Byte(where, Rtf.mid(At + 1, 2));
            At += ok ? 3 : 1;
            return;
        }
        if (!(c.unicode() < 0x80 && c.isLetter())) {
            Flush_Bytes();
            Character(where, c); // "\\", "\{", "\}" and other symbols stand for themselves
            ++At;
            return;
        }
        Flush_Bytes();
        const qsizetype start = At;
        while (At < Rtf.size() && Rtf[At].unicode() < 0x80 && Rtf[At].isLetter())
            ++At;
        const QString word = Rtf.mid(start, At - start);
        const qsizetype number_start = At;
        if (At < Rtf.size() && Rtf[At] == u'-')
            ++At;
        while (At < Rtf.size() && Rtf[At].isDigit() && Rtf[At].unicode() < 0x80)
            ++At;
        bool has_number = false;
        const int number = Rtf.mid(number_start, At - number_start).toInt(&has_number);
        if (At < Rtf.size() && Rtf[At] == u' ')
            ++At;
        Word(where, word, has_number ? number : 0);
    }

    void Word(Destination where, const QString &word, int number)
    {
        if (word == u"fonttbl") {
            Pending_Destination = Destination::Font_Table;
        } else if (word == u"colortbl") {
            Pending_Destination = Destination::Colour_Table;
        } else if (where == Destination::Colour_Table) {
            if (word == u"red")
                Colour.setRed(number);
            else if (word == u"green")
                Colour.setGreen(number);
            else if (word == u"blue")
                Colour.setBlue(number);
            Colour_Given = true;
        } else if (where == Destination::Text) {
            if (word == u"par") {
                Paragraphs.append(Current);
                Current.Runs.clear();
            } else if (word == u"pard") {
                Current.Alignment = Qt::AlignLeft;
            } else if (word == u"qc") {
                Current.Alignment = Qt::AlignHCenter;
            } else if (word == u"cf") {
                Colour_Index = number;
            }
        }
    }

    void Character(Destination where, QChar c)
    {
        if (where == Destination::Colour_Table) {
            if (c == u';') {
                // An entry without components is the automatic colour.
                Colours.append(Colour_Given ? Colour : QColor());
                Colour = QColor(0, 0, 0);
                Colour_Given = false;
            }
            return;
        }
        if (where != Destination::Text)
            return;
        if (Current.Runs.isEmpty() || Current.Runs.last().Colour != Colour_Index)
            Current.Runs.append(Run{QString(), Colour_Index});
        Current.Runs.last().Text += c;
    }

    // Only the page's own text is kept; the font table's name is not shown.
    bool Hex_Byte(Destination where, const QString &digits)
    {
        bool ok = false;
        const int value = digits.toInt(&ok, 16);
        if (ok && where == Destination::Text)
            Bytes.append(char(value));
        return ok;
    }

    // Runs of "\'hh" are GBK bytes of one text.
    void Flush_Bytes()
    {
        if (Bytes.isEmpty())
            return;
        const QString text = Gbk_Decode(Bytes);
        Bytes.clear();
        // A CR in a line is shown as the line break that the manager's
        // text box shows for it; the text document would make it a
        // paragraph of its own.
        for (QChar c : text)
            Character(Destination::Text, c == u'\r' ? QChar(QChar::LineSeparator) : c);
    }

    const QString &Rtf;
    qsizetype At = 0;
    std::optional<Destination> Pending_Destination;
    QColor Colour{0, 0, 0};
    bool Colour_Given = false;
    int Colour_Index = 0;
    Paragraph Current;
    QByteArray Bytes;
};

} // namespace

QString Page_Paragraph::Text() const
{
    QString text;
    for (const Page_Run &run : Runs)
        text += run.Text;
    return text;
}

QList<Page_Paragraph> Parse_Page(const QString &rtf)
{
    Page_Parser parser(rtf);
    parser.Parse();
    QList<Page_Paragraph> page;
    for (const Paragraph &paragraph : parser.Paragraphs) {
        Page_Paragraph shown{paragraph.Alignment, {}};
        for (const Run &run : paragraph.Runs) {
            const bool known = run.Colour < parser.Colours.size() && parser.Colours[run.Colour].isValid();
            shown.Runs.append({run.Text, known ? parser.Colours[run.Colour] : QColor()});
        }
        page.append(shown);
    }
    return page;
}
