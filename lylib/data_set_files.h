#pragma once

#include <QString>
#include <QStringList>

// The poem files an import reads, from the paths given on its command line.
struct Poem_Files
{
    QStringList m_Files; // in the order they are read
    QStringList m_Left_Out; // files given that hold no poems (a list of poets)
    QString m_Problem; // why the paths cannot be read; empty when they can
};

// A directory gives its files named poet.tang.*.json, as the open data set
// names the files of its 全唐诗 (poet.tang.0.json, poet.tang.1000.json, ...;
// its Song poems, poet.song.*.json, may lie beside them and are left to be
// named one by one), every entry of that name, so that one that is no
// regular file fails the import as it does when named; a file given is read whatever its name, except a list of poets
// (authors.*.json), which is left out. All are read in the order of their
// names with the numbers in them compared as numbers, as the data set
// numbers its files. "-" reads standard input, as the one source.
Poem_Files Find_Poem_Files(const QStringList &paths);
