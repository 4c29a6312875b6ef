#pragma once

#include "song_font.h"

#include <QString>

class QTextDocument;

// The page's type size: the document gives none, and the page shows it in
// 宋体 at 12 points.
constexpr qreal Page_Points = 12;

// Renders the page document into a text document, in 宋体 at points. It
// understands the subset the page uses: groups, the font and colour tables,
// "\qc", "\pard", "\par", "\cfN", "\'hh" (GBK bytes) and the escapes "\\",
// "\{", "\}"; other control words are passed over. A CR given as a byte
// becomes a line break within its paragraph.
// forms: the forms of the Han characters the Song face draws.
void Render_Page(const QString &rtf, QTextDocument *document, qreal points = Page_Points,
                 Han_Forms forms = Han_Forms::Simplified);
