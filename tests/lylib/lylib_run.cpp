/*
 * Runs the command within the test's own process, with two buffers in memory as its output and
 * error streams.
 */
#include "lylib_run.h"

#include <QBuffer>

Lylib_Run Run(const QStringList &arguments, bool terminal)
{
    QBuffer out;
    QBuffer err;
    out.open(QIODevice::WriteOnly);
    err.open(QIODevice::WriteOnly);
    const Exit_Status status
        = Run_Lylib(QStringList{QStringLiteral("lylib")} + arguments, Command_Io{&out, &err, false, terminal});
    return Lylib_Run{status, out.data(), err.data()};
}
