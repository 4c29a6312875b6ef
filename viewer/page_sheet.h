#pragma once

#include "page_paragraphs.h"

#include <QRectF>
#include <QString>
#include <QtGlobal>

class QFont;
class QPrinter;

// The page printed as a book prints a poem: alone on its sheet, centred
// within margins of Sheet_Margin_Mm, in the largest type from
// Sheet_Largest_Points down to Sheet_Smallest_Points in which every stored
// line fits across and the whole fits on the sheet. A poem too long for one
// sheet even in the smallest type runs on over as many as it needs.
constexpr qreal Sheet_Margin_Mm = 25;
constexpr qreal Sheet_Largest_Points = 26;
constexpr qreal Sheet_Smallest_Points = 10;

// Prints the page on printer, its Han characters in the page's forms. The
// page's name, the poem's title and author (Poem_Name), becomes the
// document's name, a PDF's title. A PDF file gets its text layer mended
// (Mend_Pdf_File).
void Print_Sheet(QPrinter &printer, const Poem_Page &page);

// The file name the print dialog offers for the sheet named name: the name
// with each path separator, control character and leading dot replaced by
// "_", within Print_Name_Bytes bytes of UTF-8 before its ".pdf"; "print.pdf"
// for a name that leaves nothing.
constexpr qsizetype Print_Name_Bytes = 200;
QString Print_File_Name(const QString &name);

// The sheet within its margins and within what the printer can reach, in
// the printer's pixels from where painting starts.
QRectF Sheet_Area(const QPrinter &printer);

// A PDF file the printer wrote with text in font gets its text layer mended
// (Mend_Pdf_File).
void Mend_If_Pdf(const QPrinter &printer, const QFont &font, const QString &text);
