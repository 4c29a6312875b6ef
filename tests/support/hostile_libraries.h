#pragma once

#include <QByteArray>
#include <QString>

// Libraries that no save of ours writes, each as the bytes of Ly.lib, by
// name: "empty file", "only CR LF", "LF-only lines", "lone CR inside a
// line", "NUL bytes", "invalid GBK bytes", "10 MB single line", "no end line
// at the end", "one-character lines", "52 categories", "152 authors",
// "502 poems", "poem before the first header", "marker characters at line
// starts". All but the first few hold the poems 静夜思 (first) and 春晓 in
// the category 五言, with the damage the name tells.
QByteArray Hostile_Library(const QString &name);
