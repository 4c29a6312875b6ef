#pragma once

#include "script_converter.h"
#include "song_font.h"

#include <QStringList>

// The script of a record's lines, all taken together (Script_Of_Record),
// which decides how 繁體 shows each of them.
Record_Script Script_Of_Lines(const QStringList &lines, const Script_Converter &converter);

// The lines of a record of that script in script, each converted on its
// own, so the record keeps its lines. 繁體 never changes a character that is
// also traditional: a traditional record stays as stored, a simplified one
// goes through OpenCC's words, and of a mixed one only the simplified-only
// characters change, each on its own.
QStringList Lines_In_Script(const QStringList &lines, Page_Script script, Record_Script record,
                            const Script_Converter &converter);

// The forms the Song face draws the lines shown in script in: the
// traditional ones for 繁體, and for 原文 when a line holds a character that
// 简体 would change.
Han_Forms Forms_For(const QStringList &shown, Page_Script script, const Script_Converter &converter);

// What the position line adds for the script shown: nothing for 原文, else
// " · 简体" or " · 繁體", and that the poem looks as stored when it does.
QString Script_Note(Page_Script script, bool as_stored);
