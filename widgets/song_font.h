#pragma once

#include <QFont>

// 宋体 as the windows ask for it: the Song faces of Song_Families().
QFont Song_Font(qreal points);

// The programs' own font for labels and buttons: 宋体 at 9 points, the
// face a Chinese desktop gives its windows.
QFont Window_Font();
