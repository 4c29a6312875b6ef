#pragma once

#include <QString>

class QTextDocument;

// The page's type size: the document gives none, and the page shows it in
// 宋体 at 12 points.
constexpr qreal Page_Points = 12;

// Renders the page document (as Parse_Page reads it) into a text document,
// across the page, in 宋体 at points.
void Render_Page(const QString &rtf, QTextDocument *document, qreal points = Page_Points);
