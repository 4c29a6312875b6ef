#pragma once

#include <QString>

class QTextDocument;

// Renders the page document into a text document. It understands the
// subset the page uses: groups, the font and colour tables, "\qc", "\pard",
// "\par", "\cfN", "\'hh" (GBK bytes) and the escapes "\\", "\{", "\}";
// other control words are passed over. A CR given as a byte becomes a
// line break within its paragraph.
void Render_Page(const QString &rtf, QTextDocument *document);
