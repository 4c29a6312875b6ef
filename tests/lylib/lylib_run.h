#pragma once

#include "lylib_command_line.h"

#include <QByteArray>
#include <QStringList>

// What one run of lylib gave.
struct Lylib_Run
{
    Exit_Status m_Status;
    QByteArray m_Out;
    QByteArray m_Err;
};

// Runs lylib with these arguments (without the program's name), its output
// caught; terminal: as if the output were a terminal.
Lylib_Run Run(const QStringList &arguments, bool terminal = false);
