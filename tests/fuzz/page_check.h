#pragma once

class Ly_Library;

// Every record's page, composed and rendered as the viewer shows it, holds
// exactly the record's stored text: the title, the author, an empty line,
// the poem lines, an empty line and the note lines, each a paragraph, a
// CR in a line shown as a line break; laid out in columns, it holds the same
// text in reading order.
void Check_Pages(Ly_Library &lib);
