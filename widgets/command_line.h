#pragma once

#include <QString>
#include <QStringList>

// What the command line asks a program to do.
enum class Command_Action { Start, Show_Help, Show_Version, Refuse };

struct Command_Line
{
    Command_Action m_Action = Command_Action::Start;
    QString m_Lib_File; // the library named, empty when none
    QString m_Text; // the help, the version or the error to print
};

// Reads the arguments, the program's name first, with the conventions of
// QCommandLineParser: --help, --version, at most one library file. The
// help names the library the program opens without one.
Command_Line Read_Command_Line(const QStringList &arguments, const QString &description);

// Reads the program's own command line. It runs before the window system
// starts, so that --help and --version work without a display.
Command_Line Read_Command_Line(int argc, char *argv[], const QString &description);

// Prints the help or the version to standard output, an error to standard
// error, and gives the program's exit status.
int Answer_Command_Line(const Command_Line &command);
