#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class Progress;
struct Open_Problem;

// One poem as the programs show it.
struct Anthology_Poem
{
    QString m_Cat;
    QString m_Title;
    QString m_Author;
    QStringList m_Poem_Lines;
    QStringList m_Note_Lines; // empty for an empty note
};

// Reads the library at path as the programs read it: the poems the index
// holds, in file order, each through the record reader. A field whose line
// the record lacks is empty, not the last poem's. False, with *problem
// saying why, when the file cannot be opened.
bool Read_Anthology(const QString &path, QList<Anthology_Poem> *poems, Open_Problem *problem,
                    Progress *progress = nullptr);
