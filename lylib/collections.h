#pragma once

#include "source_shape.h"

#include <QList>
#include <QString>
#include <QStringList>

// Files of a collection that are neither poems nor poets, and why.
struct Left_Out_Files
{
    QString m_Pattern; // a file name, or a wildcard pattern of names
    QString m_Why; // "a selection of the poems beside it"
};

// One collection of the open data set (chinese-poetry): where its files
// are, how their records make poems, and how the shelf imports it.
struct Collection
{
    QString m_Name; // 全宋词: the name of its library too
    // The folders of the data set that may hold its files, each relative to
    // the data set's folder: the unpacked archives keep 全宋诗 in
    // quansongshi/, the npm package's dist/ beside 全唐诗 in quantangshi/.
    QStringList m_Folders;
    QStringList m_Poem_Files; // wildcard patterns of its poem files' names
    QStringList m_Poet_Files; // its lists of poets
    QList<Left_Out_Files> m_Left_Out; // what a directory import passes over, saying so
    Source_Shape m_Shape;
    // The shelf sorts its poems by their form: the records give no category.
    bool m_By_Form = false;
};

// Every collection the data set publishes, in the order the shelf builds
// them; a directory holding the files of two gives those of the first.
const QList<Collection> &Collections();

// The collection whose poem files are named like path's file, or nullptr.
const Collection *Collection_Of_File(const QString &path);

// The shape of the records of the file at path: its collection's, else the
// common one.
Source_Shape Shape_Of_File(const QString &path);

// The poem file patterns of every collection, for messages: "poet.tang.*.json, ...".
QString Poem_File_Patterns();
