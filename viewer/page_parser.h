#pragma once

#include <QColor>
#include <QList>
#include <QString>

// One run of the page in one colour; an invalid colour is the page's own.
struct Page_Run
{
    QString m_Text;
    QColor m_Colour;
};

// One paragraph of the page: a title, an author, a line of the poem or of
// the note, or a blank line.
struct Page_Paragraph
{
    Qt::Alignment m_Alignment = Qt::AlignLeft;
    QList<Page_Run> m_Runs;

    QString Text() const;
};

// The paragraphs of the page document, for either direction of the page.
// It understands the subset the page uses: groups, the font and colour
// tables, "\qc", "\pard", "\par", "\cfN", "\'hh" (GBK bytes) and the escapes
// "\\", "\{", "\}"; other control words are passed over. A CR given as a
// byte becomes a line separator within its paragraph.
QList<Page_Paragraph> Parse_Page(const QString &page_text);
