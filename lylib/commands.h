#pragma once

#include "lylib_command_line.h"

#include <QString>
#include <QStringList>

class QCommandLineParser;

// The three commands, each given its own arguments (the command's name first).
Exit_Status Run_Check(const QStringList &arguments, const Command_Io &io);
Exit_Status Run_Export(const QStringList &arguments, const Command_Io &io);
Exit_Status Run_Import(const QStringList &arguments, const Command_Io &io);

// Writes text to out as UTF-8.
void Say(QIODevice *out, const QString &text);

// Parses a command's arguments with --help added. False when the run ends
// here, with *status: the help was shown, or the command line is wrong.
bool Parse_Command(QCommandLineParser &parser, const QStringList &arguments, const QString &usage, const Command_Io &io,
                   Exit_Status *status);

// The whole of a file, for a command that reads one. False, with a
// message on the error output, when it cannot be read.
bool Read_Whole_File(const QString &path, QByteArray *bytes, const Command_Io &io);
