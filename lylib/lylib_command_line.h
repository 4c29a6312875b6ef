#pragma once

#include "command_io.h"

#include <QStringList>

// Runs lylib on its arguments, the program's name first: the command it
// names, or the overview.
Exit_Status Run_Lylib(const QStringList &arguments, const Command_Io &io);
