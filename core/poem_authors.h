#pragma once

#include <QList>
#include <QString>

// An author for each poem, by poem index, read as a list of names. Most
// poems share their author with many others, so each name is held once
// and each poem holds its name's place: a scan of a quarter of a million
// poems then copies no string per poem.
class Poem_Authors
{
public:
    Poem_Authors();
    // Poem i's author is names[of_poem[i]]; names[0] is the empty name, the
    // author of a poem without one.
    Poem_Authors(QList<QString> names, QList<qint32> of_poem);

    qsizetype size() const { return m_Of_Poem.size(); }
    const QString &operator[](qsizetype i) const { return m_Names[m_Of_Poem[i]]; }
    QList<QString> All() const;
    void remove(qsizetype i);
    void insert(qsizetype i, const QString &name);

private:
    QList<QString> m_Names;
    QList<qint32> m_Of_Poem;
};
