/*
 * Reads whole inputs under one size limit, Max_Lib_Bytes; Read_Input reports a failure itself,
 * while Read_Source_Bytes leaves that to its caller.
 */
#include "command_input.h"

#include "commands.h"
#include "open_problem.h"
#include "regular_file.h"

#include <unistd.h>

void Say_Unreadable(const Open_Problem &problem, const QString &what, const Command_Io &io)
{
    Say(io.m_Err, QStringLiteral("lylib: %1\n").arg(Open_Problem_Explanation(problem, what)));
}

bool Read_Input(const QString &path, const QString &what, QByteArray *bytes, const Command_Io &io)
{
    Open_Problem problem;
    if (Read_Regular_File(path, Max_Lib_Bytes, bytes, &problem))
        return true;
    Say_Unreadable(problem, what, io);
    return false;
}

bool Read_Source_Bytes(const QString &path, QByteArray *bytes, Open_Problem *problem)
{
    // Only the exact path "-" means standard input; a file of that name can be given as "./-".
    if (path != u"-")
        return Read_Regular_File(path, Max_Lib_Bytes, bytes, problem);
    return Read_Stream(STDIN_FILENO, QStringLiteral("standard input"), Max_Lib_Bytes, bytes, problem);
}
