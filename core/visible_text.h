#pragma once

#include <QString>

// Text as it may go to a terminal, the one form every message of lylib
// gives the outside text it quotes (a library's, a source's, a path): every
// control character but the line feed and the tab (the C0 controls, DEL and
// the C1 controls) shown as an escape such as \x1b or \x07, so that it can
// neither move the cursor, retitle the window nor clear the screen; and every
// character that shows nothing or turns the line around (the format
// characters, the bidi controls among them, such as U+202E; the line and
// paragraph separators; a lone surrogate) named by its code point, as
// <U+202E>, so that the rest of the line reads as it is written.
QString Visible_Text(const QString &text);

// The first control character other than the tab in text, a character no
// one-line field may hold; a null QChar when there is none.
QChar First_Control(const QString &text);
