#pragma once

#include "poem_fields.h"
#include "source_shape.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// One poem of an import source and where it stands there.
struct Source_Poem
{
    QString m_File; // the file it comes from
    int m_Number = 0; // 1-based, in the order of its file
    QString m_Place; // its path in the JSON document, such as "[3]"
    Poem_Fields m_Fields;
    // What the source itself gets wrong about this poem (a title that is
    // not a text, ...); such a poem is never added.
    QStringList m_Faults;
};

// Reads the poems of a UTF-8 JSON document in one of the shapes import
// knows: a list of poem objects (the export's own, with "category",
// "title", "author", "paragraphs" and "notes", and the common open-data
// one with "title", "author" and "paragraphs"; "type" stands for
// "category", "chapter" or "rhythmic" for "title"), or an object whose
// "content" lists groups, each a "type" and the poems of that type in its
// own "content" (a "subchapter", an alternative title, opens the note).
// shape says how a record's fields make the poem (the common shape by
// default). False, with *error, when the document is not JSON or in none
// of these shapes.
bool Read_Import_Source(const QByteArray &json, const Source_Shape &shape, QList<Source_Poem> *poems, QString *error);
