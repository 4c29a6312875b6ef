#pragma once

#include <QString>

// The character as a vertical column shows it: a mark or a bracket in its
// vertical presentation form (，as ︐, 「 as ﹁, 《 as ︽ and so on), every
// other character, Latin letters and digits too, upright as it is.
QString Vertical_Form(const QString &character);
