/*
 * Sorts names in place with a Chinese collator, keeping equal names in their order.
 */
#include "author_order.h"

#include <QCollator>
#include <QLocale>

#include <algorithm>

void Sort_Authors(QStringList &names)
{
    const QCollator collator(QLocale(QLocale::Chinese, QLocale::China));
    std::stable_sort(names.begin(), names.end(), [&collator](const QString &a, const QString &b) {
        // Two empty names compare as equal, as a strict ordering requires.
        if (a.isEmpty() || b.isEmpty())
            return a.isEmpty() && !b.isEmpty();
        return collator.compare(a, b) < 0;
    });
}
