#include "author_order.h"

#include <QCollator>
#include <QLocale>

#include <algorithm>
#include <numeric>
#include <vector>

namespace {

QCollator Chinese_Collator()
{
    return QCollator(QLocale(QLocale::Chinese, QLocale::China));
}

// a before b: the empty name first, then by the collator.
bool Comes_Before(const QCollator &collator, const QString &a, const QString &b)
{
    if (a.isEmpty() || b.isEmpty())
        return a.isEmpty() && !b.isEmpty();
    return collator.compare(a, b) < 0;
}

} // namespace

qsizetype Author_Place(const QStringList &sorted, const QString &name)
{
    const QCollator collator = Chinese_Collator();
    const qsizetype at
        = std::upper_bound(sorted.begin(), sorted.end(), name,
                           [&](const QString &a, const QString &b) { return Comes_Before(collator, a, b); })
        - sorted.begin();
    return at > 0 && !Comes_Before(collator, sorted[at - 1], name) ? -1 : at;
}

void Sort_Authors(QStringList &names)
{
    // One sort key per name: comparing keys is a byte comparison, where the
    // collator would look at both names anew for every comparison.
    const QCollator collator = Chinese_Collator();
    std::vector<QCollatorSortKey> keys;
    keys.reserve(size_t(names.size()));
    for (const QString &name : std::as_const(names))
        keys.push_back(collator.sortKey(name));
    std::vector<qsizetype> order(size_t(names.size()));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) {
        if (names[a].isEmpty() || names[b].isEmpty())
            return names[a].isEmpty() && !names[b].isEmpty();
        return keys[size_t(a)].compare(keys[size_t(b)]) < 0;
    });
    QStringList sorted;
    sorted.reserve(names.size());
    for (const qsizetype i : order)
        sorted.append(names[i]);
    names = std::move(sorted);
}
