/*
 * Wraps standard output and standard error as Qt devices and passes them with the arguments to
 * Run_Lylib, whose Exit_Status becomes the status of the process.
 */
#include "file_writing.h"
#include "ly_version.h"
#include "lylib_command_line.h"
#include "progress.h"

#include <QCoreApplication>
#include <QFile>

#include <unistd.h>

int main(int argc, char *argv[])
{
    Ignore_File_Size_Signal();
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("lylib"));
    QCoreApplication::setApplicationVersion(QLatin1String(Ly_Version));
    QFile out;
    QFile err;
    out.open(stdout, QIODevice::WriteOnly);
    // Unbuffered, so that a message is out before any later step.
    err.open(stderr, QIODevice::WriteOnly | QIODevice::Unbuffered);
    return int(Run_Lylib(QCoreApplication::arguments(),
                         Command_Io{&out, &err, Stderr_Is_Terminal(), ::isatty(STDOUT_FILENO) == 1}));
}
