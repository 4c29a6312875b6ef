#pragma once

#include "lylib_command_line.h"

#include <QString>
#include <QStringList>

class QCommandLineParser;

// The commands, each given its own arguments (the command's name first).
Exit_Status Run_Check(const QStringList &arguments, const Command_Io &io);
Exit_Status Run_Export(const QStringList &arguments, const Command_Io &io);
Exit_Status Run_Import(const QStringList &arguments, const Command_Io &io);
Exit_Status Run_Meter(const QStringList &arguments, const Command_Io &io);
Exit_Status Run_Shelf(const QStringList &arguments, const Command_Io &io);

// Writes a message to out as UTF-8, every control character in it but the
// line feed and the tab shown as an escape (Visible_Text): messages quote
// the text of libraries and sources, and paths.
void Say(QIODevice *out, const QString &text);

// Parses a command's arguments with --help added. False when the run ends
// here, with *status: the help was shown, or the command line is wrong.
bool Parse_Command(QCommandLineParser &parser, const QStringList &arguments, const QString &usage, const Command_Io &io,
                   Exit_Status *status);
