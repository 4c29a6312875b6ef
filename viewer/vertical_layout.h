#pragma once

#include "page_paragraphs.h"

#include <QColor>
#include <QList>
#include <QString>

// One character of a vertical page in its cell.
struct Column_Cell
{
    // Columns count from the right, rows from the top, from 0.
    int m_Column = 0;
    int m_Row = 0;
    // Where the character stands in the page's text, and how long it is.
    qsizetype m_At = 0;
    qsizetype m_Length = 1;
    // What the cell shows: the character in its vertical form.
    QString m_Shown;
    // Invalid: the page's own colour.
    QColor m_Colour;
    // The character's mark, drawn beside it; none when its Mark is empty.
    // A mark without a colour of its own takes the cell's.
    Character_Mark m_Mark;
};

// The page laid out in columns of cells, read from the right, each column
// from the top: one paragraph after another, a blank paragraph a blank
// column. A line longer than a column goes on in the next one, a column
// ending only between verses (Verse_Breaks). As a book sets them, the
// poem's columns all start at one top, their block in the middle of the
// column's height; the title and the author stand each in the middle of its
// column, the note from the top.
struct Column_Layout
{
    // In reading order.
    QList<Column_Cell> m_Cells;
    int m_Columns = 0;
    int m_Rows = 0;
    // The paragraphs as their plain text, between line feeds, as copying
    // takes them; each cell's At points into it.
    QString m_Text;
    // Where in Text each column ends.
    QList<qsizetype> m_Column_End;
    // Whether a cell has a mark: the columns then leave room for them.
    bool m_Marked = false;
};

// The page's paragraphs in columns of rows cells (at least one).
Column_Layout Lay_Out_Columns(const QList<Page_Paragraph> &page, int rows);

// The cells a line of text takes in a column: one a character (a grapheme:
// a surrogate pair, a letter with its accents).
int Character_Count(QStringView line);
