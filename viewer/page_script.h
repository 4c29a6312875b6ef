#pragma once

#include "lib_reader.h"
#include "script_converter.h"
#include "song_font.h"

// The poem as the page shows it in script: every field converted, line by
// line, so the record keeps its lines.
Poem_Record Poem_In_Script(const Poem_Record &poem, Page_Script script, const Script_Converter &converter);

// The forms the Song face draws a poem shown in script in: the traditional
// ones for 繁體, and for 原文 when the poem holds a character that 简体 would
// change.
Han_Forms Forms_For(const Poem_Record &shown, Page_Script script, const Script_Converter &converter);
