#pragma once

#include "page_paragraphs.h"

class QPrinter;

// The vertical page printed as
// Print_Sheet prints the horizontal one: alone on its sheet within the same
// margins, its columns from the right centred on the sheet, in the largest
// type from Sheet_Largest_Points down to Sheet_Smallest_Points in which
// every line of the title, the author and the poem fits its column and all
// columns fit across. A poem too wide for one sheet even in the smallest
// type goes on over as many sheets as it needs, each read from its right
// edge, in the Song face with the forms the page shows. The page's name
// becomes the document's name; a PDF file gets its text layer mended.
void Print_Column_Sheet(QPrinter &printer, const Poem_Page &page);
