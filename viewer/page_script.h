#pragma once

#include "script_converter.h"
#include "song_font.h"

#include <QStringList>

// The lines in script, each converted on its own, so the record keeps its lines.
QStringList Lines_In_Script(const QStringList &lines, Page_Script script, const Script_Converter &converter);

// The forms the Song face draws the lines shown in script in: the
// traditional ones for 繁體, and for 原文 when a line holds a character that
// 简体 would change.
Han_Forms Forms_For(const QStringList &shown, Page_Script script, const Script_Converter &converter);
