#pragma once

#include <QString>
#include <QStringList>

class QCommandLineParser;
class QIODevice;

// What every lylib command shares with the others and with the dispatcher
// that runs them (lylib_command_line): where it writes, how it ends, its
// messages, its options and the library it reads without a FILE.

// Where a run of lylib writes.
struct Command_Io
{
    QIODevice *m_Out = nullptr;
    QIODevice *m_Err = nullptr;
    // Show the progress of long work on standard error.
    bool m_Show_Progress = false;
    // Out is a terminal: text from a library is shown with its control
    // characters as escapes.
    bool m_Out_Is_Terminal = false;
};

// The exit statuses of lylib.
enum class Exit_Status {
    Done = 0,
    Refused = 1, // check found problems; import refused the poems
    Unreadable = 2, // a file cannot be read, or the command line is wrong
    Unwritable = 3 // the output or the library cannot be written
};

// Writes a message to out as UTF-8, every control character in it but the
// line feed and the tab shown as an escape and every format character (the
// bidi controls among them) by its code point (Visible_Text): messages quote
// the text of libraries and sources, and paths.
void Say(QIODevice *out, const QString &text);

// Parses a command's arguments with --help added. False when the run ends
// here, with *status: the help was shown, or the command line is wrong.
bool Parse_Command(QCommandLineParser &parser, const QStringList &arguments, const QString &usage, const Command_Io &io,
                   Exit_Status *status);

// The library the programs open: the one beside the program, or for an
// installed program the user's own copy, made from the sample on the first
// start. When that copy cannot be made, the sample, and io's error output
// is told why.
QString Default_Lib_Path(const Command_Io &io);
// The same library's path for the help, without making the user's copy.
QString Default_Lib_Name();
