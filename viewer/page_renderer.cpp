#include "page_renderer.h"

#include "character_marks.h"
#include "song_font.h"
#include "verse_breaks.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QPainter>
#include <QTextBlock>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

namespace {

// Where the rows of a paragraph's text start after the first: each of its
// stored lines (a CR in a line is a line break of its own) broken between
// verses to fit the width.
QList<qsizetype> Row_Starts(const QString &text, const QFontMetricsF &metrics, qreal width)
{
    QList<qsizetype> starts;
    qsizetype from = 0;
    while (from <= text.size()) {
        qsizetype to = text.indexOf(QChar(QChar::LineSeparator), from);
        if (to < 0)
            to = text.size();
        // Measured in place: a candidate row copies nothing.
        const QChar *line = text.constData() + from;
        const auto fits = [&](qsizetype a, qsizetype b) {
            return metrics.horizontalAdvance(QString::fromRawData(line + a, b - a)) <= width;
        };
        for (qsizetype at : Verse_Breaks(QStringView(line, to - from), fits))
            starts.append(from + at);
        from = to + 1;
    }
    return starts;
}

// The marks of a block's characters, where they stand in the block, in
// the colours they are drawn in.
class Block_Marks : public QTextBlockUserData
{
public:
    struct Placed_Mark
    {
        int m_At = 0;
        int m_Length = 1;
        QString m_Mark;
        QColor m_Colour;
    };
    QList<Placed_Mark> m_Marks;
};

// Inserts text's [from, to): a character whose mark has a tip takes it as
// its tooltip. next walks the paragraph's marks in the order of their places.
void Insert_Text(QTextCursor &cursor, const QString &text, qsizetype from, qsizetype to, const QTextCharFormat &format,
                 const QList<Character_Mark> &marks, qsizetype &next)
{
    for (; next < marks.size() && marks[next].m_At < to; ++next) {
        const Character_Mark &mark = marks[next];
        if (mark.m_Tip.isEmpty() || mark.m_At < from)
            continue;
        const qsizetype length = Character_Length(text, mark.m_At);
        cursor.insertText(text.mid(from, mark.m_At - from), format);
        QTextCharFormat tipped = format;
        tipped.setToolTip(mark.m_Tip);
        cursor.insertText(text.mid(mark.m_At, length), tipped);
        from = mark.m_At + length;
    }
    cursor.insertText(text.mid(from, to - from), format);
}

// The marks of a paragraph placed in its block, after the breaks between
// verses at cuts.
Block_Marks *Placed_Marks(const Page_Paragraph &paragraph, const QList<qsizetype> &cuts, const QColor &colour)
{
    auto *placed = new Block_Marks;
    qsizetype before = 0;
    for (const Character_Mark &mark : paragraph.m_Marks) {
        while (before < cuts.size() && cuts[before] <= mark.m_At)
            ++before;
        placed->m_Marks.append({int(mark.m_At + before), int(Character_Length(paragraph.m_Text, mark.m_At)),
                                mark.m_Mark, mark.m_Colour.isValid() ? mark.m_Colour : colour});
    }
    return placed;
}

} // namespace

void Render_Page(const QList<Page_Paragraph> &page, QTextDocument *document, qreal points, Han_Forms forms,
                 qreal row_width, QPaintDevice *device, qreal note_indent)
{
    document->clear();
    // Every run and every blank line takes the default font, so the whole
    // page scales together.
    document->setDefaultFont(Song_Font(points, forms));
    const QFontMetricsF metrics(document->defaultFont(), device);
    // The marks' face only for a page with marks.
    const qreal mark_room = Has_Marks(page) ? Mark_Room(document->defaultFont(), device) : 0;
    QTextCursor cursor(document);
    // One change for the document's layout, which would otherwise lay out
    // a long paragraph again after each piece of it.
    cursor.beginEditBlock();
    bool first = true;
    for (const Page_Paragraph &paragraph : page) {
        QTextBlockFormat block;
        block.setAlignment(Alignment_Of(paragraph.m_Kind));
        const bool note = paragraph.m_Kind == Paragraph_Kind::Note || paragraph.m_Kind == Paragraph_Kind::Notice;
        const qreal indent = note ? note_indent : 0;
        block.setLeftMargin(indent);
        block.setRightMargin(indent);
        // Each row of a marked paragraph leaves room under it for the marks.
        const bool marked = !paragraph.m_Marks.isEmpty();
        if (marked)
            block.setLineHeight(mark_room, QTextBlockFormat::LineDistanceHeight);
        if (first)
            cursor.setBlockFormat(block);
        else
            cursor.insertBlock(block);
        first = false;
        const QString &text = paragraph.m_Text;
        if (text.isEmpty())
            continue;
        QTextCharFormat format;
        if (const QColor colour = Colour_Of(paragraph.m_Kind); colour.isValid())
            format.setForeground(colour);
        QTextCharFormat verse_break = format;
        verse_break.setProperty(Verse_Break_Property, true);
        qsizetype done = 0;
        qsizetype next_mark = 0;
        const QList<qsizetype> cuts
            = row_width > 0 ? Row_Starts(text, metrics, row_width - 2 * indent) : QList<qsizetype>();
        for (const qsizetype cut : cuts) {
            Insert_Text(cursor, text, done, cut, format, paragraph.m_Marks, next_mark);
            cursor.insertText(QString(QChar(QChar::LineSeparator)), verse_break);
            done = cut;
        }
        Insert_Text(cursor, text, done, text.size(), format, paragraph.m_Marks, next_mark);
        if (marked)
            cursor.block().setUserData(Placed_Marks(paragraph, cuts, format.foreground().color()));
    }
    cursor.endEditBlock();
}

void Paint_Row_Marks(QPainter &painter, const QTextDocument &document, const QRectF &clip)
{
    painter.save();
    const QFont font = Mark_Font(document.defaultFont());
    painter.setFont(font);
    const QFontMetricsF metrics(font, painter.device());
    const QAbstractTextDocumentLayout *layout = document.documentLayout();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const auto *marks = static_cast<const Block_Marks *>(block.userData());
        if (!marks || !layout->blockBoundingRect(block).intersects(clip))
            continue;
        const QTextLayout *rows = block.layout();
        const QPointF origin = rows->position();
        const QList<Block_Marks::Placed_Mark> &placed = marks->m_Marks;
        // Only the rows within clip, and of each only its own marks: a
        // long line is a block of many rows.
        for (int r = 0; r < rows->lineCount(); ++r) {
            const QTextLine row = rows->lineAt(r);
            const qreal top = origin.y() + row.y();
            if (top > clip.bottom() || top + row.height() + metrics.height() < clip.top())
                continue;
            const int end = row.textStart() + row.textLength();
            auto mark = std::lower_bound(placed.begin(), placed.end(), row.textStart(),
                                         [](const Block_Marks::Placed_Mark &m, int at) { return m.m_At < at; });
            for (; mark != placed.end() && mark->m_At < end; ++mark) {
                const qreal left = row.cursorToX(mark->m_At);
                const qreal right = row.cursorToX(mark->m_At + mark->m_Length);
                // Its first character centred under the character, the others after it.
                const qreal x = origin.x() + (left + right - metrics.horizontalAdvance(mark->m_Mark.left(1))) / 2;
                const qreal y = top + row.ascent() + row.descent() + metrics.ascent();
                painter.setPen(mark->m_Colour);
                painter.drawText(QPointF(x, y), mark->m_Mark);
            }
        }
    }
    painter.restore();
}

QString Stored_Text(const QTextCursor &selection)
{
    const int start = selection.selectionStart();
    const int end = selection.selectionEnd();
    QString text;
    const QTextDocument *document = selection.document();
    for (QTextBlock block = document->findBlock(start); block.isValid() && block.position() <= end;
         block = block.next()) {
        // The block that holds start begins at or before it, so a line feed comes only between
        // blocks.
        if (block.position() > start)
            text += u'\n';
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.charFormat().hasProperty(Verse_Break_Property))
                continue;
            // Positions count through the whole document: for a fragment at 10 of length 5 and a
            // selection from 12 to 20, this takes 12 to 15, its last three characters.
            const int from = qMax(start, fragment.position());
            const int to = qMin(end, fragment.position() + fragment.length());
            if (from < to)
                text += fragment.text().mid(from - fragment.position(), to - from);
        }
    }
    text.replace(QChar(QChar::LineSeparator), u'\n');
    return text;
}
