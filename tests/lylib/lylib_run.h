#pragma once

#include "lylib_command_line.h"

#include <QByteArray>
#include <QStringList>

// What one run of lylib gave.
struct Lylib_Run
{
    Exit_Status Status;
    QByteArray Out;
    QByteArray Err;
};

// Runs lylib with these arguments (without the program's name), its output
// caught.
Lylib_Run Run(const QStringList &arguments);
