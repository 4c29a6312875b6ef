#pragma once

#include <QStringList>

// Sorts author names as a Chinese reader expects: by pinyin, with the empty
// name before every other.
void Sort_Authors(QStringList &names);
// Where name goes in sorted, a list sorted so; -1 when a name there sorts
// equal to it, whose place only a sort of the whole list tells.
qsizetype Author_Place(const QStringList &sorted, const QString &name);
