#include "command_input.h"
#include "commands.h"
#include "lib_check.h"
#include "lib_rewrite.h"
#include "poets_file.h"

#include <QFileInfo>

#include <QCommandLineParser>
#include <QIODevice>

namespace {

// A library without problems is told in its figures, as the programs count them.
QString Figures_Line(const QString &path, const QByteArray &bytes)
{
    const Lib_Counts counts = Count_Lib(bytes);
    return QStringLiteral("%1: no problems: %2 poems, %3 authors, %4 categories\n")
        .arg(path, QString::number(counts.m_Poems), QString::number(counts.m_Authors), QString::number(counts.m_Cats));
}

// The poets file beside the library, when there is one: its problems, or
// its figure. False when it has problems or cannot be read.
bool Check_Poets(const QString &lib_path, QString *report, const Command_Io &io)
{
    const QString path = Poets_Path(lib_path);
    if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink())
        return true;
    QByteArray bytes;
    if (!Read_Input(path, QStringLiteral("the poets file"), &bytes, io))
        return false;
    QList<Poet> poets;
    QList<Poets_Problem> problems;
    if (Read_Poets(bytes, &poets, &problems)) {
        *report += QStringLiteral("%1: no problems: %2 poets\n").arg(path, QString::number(poets.size()));
        return true;
    }
    for (const Poets_Problem &p : problems)
        *report += QStringLiteral("%1:%2: %3\n").arg(path, QString::number(p.m_Line), p.m_Message);
    return false;
}

} // namespace

Exit_Status Run_Check(const QStringList &arguments, const Command_Io &io)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Reports every problem of the library as FILE:LINE: message (FILE:LINE:COLUMN: for a byte),\n"
        "each saying what the programs make of that line. Exit status 0 without problems,\n"
        "1 with problems, 2 when the file cannot be read. Without problems it ends with the library's figures:\n"
        "its poems, authors and categories. The poets file beside the library (Ly.poets beside Ly.lib), when\n"
        "there is one, is checked too: UTF-8, one poet a line as lylib import writes it."));
    parser.addPositionalArgument(QStringLiteral("FILE"),
                                 QStringLiteral("The library; without it %1.").arg(Default_Lib_Name()),
                                 QStringLiteral("[FILE]"));
    Exit_Status status;
    if (!Parse_Command(parser, arguments, QStringLiteral("lylib check [FILE]"), io, &status))
        return status;
    if (parser.positionalArguments().size() > 1) {
        Say(io.m_Err, QStringLiteral("lylib: check takes one library\nTry 'lylib check --help'.\n"));
        return Exit_Status::Unreadable;
    }
    // The programs' own library only when none is named: finding it may make the user's copy.
    const QString path
        = parser.positionalArguments().isEmpty() ? Default_Lib_Path(io) : parser.positionalArguments().front();
    QByteArray bytes;
    if (!Read_Input(path, QStringLiteral("the library"), &bytes, io))
        return Exit_Status::Unreadable;

    const QList<Lib_Problem> problems = Check_Lib(bytes);
    QString report;
    for (const Lib_Problem &p : problems) {
        report += path + u':' + QString::number(p.m_Line) + u':';
        if (p.m_Column > 0)
            report += QString::number(p.m_Column) + u':';
        report += u' ' + p.m_Message + u'\n';
    }
    if (report.isEmpty())
        report = Figures_Line(path, bytes);
    const bool poets_sound = Check_Poets(path, &report, io);
    Say(io.m_Out, report);
    return problems.isEmpty() && poets_sound ? Exit_Status::Done : Exit_Status::Refused;
}
