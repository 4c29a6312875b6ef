#include "lylib_command_line.h"

#include "commands.h"
#include "lib_location.h"
#include "lib_reader.h"
#include "visible_text.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <QIODevice>

namespace {

QString Overview()
{
    return QStringLiteral(
               "Usage: lylib COMMAND [OPTIONS]\n"
               "Checks, exports and imports the poem libraries of Lyrevale, builds the shelf and reads the tones.\n"
               "\n"
               "Commands:\n"
               "  check [FILE]                          report every problem of the library as FILE:LINE: message\n"
               "  export [FILE] --format json|text|html [-o OUT]\n"
               "                                        write the anthology as UTF-8\n"
               "  import SOURCE... [--into FILE] [--category NAME | --by-form] [--stand-in] [--dry-run] [--verbose]\n"
               "                                        add the poems of UTF-8 JSON files, or of directories\n"
               "                                        of the open data set's collections, to the library\n"
               "  shelf FOLDER [--into DIR]             import each collection of the open data set in FOLDER\n"
               "                                        into a library of its own\n"
               "  meter [FILE] [--title TITLE [--author AUTHOR]]\n"
               "                                        the level and oblique tones of a poem and the rules of its\n"
               "                                        regulated form, or a summary of the library\n"
               "\n"
               "Without FILE, the library is the one the programs open: %1\n"
               "Exit status: 0 done, 1 problems found or poems refused, 2 a file cannot be read\n"
               "or the command line is wrong, 3 a file cannot be written.\n"
               "'lylib COMMAND --help' describes a command; 'man lylib' tells more.\n")
        .arg(Default_Lib_Name());
}

} // namespace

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
    const Lib_Places places = Installed_Places(QCoreApplication::applicationDirPath(), QString());
    const QString beside = Find_Lib_Path(places.m_Program_Dir);
    if (QFileInfo(beside).isFile() || !Is_Installed(places))
        return beside;
    return Find_Lib_Path(places.m_User_Dir);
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
    if (!parser.parse(arguments)) {
        Say(io.m_Err,
            QStringLiteral("lylib: %1\nTry 'lylib %2 --help'.\n").arg(parser.errorText(), arguments.value(0)));
        *status = Exit_Status::Unreadable;
        return false;
    }
    if (parser.isSet(help)) {
        // The parser's own usage line names the running program; ours names the command.
        QString text = parser.helpText();
        text.replace(0, text.indexOf(u'\n'), QStringLiteral("Usage: ") + usage);
        Say(io.m_Out, text);
        *status = Exit_Status::Done;
        return false;
    }
    return true;
}

Exit_Status Run_Lylib(const QStringList &arguments, const Command_Io &io)
{
    // Everything from the command on is the command's own.
    QCommandLineParser parser;
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, QString());
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")}, QString());
    parser.addOptions({help, version});
    parser.addPositionalArgument(QStringLiteral("command"), QString());
    if (!parser.parse(arguments)) {
        Say(io.m_Err, QStringLiteral("lylib: %1\nTry 'lylib --help'.\n").arg(parser.errorText()));
        return Exit_Status::Unreadable;
    }
    if (parser.isSet(version)) {
        Say(io.m_Out, QStringLiteral("lylib %1\n").arg(QCoreApplication::applicationVersion()));
        return Exit_Status::Done;
    }
    const QStringList rest = parser.positionalArguments();
    if (parser.isSet(help) || rest.value(0) == u"help") {
        Say(io.m_Out, Overview());
        return Exit_Status::Done;
    }
    const QString command = rest.value(0);
    if (command == u"check")
        return Run_Check(rest, io);
    if (command == u"export")
        return Run_Export(rest, io);
    if (command == u"import")
        return Run_Import(rest, io);
    if (command == u"meter")
        return Run_Meter(rest, io);
    if (command == u"shelf")
        return Run_Shelf(rest, io);
    Say(io.m_Err,
        (command.isEmpty() ? QStringLiteral("lylib: no command given\n")
                           : QStringLiteral("lylib: unknown command '%1'\n").arg(command))
            + QStringLiteral("Try 'lylib --help'.\n"));
    return Exit_Status::Unreadable;
}
