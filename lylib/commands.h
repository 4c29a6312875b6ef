#pragma once

#include "command_io.h"

#include <QString>
#include <QStringList>

// The commands, each given its own arguments (the command's name first).
Exit_Status Run_Check(const QStringList &arguments, const Command_Io &io);
Exit_Status Run_Export(const QStringList &arguments, const Command_Io &io);
Exit_Status Run_Import(const QStringList &arguments, const Command_Io &io);
Exit_Status Run_Meter(const QStringList &arguments, const Command_Io &io);
Exit_Status Run_Shelf(const QStringList &arguments, const Command_Io &io);
