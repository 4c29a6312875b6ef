#pragma once

#include "lib_reader.h"

#include <QString>

// How much of a poem the page holds. The page's text view never finishes
// laying out a page some twenty million pixels tall, and a line costs it
// about 1 KB; far longer than any poem, these keep the page of a record as
// large as a library can be quick.
constexpr qsizetype Page_Chars = 100000;
constexpr qsizetype Page_Lines = 5000;

// The page of one poem as a rich-text document: title in blue, author in
// red, a blank line and the poem text in grey-green, all centred, then a
// blank line and the note in green, left-aligned. Every line of the poem
// and of the note follows a "\par", so a line that starts with a character
// the mark would swallow gets a delimiter, "\", "{" and "}" in the texts
// are escaped and a CR goes in as the byte "\'0d"; Chinese text goes in
// unchanged. A poem beyond Page_Chars characters or Page_Lines lines shows
// as far as they reach, then a line that says the rest is not on the page.
QString Page_Document(const Poem_Record &poem);

// One line of text as it goes into the document.
QString Rtf_Text(const QString &text);

// The poem as plain text, as "复制全诗" copies it: the title, the author,
// the poem's lines and the note's, one line each, between line feeds. An
// empty last line of the note (a note line without text) adds nothing.
QString Poem_Text(const Poem_Record &poem);
