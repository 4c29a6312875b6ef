/*
 * Turns the program's arguments into a Command_Line that says whether to start, print a text or
 * refuse, and then carries that out. The argc overload lets Qt decode the arguments and hands them
 * to the list overload, which parses them but prints nothing and ends nothing. Answer_Command_Line
 * writes the text and gives the status. It gives 0 for Start as well as for a printed help, so a
 * caller has to look at m_Action to know whether to go on.
 */
#include "command_line.h"

#include "lib_location.h"
#include "ly_version.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>

#include <cstdio>

Command_Line Read_Command_Line(const QStringList &arguments, const QString &description)
{
    QCommandLineParser parser;
    // applicationDirPath needs a QCoreApplication to exist, so whoever calls this overload
    // directly has to have made one.
    const QString usual_lib = Usual_Lib_Path(Installed_Places(QCoreApplication::applicationDirPath(), QString()));
    parser.setApplicationDescription(
        description
        + QStringLiteral("\nWithout a library file it opens %1 (man %2 tells how it is chosen).")
              .arg(usual_lib, QFileInfo(arguments.value(0)).fileName()));
    // Our own help option: Qt's adds --help-all for Qt's options, which a
    // command line read before the window system does not take.
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Displays help on commandline options."));
    parser.addOption(help);
    const QCommandLineOption version = parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("library"),
                                 QStringLiteral("A library file to open instead of the usual Ly.lib."),
                                 QStringLiteral("[library]"));

    // The bare file name, without its directory, goes in front of the messages; an empty argument
    // list gives an empty name.
    const QString name = arguments.isEmpty() ? QString() : QFileInfo(arguments.first()).fileName();
    Command_Line c;
    // parse reports through its result, where process would print and exit by itself. The order of
    // the tests decides mixed command lines: an unknown option beside --help is refused, while
    // --help with two library files still shows the help.
    if (!parser.parse(arguments)) {
        c.m_Action = Command_Action::Refuse;
        c.m_Text = QStringLiteral("%1: %2\n").arg(name, parser.errorText());
    } else if (parser.isSet(help)) {
        c.m_Action = Command_Action::Show_Help;
        c.m_Text = parser.helpText();
    } else if (parser.isSet(version)) {
        c.m_Action = Command_Action::Show_Version;
        c.m_Text = QStringLiteral("%1 %2\n").arg(name, QLatin1String(Ly_Version));
    } else if (parser.positionalArguments().size() > 1) {
        c.m_Action = Command_Action::Refuse;
        c.m_Text = QStringLiteral("%1: only one library file can be given.\n").arg(name);
    } else if (!parser.positionalArguments().isEmpty()) {
        c.m_Lib_File = parser.positionalArguments().first();
    }
    return c;
}

Command_Line Read_Command_Line(int argc, char *argv[], const QString &description)
{
    // Only for reading the arguments as Qt decodes them; the window
    // system's application follows once this one is gone.
    QCoreApplication reading(argc, argv);
    return Read_Command_Line(QCoreApplication::arguments(), description);
}

int Answer_Command_Line(const Command_Line &command)
{
    switch (command.m_Action) {
    case Command_Action::Start: return 0;
    case Command_Action::Show_Help:
    case Command_Action::Show_Version: std::fputs(command.m_Text.toLocal8Bit().constData(), stdout); return 0;
    case Command_Action::Refuse: std::fputs(command.m_Text.toLocal8Bit().constData(), stderr); return 1;
    }
    // The four actions return above; only a value outside the enum gets here, and it counts as a
    // failure.
    return 1;
}
