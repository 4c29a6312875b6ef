#pragma once

#include "page_paragraphs.h"
#include "page_style.h"
#include "song_font.h"

#include <QString>

class QPaintDevice;
class QPainter;
class QRectF;
class QTextDocument;
class QTextCursor;

// The property of the line breaks the page adds between verses: they are
// no part of the stored text, and copying leaves them out.
constexpr int Verse_Break_Property = 0x100000 + 1;

// Renders the paragraphs of the page (Page_Of) into a text document, across the page, in 宋体 at points, its Han
// characters in forms. With a row_width (in the pixels of device, the screen when none), a stored line longer than a
// row breaks between its verses (Verse_Breaks), never inside one, so the document's own wrapping at that width has
// nothing to do. The notes stand in from both sides by note_indent pixels.
void Render_Page(const QList<Page_Paragraph> &page, QTextDocument *document, qreal points = Page_Points,
                 Han_Forms forms = Han_Forms::Simplified, qreal row_width = 0, QPaintDevice *device = nullptr,
                 qreal note_indent = 0);

// A paragraph with marks (Character_Mark) leaves room under each of its rows
// for them, which Paint_Row_Marks paints; a mark's tip is its character's
// tooltip. Without marks the rows are as they would be.
//
// Paints the marks of the blocks of document that lie within clip (in the
// document's coordinates), each centred under its character.
void Paint_Row_Marks(QPainter &painter, const QTextDocument &document, const QRectF &clip);

// The selected text of the page as stored: without the breaks between verses.
QString Stored_Text(const QTextCursor &selection);
