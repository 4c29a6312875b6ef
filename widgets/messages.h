#pragma once

#include <QString>

struct Lib_Index;

// The texts of the messages both programs show about their library.

// The title of every error box.
extern const QString Error_Title;
// The library cannot be opened; the program ends.
extern const QString Open_Error_Text;

// What the user is told when the library holds more than the index can.
QString Overflow_Message(const Lib_Index &index);
