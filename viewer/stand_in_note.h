#pragma once

#include <QString>

// A stand-in's note line as a reader reads it: the original itself before
// its code point, "〓：原字 𦶜（U+26D9C）", a remark after the code point
// within the same brackets. Any other line stays as it is.
QString Readable_Note_Line(const QString &line);
