#include "vertical_layout.h"

#include "verse_breaks.h"
#include "vertical_forms.h"

#include <QTextBoundaryFinder>

#include <algorithm>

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

class Column_Builder
{
public:
    explicit Column_Builder(int rows) { m_Layout.m_Rows = qMax(1, rows); }

    void Add_Paragraph(const Page_Paragraph &paragraph)
    {
        const qsizetype paragraph_at = m_Layout.m_Text.size();
        const QString &text = paragraph.m_Text;
        const QColor colour = Colour_Of(paragraph.m_Kind);
        const bool centred = Alignment_Of(paragraph.m_Kind) & Qt::AlignHCenter;

        // A line separator (a CR of the stored line) starts a column.
        qsizetype start = 0;
        for (const QStringView piece : QStringView(text).split(QChar::LineSeparator)) {
            Add_Line(piece, paragraph_at + start, colour, centred);
            start += piece.size() + 1;
        }
        m_Layout.m_Text += QString(text).replace(QChar::LineSeparator, u'\n');
    }

    // The paragraphs' texts are between line feeds.
    void Add_Break() { m_Layout.m_Text += u'\n'; }

    Column_Layout Finish() const { return m_Layout; }

private:
    void Add_Line(QStringView line, qsizetype line_at, const QColor &colour, bool centred)
    {
        const QList<qsizetype> ends = Character_Ends(line);
        // The characters that end after at.
        auto first_after = [&ends](qsizetype at) { return std::upper_bound(ends.begin(), ends.end(), at); };
        // A row is one character, whatever its width.
        auto characters = [&first_after](qsizetype from, qsizetype to) { return first_after(to) - first_after(from); };
        const int rows = m_Layout.m_Rows;
        const auto fits = [&characters, rows](qsizetype from, qsizetype to) { return characters(from, to) <= rows; };
        QList<qsizetype> starts{0};
        starts += Verse_Breaks(line, fits);
        starts.append(line.size());
        for (qsizetype piece = 0; piece + 1 < starts.size(); ++piece) {
            const qsizetype from = starts[piece];
            const qsizetype to = starts[piece + 1];
            const int used = int(characters(from, to));
            int row = centred ? (rows - used) / 2 : 0;
            const int column = m_Layout.m_Columns++;
            m_Layout.m_Column_End.append(line_at + to);
            qsizetype at = from;
            for (auto end_at = first_after(from); end_at != ends.end() && *end_at <= to; ++end_at) {
                const qsizetype end = *end_at;
                const QString character = line.sliced(at, end - at).toString();
                m_Layout.m_Cells.append({column, row++, line_at + at, end - at, Vertical_Form(character), colour});
                at = end;
            }
        }
    }

    Column_Layout m_Layout;
};

} // namespace

Column_Layout Lay_Out_Columns(const QList<Page_Paragraph> &page, int rows)
{
    Column_Builder builder(rows);
    for (qsizetype i = 0; i < page.size(); ++i) {
        if (i > 0)
            builder.Add_Break();
        builder.Add_Paragraph(page[i]);
    }
    return builder.Finish();
}

int Character_Count(QStringView line)
{
    return int(Character_Ends(line).size());
}
