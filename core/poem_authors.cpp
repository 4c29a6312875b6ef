/*
 * Keeps each poem's author as a place in a shared list of names, so edits to the poems move only
 * numbers.
 */
#include "poem_authors.h"

#include <utility>

Poem_Authors::Poem_Authors() : m_Names{QString()}
{}

Poem_Authors::Poem_Authors(QList<QString> names, QList<qint32> of_poem)
    : m_Names(std::move(names)), m_Of_Poem(std::move(of_poem))
{}

QList<QString> Poem_Authors::All() const
{
    QList<QString> all;
    all.reserve(size());
    for (const qint32 name : m_Of_Poem)
        all.append(m_Names[name]);
    return all;
}

void Poem_Authors::remove(qsizetype i)
{
    // The name stays in m_Names even when no poem uses it: taking it out would shift the places
    // other poems hold.
    m_Of_Poem.remove(i);
}

void Poem_Authors::insert(qsizetype i, const QString &name)
{
    qsizetype place = m_Names.indexOf(name);
    if (place < 0) {
        place = m_Names.size();
        m_Names.append(name);
    }
    m_Of_Poem.insert(i, qint32(place));
}
