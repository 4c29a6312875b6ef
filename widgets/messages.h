#pragma once

#include <QString>

struct Open_Problem;

// The texts of the messages both programs show about their library.

// The most characters of outside text (a title, a path) a message shows.
constexpr qsizetype Outside_Text_Chars = 80;
// The most characters a line of a message box shows: the longest line of
// our own texts with what they name takes a few hundred.
constexpr qsizetype Box_Line_Chars = 400;

// text cut in the middle to at most max_chars characters, its start and its
// end kept with "…" between, so that a message of a title thousands of
// characters long stays smaller than the screen. A character beyond the
// Basic Multilingual Plane is never cut in half.
QString Elided_Middle(const QString &text, qsizetype max_chars = Outside_Text_Chars);

// The title of every error box.
extern const QString Error_Title;
// The library cannot be opened; the program ends.
extern const QString Open_Error_Text;

// The box for a library that could not be opened: Open_Error_Text with,
// under it, the file tried and the system's reason, or the size of one too
// large to read. The program ends after it.
QString Open_Failure_Text(const Open_Problem &problem);
// The box for a library that another program replaced with one that cannot
// be opened while the manager holds edits not saved: the manager goes on,
// the edits stay in its fields.
QString Reopen_Failure_Text(const Open_Problem &problem);
// The box for a library of the shelf that cannot be opened: the program
// goes on with the library it had open.
QString Other_Lib_Failure_Text(const Open_Problem &problem);
// Says on standard error what stands in the way, for whoever started the
// program from a shell.
void Explain_Open_Failure(const char *program, const Open_Problem &problem);
