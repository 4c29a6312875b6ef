/*
 * Gives argument lists to Read_Command_Line and checks the action it chooses, the library file it
 * finds and the text to print. The cases are rows of one table, and the same action is then handed
 * to Answer_Command_Line to check the exit code. No window is needed, so the test runs on a core
 * application only.
 */
#include "command_line.h"

#include <QDir>
#include <QTest>

class Tst_Command_Line : public QObject
{
    Q_OBJECT

private slots:
    void reading_data();
    void reading();
};

void Tst_Command_Line::reading_data()
{
    // The first argument is the program as it was called. Messages use its file name alone:
    // /usr/bin/lyview gives "lyview: ...".
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<Command_Action>("action");
    QTest::addColumn<QString>("lib_file");
    QTest::addColumn<QString>("text"); // a piece of what is printed

    QTest::newRow("no argument starts on the usual library")
        << QStringList{"lyview"} << Command_Action::Start << QString() << QString();
    QTest::newRow("one file starts on that library")
        << QStringList{"lyview", "poems.lib"} << Command_Action::Start << "poems.lib" << QString();
    QTest::newRow("a file that looks like an option follows a double dash")
        << QStringList{"lyview", "--", "-odd.lib"} << Command_Action::Start << "-odd.lib" << QString();
    QTest::newRow("two files are refused") << QStringList{"lyview", "a.lib", "b.lib"} << Command_Action::Refuse
                                           << QString() << "lyview: only one library file";
    QTest::newRow("an unknown option is refused and named")
        << QStringList{"/usr/bin/lyview", "--bogus"} << Command_Action::Refuse << QString()
        << "lyview: Unknown option 'bogus'";
    QTest::newRow("an unknown option is refused also beside a file")
        << QStringList{"LyEdit", "poems.lib", "-x"} << Command_Action::Refuse << QString()
        << "LyEdit: Unknown option 'x'";
    QTest::newRow("--help shows the usage and the argument")
        << QStringList{"lyview", "--help"} << Command_Action::Show_Help << QString() << "[library]";
    // The path depends on where the test program lies, so it is built at run time, when the
    // application object already exists.
    QTest::newRow("--help says where the library is")
        << QStringList{"lyview", "--help"} << Command_Action::Show_Help << QString()
        << "Without a library file it opens " + QDir(QCoreApplication::applicationDirPath()).filePath("Ly.lib");
    QTest::newRow("-h is --help") << QStringList{"lyview", "-h"} << Command_Action::Show_Help << QString() << "Usage:";
    QTest::newRow("--help wins over a file")
        << QStringList{"lyview", "poems.lib", "--help"} << Command_Action::Show_Help << QString() << "Usage:";
    // The line break in the expected piece proves that the version ends there; a longer one such
    // as 1.0.1 would not match.
    QTest::newRow("--version gives the program's name and version")
        << QStringList{"/usr/bin/LyEdit", "--version"} << Command_Action::Show_Version << QString() << "LyEdit 1.0\n";
    QTest::newRow("-v is --version") << QStringList{"lyview", "-v"} << Command_Action::Show_Version << QString()
                                     << "lyview 1.0\n";
    // QCommandLineParser's ready-made help option brings --help-all along, so refusing it takes
    // care of its own.
    QTest::newRow("Qt's --help-all is no option of ours")
        << QStringList{"lyview", "--help-all"} << Command_Action::Refuse << QString() << "help-all";
}

void Tst_Command_Line::reading()
{
    QFETCH(QStringList, arguments);
    QFETCH(Command_Action, action);
    QFETCH(QString, lib_file);
    QFETCH(QString, text);

    const Command_Line c = Read_Command_Line(arguments, QStringLiteral("A description."));
    QCOMPARE(c.m_Action, action);
    QCOMPARE(c.m_Lib_File, lib_file);
    // Every text contains the empty one, so this says nothing for the rows that start the program;
    // the next check covers them.
    QVERIFY2(c.m_Text.contains(text), qPrintable(c.m_Text));
    if (action == Command_Action::Start)
        QVERIFY(c.m_Text.isEmpty());
    // Only a refusal gives exit code 1; help, version and start give 0. The Command_Line is built
    // by hand with no text to print.
    QCOMPARE(Answer_Command_Line(Command_Line{action, lib_file, QString()}), action == Command_Action::Refuse ? 1 : 0);
}

QTEST_GUILESS_MAIN(Tst_Command_Line)
#include "tst_command_line.moc"
