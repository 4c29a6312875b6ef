#pragma once

#include "collections.h"

#include <QString>
#include <QStringList>

// A file a directory import passes over, and why.
struct Left_Out_File
{
    QString m_Path;
    QString m_Why;
};

// The poem files an import reads, from the paths given on its command line.
struct Poem_Files
{
    QStringList m_Files; // in the order they are read
    QStringList m_Poet_Files; // the lists of poets (authors.*.json, author.song.json)
    QList<Left_Out_File> m_Left_Out; // files of a collection that hold neither
    QString m_Problem; // why the paths cannot be read; empty when they can
};

// A directory gives the files of the first collection (Collections()) whose
// poem files it holds (every entry of their names, so that one that is no
// regular file fails the import as it does when named), as the open data
// set names them (poet.tang.0.json,
// poet.tang.1000.json, ... of its 全唐诗; its Song poems, poet.song.*.json,
// may lie beside them and are then named one by one), with that
// collection's lists of poets and what it leaves out; a file given is read
// whatever its name, a list of poets (authors.*.json, author.song.json) as
// one. All are read in the order of their names with the numbers in them
// compared as numbers, as the data set numbers its files. "-" reads
// standard input, as the one source.
Poem_Files Find_Poem_Files(const QStringList &paths);

// The files of collection c in the directory dir, as a directory given to
// Find_Poem_Files gives them; none when it holds none of its poem files.
Poem_Files Collection_Files(const QString &dir, const Collection &c);
