#pragma once

#include "page_paragraphs.h"

class Script_Converter;
class Tone_Readings;

// The colour of a mark at a place that breaks a rule of the form.
QColor Broken_Rule_Colour();

// The page with its tones shown, as `lylib meter` reads them: each
// character of its verse paragraphs (punctuation and editors' notes passed
// over, a stand-in read as the original the page shows) marks its tone
// under it, ○ ● ◐, a character of both tones the one its place fits where
// the pattern fixes it. The rhyme characters add 韵 to their mark; a place
// that breaks a rule is marked in Broken_Rule_Colour with the rule as its
// tooltip (a rule of the whole line at the line's last character). A line
// under the poem (Paragraph_Kind::Pattern) names its form and what it does.
// category is the record's, which may name the form.
Poem_Page With_Meter(Poem_Page page, const QString &category, const Tone_Readings &readings,
                     const Script_Converter *converter);
