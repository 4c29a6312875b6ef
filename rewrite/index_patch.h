#pragma once

#include "lib_reader.h"
#include "lib_rewrite.h"

#include <QByteArray>

// Makes index, the index of the old bytes, that of the bytes a rewrite made
// of them, as a scan of those bytes would make it, without the scan: the
// entries of the kept lines moved, the poem left out taken out, the poem
// written in put in, the authors kept in the order of their first author
// lines. False, leaving index as it was, where the change is not one it
// follows: lines that were given their CR LF, more than one poem written or
// left out, a header left out, records that are not plain (an author line
// that follows no title, a record without its end line), an empty author
// name; the new bytes are then to be scanned.
bool Patch_Index(Lib_Index &index, const QByteArray &new_bytes, const Lib_Change &change);
