#pragma once

#include "lib_reader.h"

#include <QString>

// The page of one poem as a rich-text document: title in blue, author in
// red, a blank line and the poem text in grey-green, all centred, then a
// blank line and the note in green, left-aligned. Every line of the poem
// and of the note follows a "\par", so a line that starts with a character
// the mark would swallow gets a delimiter, "\", "{" and "}" in the texts
// are escaped and a CR goes in as the byte "\'0d"; Chinese text goes in
// unchanged.
QString Page_Document(const Poem_Record &poem);

// One line of text as it goes into the document.
QString Rtf_Text(const QString &text);

// The poem as plain text, as "复制全诗" copies it: the title, the author,
// the poem's lines and the note's, one line each, between line feeds. An
// empty last line of the note (a note line without text) adds nothing.
QString Poem_Text(const Poem_Record &poem);
