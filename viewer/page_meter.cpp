/*
 * Adds tone marks and a line about the form to a finished page. The verse paragraphs are joined
 * into one text for the meter reader, and each character it reports is traced back through its
 * offset in that text to its paragraph. The page is taken by value, so the caller's own copy stays
 * unmarked.
 */
#include "page_meter.h"

#include "meter_rules.h"

#include <algorithm>

namespace {

// Where a place of the verse paragraphs' text (joined by line feeds) lies:
// the paragraph and the place in it.
struct Place_In_Page
{
    qsizetype m_Paragraph = 0;
    qsizetype m_At = 0;
};

} // namespace

QColor Broken_Rule_Colour()
{
    return QColor(0xd0, 0x20, 0x20);
}

Poem_Page With_Meter(Poem_Page page, const QString &category, const Tone_Readings &readings,
                     const Script_Converter *converter)
{
    QList<qsizetype> verses;
    QList<qsizetype> starts;
    QString body;
    for (qsizetype i = 0; i < page.m_Paragraphs.size(); ++i) {
        if (page.m_Paragraphs[i].m_Kind != Paragraph_Kind::Verse)
            continue;
        if (!verses.isEmpty())
            body += u'\n';
        verses.append(i);
        // The swap is one character for one, so offsets in body still match those in the
        // paragraph, whose own text is left alone.
        starts.append(body.size());
        // A CR within a stored line ends a verse line as a line feed does.
        body += QString(page.m_Paragraphs[i].m_Text).replace(QChar(QChar::LineSeparator), u'\n');
    }
    if (verses.isEmpty())
        return page;
    const auto place_of = [&](qsizetype at) {
        // The last start not beyond at is the paragraph's. Two verses of five characters start at
        // 0 and 6; offset 8 gives n = 1 and place 2, the second verse's third character.
        const qsizetype n = std::upper_bound(starts.begin(), starts.end(), at) - starts.begin() - 1;
        return Place_In_Page{verses[n], at - starts[n]};
    };

    const Meter_Reading reading = Read_Meter(category, body, readings, converter);
    QList<QList<qsizetype>> places;
    // places runs parallel to the reading's lines: places[line][j] is the offset in body of
    // character j of that line.
    Verse_Line_Characters(body, &places);
    for (qsizetype line = 0; line < reading.m_Lines.size(); ++line) {
        const Verse_Line &chars = reading.m_Lines[line];
        const bool rhymes = reading.m_Rhyme_Lines.contains(int(line));
        for (qsizetype j = 0; j < chars.size(); ++j) {
            const Meter_Char &c = chars[j];
            Character_Mark mark;
            const Place_In_Page place = place_of(places[line][j]);
            mark.m_At = place.m_At;
            mark.m_Mark = Mark_Char(c.m_Fits != Tone_Mark::None ? c.m_Fits : c.m_Mark);
            if (rhymes && j == chars.size() - 1)
                mark.m_Mark += u'韵';
            QStringList tips;
            if (c.m_Fits != Tone_Mark::None)
                tips.append(
                    QStringLiteral("%1平仄两读，此处读%2").arg(c.m_Text, c.m_Fits == Tone_Mark::Level ? u"平" : u"仄"));
            for (const Meter_Break &b : reading.m_Breaks) {
                if (b.m_Line == line && (b.m_Place == j || (b.m_Place < 0 && j == chars.size() - 1))) {
                    tips.append(Break_Text(b));
                    mark.m_Colour = Broken_Rule_Colour();
                }
            }
            mark.m_Tip = tips.join(u'\n');
            // A character with neither a visible mark nor a tip gets no entry, so Has_Marks stays
            // false for a page without any.
            if (!mark.m_Mark.trimmed().isEmpty() || !mark.m_Tip.isEmpty())
                page.m_Paragraphs[place.m_Paragraph].m_Marks.append(mark);
        }
    }
    page.m_Paragraphs.insert(verses.back() + 1, Page_Paragraph{Paragraph_Kind::Pattern, Meter_Name(reading), {}});
    return page;
}
