#pragma once

#include <QFont>

// Which forms of the Han characters a face draws: the simplified ones of
// the mainland or the traditional ones, where a character has both.
enum class Han_Forms { Simplified, Traditional };

// 宋体 as the windows ask for it: the Song faces of Song_Families(). With the
// traditional forms, the Song face's traditional cuts come first (Noto Serif
// CJK TC where it is installed).
QFont Song_Font(qreal points, Han_Forms forms = Han_Forms::Simplified);

// The programs' own font for labels and buttons: 宋体 at 9 points, the
// face a Chinese desktop gives its windows.
QFont Window_Font();
