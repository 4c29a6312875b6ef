/*
 * Parses a command's arguments, finds the library for a run that names none, and writes the
 * messages. Parse_Command adds --help itself and must come after the command has added its own
 * options. Its messages and those of Default_Lib_Path go through Say, so quoted arguments and
 * paths are escaped.
 */
#include "command_io.h"

#include "lib_location.h"
#include "visible_text.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QIODevice>

QString Default_Lib_Path(const Command_Io &io)
{
    // The library the programs would open: the one beside lylib, or an
    // installed lylib's per-user copy.
    const Lib_Choice lib = Choose_Lib(Installed_Places(QCoreApplication::applicationDirPath(), QString()));
    if (!lib.m_Problem.isEmpty())
        Say(io.m_Err,
            QStringLiteral("lylib: the user's library could not be made (%1); reading %2.\n")
                .arg(lib.m_Problem, lib.m_Path));
    return lib.m_Path;
}

QString Default_Lib_Name()
{
    return Usual_Lib_Path(Installed_Places(QCoreApplication::applicationDirPath(), QString()));
}

void Say(QIODevice *out, const QString &text)
{
    out->write(Visible_Text(text).toUtf8());
}

bool Parse_Command(QCommandLineParser &parser, const QStringList &arguments, const QString &usage, const Command_Io &io,
                   Exit_Status *status)
{
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Show this help."));
    parser.addOption(help);
    // parse() returns on an error, where process() would end the program; it skips the first
    // argument, here the command's name.
    if (!parser.parse(arguments)) {
        Say(io.m_Err,
            QStringLiteral("lylib: %1\nTry 'lylib %2 --help'.\n").arg(parser.errorText(), arguments.value(0)));
        *status = Exit_Status::Unreadable;
        return false;
    }
    if (parser.isSet(help)) {
        // The parser's own usage line names the running program; ours names the command.
        QString text = parser.helpText();
        // The first line feed itself stays, so the rest of the help still starts on its own line.
        text.replace(0, text.indexOf(u'\n'), QStringLiteral("Usage: ") + usage);
        Say(io.m_Out, text);
        *status = Exit_Status::Done;
        return false;
    }
    return true;
}
