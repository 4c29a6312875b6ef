#include "page_renderer.h"

#include "song_font.h"
#include "verse_breaks.h"

#include <QFontMetricsF>
#include <QTextBlock>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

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

} // namespace

void Render_Page(const QList<Page_Paragraph> &page, QTextDocument *document, qreal points, Han_Forms forms,
                 qreal row_width, QPaintDevice *device)
{
    document->clear();
    // Every run and every blank line takes the default font, so the whole
    // page scales together.
    document->setDefaultFont(Song_Font(points, forms));
    const QFontMetricsF metrics(document->defaultFont(), device);
    QTextCursor cursor(document);
    // One change for the document's layout, which would otherwise lay out
    // a long paragraph again after each piece of it.
    cursor.beginEditBlock();
    bool first = true;
    for (const Page_Paragraph &paragraph : page) {
        QTextBlockFormat block;
        block.setAlignment(Alignment_Of(paragraph.m_Kind));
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
        for (const qsizetype cut : row_width > 0 ? Row_Starts(text, metrics, row_width) : QList<qsizetype>()) {
            cursor.insertText(text.mid(done, cut - done), format);
            cursor.insertText(QString(QChar(QChar::LineSeparator)), verse_break);
            done = cut;
        }
        cursor.insertText(text.mid(done), format);
    }
    cursor.endEditBlock();
}

QString Stored_Text(const QTextCursor &selection)
{
    const int start = selection.selectionStart();
    const int end = selection.selectionEnd();
    QString text;
    const QTextDocument *document = selection.document();
    for (QTextBlock block = document->findBlock(start); block.isValid() && block.position() <= end;
         block = block.next()) {
        if (block.position() > start)
            text += u'\n';
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.charFormat().hasProperty(Verse_Break_Property))
                continue;
            const int from = qMax(start, fragment.position());
            const int to = qMin(end, fragment.position() + fragment.length());
            if (from < to)
                text += fragment.text().mid(from - fragment.position(), to - from);
        }
    }
    text.replace(QChar(QChar::LineSeparator), u'\n');
    return text;
}
