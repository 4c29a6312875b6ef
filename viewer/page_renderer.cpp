#include "page_renderer.h"

#include "page_parser.h"
#include "song_font.h"

#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

void Render_Page(const QString &rtf, QTextDocument *document, qreal points, Han_Forms forms)
{
    document->clear();
    // Every run and every blank line takes the default font, so the whole
    // page scales together.
    document->setDefaultFont(Song_Font(points, forms));
    QTextCursor cursor(document);
    bool first = true;
    for (const Page_Paragraph &paragraph : Parse_Page(rtf)) {
        QTextBlockFormat block;
        block.setAlignment(paragraph.Alignment);
        if (first)
            cursor.setBlockFormat(block);
        else
            cursor.insertBlock(block);
        first = false;
        for (const Page_Run &run : paragraph.Runs) {
            QTextCharFormat format;
            if (run.Colour.isValid())
                format.setForeground(run.Colour);
            cursor.insertText(run.Text, format);
        }
    }
}
