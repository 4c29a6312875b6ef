#pragma once

#include "command_io.h"

#include <QByteArray>
#include <QString>

struct Open_Problem;

// How lylib reads its inputs: as the programs read their library, a
// regular file only, of at most Max_Lib_Bytes, opened without blocking and
// read up to its size at the open. Anything else is told on io's error
// output as what it is, and the command ends with Exit_Status::Unreadable.

// Tells io's error output why the file could not be read; what names its
// part, as "the library" or "the source".
void Say_Unreadable(const Open_Problem &problem, const QString &what, const Command_Io &io);

// The whole of the file at path. False, having said why, when it cannot be read.
bool Read_Input(const QString &path, const QString &what, QByteArray *bytes, const Command_Io &io);

// The whole of an import source, where "-" stands for standard input, read
// up to its end but no further than the limit, saying nothing: false, with
// *problem, when it cannot be read (Say_Unreadable tells it as "the source").
bool Read_Source_Bytes(const QString &path, QByteArray *bytes, Open_Problem *problem);
