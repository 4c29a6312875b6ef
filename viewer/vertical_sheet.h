#pragma once

#include "page_paragraphs.h"

class QPrinter;

// The vertical page printed as
// Print_Sheet prints the horizontal one: within the same margins, every
// line of the title, the author and the poem whole in its column, on sheets
// upright or across, whichever take fewer, then the larger type. A poem
// that fits one sheet is centred on it in the largest type from
// Sheet_Largest_Points down to Sheet_Smallest_Points that lets it; a longer
// one is set in the largest type whose columns its lines still fit, the
// columns filling the sheets' height, as many sheets as they take, each
// read from its right edge. A line too long for a column even in the
// smallest type goes on in the next. In the Song face with the forms the
// page shows. The page's name
// becomes the document's name; a PDF file gets its text layer mended.
void Print_Column_Sheet(QPrinter &printer, const Poem_Page &page);
