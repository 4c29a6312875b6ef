#pragma once

#include <QString>

// Text as it may go to a terminal: every control character but the line
// feed and the tab (the C0 controls, DEL and the C1 controls) shown as an
// escape such as \x1b or \x07, so that text from a library or a source can
// neither move the cursor, retitle the window nor clear the screen.
QString Visible_Text(const QString &text);

// The first control character other than the tab in text, a character no
// one-line field may hold; a null QChar when there is none.
QChar First_Control(const QString &text);
