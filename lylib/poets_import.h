#pragma once

#include "poets_file.h"

#include <QByteArray>
#include <QList>
#include <QString>

// Reads a data set's list of poets: a JSON list of objects, each with its
// "name" and its life in "description" (全宋词's longer one), "desc" or
// "life", the first there; its line breaks become LF. False, with *error,
// when it is not such a list, or when a poet could not stand in a poets
// file (Poet_Problem).
bool Read_Poet_Source(const QByteArray &json, QList<Poet> *poets, QString *error);

// What importing poets into a poets file does.
struct Poets_Merge
{
    QList<Poet> m_Poets; // the poets file's poets afterwards
    int m_New = 0;
    int m_Updated = 0; // there already, with another life
    int m_Unchanged = 0;
    int m_Without_Life = 0; // given no life: not added
    bool Changed() const { return m_New + m_Updated > 0; }
};

// held updated with the poets of the sources, in their order: a poet there
// already gets the new life only when it differs; a new one goes to the
// end. A name the sources give twice (two poets of one name, or a poet
// and the supplement to his entry) keeps each life the sources give it,
// one after the other.
Poets_Merge Merge_Poets(const QList<Poet> &held, const QList<Poet> &incoming);

// Replaces the poets file of the library at lib_path with bytes as a save
// replaces the library: under the library's save lock, once it is seen to
// hold still what was read (read: nullptr when there was none), through a
// temporary file beside it and a rename. False, with *problem, when the
// file is left as it was.
bool Write_Poets_File(const QString &lib_path, const QByteArray *read, const QByteArray &bytes, QString *problem);
