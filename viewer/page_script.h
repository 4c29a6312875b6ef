#pragma once

#include "lib_reader.h"
#include "script_characters.h"
#include "script_converter.h"
#include "song_font.h"

// The poem as the page shows it in script: every field converted, line by
// line, so the record keeps its lines. 繁體 never changes a character that
// is also traditional: a record with no simplified-only character stays as
// stored, a simplified one goes through OpenCC's words, and of a mixed one
// only the simplified-only characters change, each on its own.
Poem_Record Poem_In_Script(const Poem_Record &poem, Page_Script script, const Script_Converter &converter,
                           const Script_Characters &characters);

// The forms the Song face draws a poem shown in script in: the traditional
// ones for 繁體, and for 原文 when the poem holds a character that 简体 would
// change.
Han_Forms Forms_For(const Poem_Record &shown, Page_Script script, const Script_Converter &converter);

// What the position line adds for the script shown: nothing for 原文, else
// " · 简体" or " · 繁體", and that the poem looks as stored when it does.
QString Script_Note(Page_Script script, bool as_stored);
