#include "command_input.h"
#include "commands.h"
#include "lib_check.h"
#include "lib_reader.h"
#include "poets_file.h"
#include "script_doubles.h"

#include <QFileInfo>

#include <QCommandLineParser>
#include <QIODevice>

#include <thread>

namespace {

// A library without problems is told in its figures, as the programs count them.
QString Figures_Line(const QString &path, const Lib_Counts &counts)
{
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

// The repeats across the scripts, as warnings: they leave the status as it
// is. The bytes already read are indexed, not the file read again.
QString Double_Warnings(const QString &path, const QByteArray &bytes)
{
    Ly_Library lib;
    lib.Hold_Lib(path, bytes);
    lib.Scan_Lib();
    QString out;
    for (const QString &warning : Script_Doubles(lib))
        out += path + QStringLiteral(": ") + warning + u'\n';
    return out;
}

} // namespace

Exit_Status Run_Check(const QStringList &arguments, const Command_Io &io)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Reports every problem of the library as FILE:LINE: message (FILE:LINE:COLUMN: for a byte),\n"
        "each saying what the programs make of that line, and as FILE:LINE: info: message what is valid but\n"
        "may puzzle (a category without poems, an end line outside any record). Exit status 0 without\n"
        "problems (whatever the information), 1 with problems, 2 when the file cannot be read. Without\n"
        "problems it ends with the library's figures: its poems, authors and categories. The poets file beside the "
        "library (Ly.poets beside Ly.lib), when\n"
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

    // The check's pass and the scan of the warnings only read the bytes:
    // they run side by side, the check on a thread of its own.
    Lib_Counts counts;
    QList<Lib_Problem> findings;
    std::thread check([&] { findings = Check_Lib(bytes, &counts); });
    const QString doubles = Double_Warnings(path, bytes);
    QString poets_report;
    const bool poets_sound = Check_Poets(path, &poets_report, io);
    check.join();
    QString report;
    bool problems = false;
    for (const Lib_Problem &p : findings) {
        report += path + u':' + QString::number(p.m_Line) + u':';
        if (p.m_Column > 0)
            report += QString::number(p.m_Column) + u':';
        report += (p.m_Info ? QStringLiteral(" info: ") : QStringLiteral(" ")) + p.m_Message + u'\n';
        problems = problems || !p.m_Info;
    }
    if (!problems)
        report += Figures_Line(path, counts);
    report += doubles + poets_report;
    Say(io.m_Out, report);
    return !problems && poets_sound ? Exit_Status::Done : Exit_Status::Refused;
}
