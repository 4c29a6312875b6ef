/*
 * Answers help and version itself and hands any other command line to the function of the command
 * it names, whose exit status it returns unchanged. Text that was asked for goes to io.m_Out;
 * complaints about the command line go to io.m_Err.
 */
#include "lylib_command_line.h"

#include "commands.h"

#include <QCommandLineParser>
#include <QCoreApplication>

namespace {

// The library's name fills the %1, so a literal percent sign followed by a digit would be taken
// for another place to fill. A command added to Run_Lylib needs its lines here by hand.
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

Exit_Status Run_Lylib(const QStringList &arguments, const Command_Io &io)
{
    // Everything from the command on is the command's own.
    QCommandLineParser parser;
    // Parsing stops at the first word that is no option: in "lylib check --help" the --help is
    // passed on to Run_Check, while "lylib --help check" sets help here. Without this mode an
    // option such as --format would be refused as unknown.
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, QString());
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")}, QString());
    parser.addOptions({help, version});
    parser.addPositionalArgument(QStringLiteral("command"), QString());
    // parse() only reports an error, where process() would print it and end the program itself.
    if (!parser.parse(arguments)) {
        Say(io.m_Err, QStringLiteral("lylib: %1\nTry 'lylib --help'.\n").arg(parser.errorText()));
        return Exit_Status::Unreadable;
    }
    if (parser.isSet(version)) {
        Say(io.m_Out, QStringLiteral("lylib %1\n").arg(QCoreApplication::applicationVersion()));
        return Exit_Status::Done;
    }
    const QStringList rest = parser.positionalArguments();
    // value(0) is an empty string for an empty list, so a call without a command passes through
    // the comparisons to the message at the end.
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
    // A wrong command line shares its status with an unreadable file, as the help text says.
    return Exit_Status::Unreadable;
}
