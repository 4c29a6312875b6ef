#pragma once

// The checks of the manager's fields before a save, and the messages that
// say why one is refused: shown by the manager's window and quoted by
// lylib's import, so they live here, below both.

#include "edit_state.h"
#include "lib_reader.h"

#include <QByteArrayView>
#include <QString>
#include <QStringList>

// True when the record of poem, from its title line to its end line, holds
// a header or a title line: the reader does not show all of a record
// (nothing before its author line, of its note lines only those after the
// last "/" line), so replacing or deleting it would drop a category or a
// poem that the user never saw in the fields.
bool Record_Hides_Entries(const Lib_Index &index, int poem, QByteArrayView indexed);
// The lines of poem's record that the record reader passes over or
// replaces, so that the fields never show them: lines between the title and
// the author line, an author line that a later one replaces, and the lines
// of a note that a later first note line starts anew (Walk_Record's
// parts the fields do not show), in the order of the file.
QStringList Hidden_Lines(const Lib_Index &index, int poem, QByteArrayView indexed);

// The checks of Field_Refusal that look at the fields alone: an empty
// required field, a line break in a one-line field, a character GBK lacks
// or U+FEFF, and a line that would read back as another kind of line.
// Empty when the record can be written.
QString Text_Refusal(const Poem_Fields &record);

// Why Edit_Record cannot be saved, as the message to show; empty when it
// can. An empty required field is named first (the last of Cat, Title,
// Author, Body that is empty); then come the texts the library cannot
// hold: a line break in a one-line field, a character GBK lacks (or
// U+FEFF, which the encoder drops), a line that would read back as another
// kind of line, a character whose GBK form strict GBK readers refuse
// (Strictly_Rejected), a save that would drop a header or a title line
// hidden in the old record or any other line of it the fields never showed
// (Hidden_Lines), and a library beyond Max_Lib_Bytes, which no program
// would open again. indexed is the library as it was indexed;
// composed is what Compose_Lib made of it for state.Plan, placed by
// Place_Edit. The index holds whatever a library file may hold, so no count
// of poems, authors or categories is refused here.
QString Field_Refusal(const Manager_State &state, const Lib_Index &index, QByteArrayView indexed,
                      QByteArrayView composed);
