#pragma once

#include <QString>

// The multi-line fields hold their lines separated by CR LF in the records,
// while a text box separates them with a paragraph mark or LF.

// A record's text as a text box takes it.
QString To_Box_Text(const QString &record_text);
// A text box's text as a record holds it: every kind of line break becomes
// CR LF.
QString From_Box_Text(const QString &box_text);
