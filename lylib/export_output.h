#pragma once

#include "command_io.h"

#include <QByteArrayView>
#include <QString>

// Writes an export to out_path as what stands there asks. "-" (or no path)
// and whatever is lylib's own standard output (/dev/stdout) go to io.Out.
// A FIFO or a character device is written to as a stream and never
// replaced. A regular file, also through a symbolic link, or a name not
// taken yet is replaced whole through a new file beside it, so that it
// never holds half an export. Refused, with nothing written: the library
// at lib_path itself (through any link), a link to nothing, a directory
// and anything else. Text going to a terminal shows its control characters
// as escapes. Done, or Unwritable with a line on io's error output.
Exit_Status Write_Export(const QString &out_path, const QString &lib_path, QByteArrayView bytes, const Command_Io &io);
