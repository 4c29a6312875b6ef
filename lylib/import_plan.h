#pragma once

#include "import_source.h"
#include "lib_reader.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>

class Progress;

// Where the import puts the poems of one category.
struct Import_Group
{
    QString Cat;
    bool New_Cat = false;
    QStringList Poems; // "title (author)", in the order they are written
};

// What adding the poems of a source to a library gives: the reasons it
// cannot, each with the poem's place in the source, or the new library.
struct Import_Plan
{
    QStringList Refusals;
    QByteArray New_Bytes;
    QList<Import_Group> Groups;
    int Poems_Before = 0;
    int Poems_After = 0;
};

// Plans the import as the manager saves a new poem, for every poem at once:
// the manager's field checks and strict GBK for each poem, each placed by
// the manager's own rules (at the start of its category; a new category at
// the top of the library), all composed in one rewrite of indexed (the
// save then holds it to the size a library may have). cat_override, when not
// empty, is every poem's category. index is the scan of indexed.
Import_Plan Plan_Import(QByteArrayView indexed, const Lib_Index &index, const QList<Source_Poem> &poems,
                        const QString &cat_override, Progress *progress = nullptr);
