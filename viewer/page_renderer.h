#pragma once

#include "page_style.h"
#include "song_font.h"

#include <QString>

class QTextDocument;

// Renders the page document (as Parse_Page reads it) into a text document,
// across the page, in 宋体 at points, its Han characters in forms.
void Render_Page(const QString &rtf, QTextDocument *document, qreal points = Page_Points,
                 Han_Forms forms = Han_Forms::Simplified);
