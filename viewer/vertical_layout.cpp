#include "vertical_layout.h"

#include "verse_breaks.h"
#include "vertical_forms.h"

#include <QTextBoundaryFinder>

#include <algorithm>
#include <optional>

namespace {

// The characters of a text, each with the place after it.
QList<qsizetype> Character_Ends(QStringView text)
{
    QList<qsizetype> ends;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    for (qsizetype at = finder.toNextBoundary(); at > 0; at = finder.toNextBoundary())
        ends.append(at);
    return ends;
}

// The pieces a line takes in columns of rows cells: where each starts and
// ends, a column ending only between verses (Verse_Breaks), and how many
// characters each holds.
struct Line_Pieces
{
    QList<qsizetype> m_Ends;
    QList<qsizetype> m_Starts;
    QList<int> m_Characters;
};

Line_Pieces Pieces_Of(QStringView line, int rows)
{
    Line_Pieces pieces;
    pieces.m_Ends = Character_Ends(line);
    const QList<qsizetype> &ends = pieces.m_Ends;
    // The characters that end after at.
    auto first_after = [&ends](qsizetype at) { return std::upper_bound(ends.begin(), ends.end(), at); };
    // A row is one character, whatever its width.
    auto characters = [&first_after](qsizetype from, qsizetype to) { return first_after(to) - first_after(from); };
    const auto fits = [&characters, rows](qsizetype from, qsizetype to) { return characters(from, to) <= rows; };
    pieces.m_Starts = QList<qsizetype>{0} + Verse_Breaks(line, fits);
    pieces.m_Starts.append(line.size());
    for (qsizetype piece = 0; piece + 1 < pieces.m_Starts.size(); ++piece)
        pieces.m_Characters.append(int(characters(pieces.m_Starts[piece], pieces.m_Starts[piece + 1])));
    return pieces;
}

// The pieces of a paragraph's lines, a line separator (a CR of the stored
// line) starting a column.
QList<Line_Pieces> Paragraph_Pieces(const Page_Paragraph &paragraph, int rows)
{
    QList<Line_Pieces> pieces;
    for (const QStringView line : QStringView(paragraph.m_Text).split(QChar::LineSeparator))
        pieces.append(Pieces_Of(line, rows));
    return pieces;
}

// The most characters a column of the poem's lines holds, as a book sets
// them: all from one top, the block of them in the middle of the column.
int Longest_Verse_Column(const QList<Page_Paragraph> &page, const QList<QList<Line_Pieces>> &pieces)
{
    int longest = 0;
    for (qsizetype i = 0; i < page.size(); ++i) {
        if (page[i].m_Kind != Paragraph_Kind::Verse)
            continue;
        for (const Line_Pieces &line : pieces[i]) {
            for (const int characters : line.m_Characters)
                longest = qMax(longest, characters);
        }
    }
    return longest;
}

class Column_Builder
{
public:
    Column_Builder(int rows, int longest_verse)
    {
        m_Layout.m_Rows = rows;
        m_Verse_Top = (rows - qMin(rows, longest_verse)) / 2;
    }

    // The paragraph whose lines are in pieces (Paragraph_Pieces).
    void Add_Paragraph(const Page_Paragraph &paragraph, const QList<Line_Pieces> &pieces)
    {
        const qsizetype paragraph_at = m_Layout.m_Text.size();
        const QString &text = paragraph.m_Text;
        const QColor colour = Colour_Of(paragraph.m_Kind);
        const bool centred = Alignment_Of(paragraph.m_Kind) & Qt::AlignHCenter;
        // The title and the author stand each in the middle of its column,
        // the poem's lines from one common top.
        const std::optional<int> top
            = paragraph.m_Kind == Paragraph_Kind::Verse ? std::optional<int>(m_Verse_Top) : std::nullopt;

        // A line separator (a CR of the stored line) starts a column.
        qsizetype start = 0;
        m_Marks = &paragraph.m_Marks;
        m_Next_Mark = 0;
        m_Layout.m_Marked = m_Layout.m_Marked || !paragraph.m_Marks.isEmpty();
        qsizetype line_index = 0;
        for (const QStringView line : QStringView(text).split(QChar::LineSeparator)) {
            Add_Line(line, pieces[line_index++], paragraph_at, start, colour, centred, top);
            start += line.size() + 1;
        }
        m_Layout.m_Text += QString(text).replace(QChar::LineSeparator, u'\n');
    }

    // The paragraphs' texts are between line feeds.
    void Add_Break() { m_Layout.m_Text += u'\n'; }

    Column_Layout Finish() const { return m_Layout; }

private:
    // The line starts at start in its paragraph, which starts at paragraph_at in the text.
    void Add_Line(QStringView line, const Line_Pieces &pieces, qsizetype paragraph_at, qsizetype start,
                  const QColor &colour, bool centred, std::optional<int> top)
    {
        const qsizetype line_at = paragraph_at + start;
        const int rows = m_Layout.m_Rows;
        auto end_at = pieces.m_Ends.begin();
        for (qsizetype piece = 0; piece < pieces.m_Characters.size(); ++piece) {
            const qsizetype from = pieces.m_Starts[piece];
            const qsizetype to = pieces.m_Starts[piece + 1];
            const int used = pieces.m_Characters[piece];
            int row = top ? *top : centred ? (rows - used) / 2 : 0;
            const int column = m_Layout.m_Columns++;
            m_Layout.m_Column_End.append(line_at + to);
            qsizetype at = from;
            for (; end_at != pieces.m_Ends.end() && *end_at <= to; ++end_at) {
                const qsizetype end = *end_at;
                const QString character = line.sliced(at, end - at).toString();
                m_Layout.m_Cells.append(
                    {column, row++, line_at + at, end - at, Vertical_Form(character), colour, Mark_At(start + at)});
                at = end;
            }
        }
    }

    // The mark of the character at at in the paragraph, if any; the
    // characters come in the order of the marks' places.
    Character_Mark Mark_At(qsizetype at)
    {
        while (m_Next_Mark < m_Marks->size() && m_Marks->at(m_Next_Mark).m_At < at)
            ++m_Next_Mark;
        if (m_Next_Mark < m_Marks->size() && m_Marks->at(m_Next_Mark).m_At == at)
            return m_Marks->at(m_Next_Mark);
        return Character_Mark();
    }

    Column_Layout m_Layout;
    int m_Verse_Top = 0;
    const QList<Character_Mark> *m_Marks = nullptr;
    qsizetype m_Next_Mark = 0;
};

} // namespace

Column_Layout Lay_Out_Columns(const QList<Page_Paragraph> &page, int rows)
{
    rows = qMax(1, rows);
    // Each line is cut into its pieces once, for the poem's common top and for its cells.
    QList<QList<Line_Pieces>> pieces;
    pieces.reserve(page.size());
    for (const Page_Paragraph &paragraph : page)
        pieces.append(Paragraph_Pieces(paragraph, rows));
    Column_Builder builder(rows, Longest_Verse_Column(page, pieces));
    for (qsizetype i = 0; i < page.size(); ++i) {
        if (i > 0)
            builder.Add_Break();
        builder.Add_Paragraph(page[i], pieces[i]);
    }
    return builder.Finish();
}

int Character_Count(QStringView line)
{
    return int(Character_Ends(line).size());
}
