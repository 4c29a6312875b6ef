#pragma once

#include "page_style.h"

#include <QString>

class QTextDocument;

// Renders the page document (as Parse_Page reads it) into a text document,
// across the page, in 宋体 at points.
void Render_Page(const QString &rtf, QTextDocument *document, qreal points = Page_Points);
