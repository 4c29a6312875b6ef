#pragma once

#include <QStringList>

// Sorts author names as a Chinese reader expects: by pinyin, with the empty
// name before every other.
void Sort_Authors(QStringList &names);
