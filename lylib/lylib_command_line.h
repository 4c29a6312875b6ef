#pragma once

#include <QString>
#include <QStringList>

class QIODevice;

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

// The library the programs open: the one beside the program, or for an
// installed program the user's own copy, made from the sample on the first
// start. When that copy cannot be made, the sample, and io's error output
// is told why.
QString Default_Lib_Path(const Command_Io &io);
// The same library's path for the help, without making the user's copy.
QString Default_Lib_Name();

// Runs lylib on its arguments, the program's name first.
Exit_Status Run_Lylib(const QStringList &arguments, const Command_Io &io);
