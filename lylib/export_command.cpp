/*
 * Turns a library, or with --poets the poets file beside it, into JSON, text or HTML and hands the
 * bytes to Write_Export. Run_Export checks the whole command line before it looks for a library,
 * then takes one of two paths: Read_Poets and Export_Poets, or Read_Anthology and
 * Export_Anthology. Both build the complete output in memory first, so input that cannot be read
 * ends the run as Unreadable before OUT is touched.
 */
#include "anthology.h"
#include "command_input.h"
#include "commands.h"
#include "export_formats.h"
#include "export_output.h"
#include "open_problem.h"
#include "poets_file.h"
#include "progress.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// The poets as UTF-8: JSON, a list of the data set's own shape ("name",
// "desc"), which import reads back as a list of poets; or text, each name
// on a line of its own, its life under it and an empty line after.
QByteArray Export_Poets(const QList<Poet> &poets, Export_Format format)
{
    // Whatever is not Text becomes JSON here; Run_Export turns Html away before it calls this.
    if (format == Export_Format::Text) {
        QString text;
        // A poet A with the life B gives "A", "B" and an empty line. With an empty life the line
        // under the name is still written, so each poet starts after the same number of line
        // feeds.
        for (const Poet &poet : poets)
            text += poet.m_Name + u'\n' + poet.m_Life + QStringLiteral("\n\n");
        return text.toUtf8();
    }
    QJsonArray list;
    // QJsonObject keeps its keys sorted, so "desc" is written before "name" whatever the order
    // here.
    for (const Poet &poet : poets)
        list.append(QJsonObject{{QStringLiteral("name"), poet.m_Name}, {QStringLiteral("desc"), poet.m_Life}});
    return QJsonDocument(list).toJson(QJsonDocument::Indented);
}

} // namespace

Exit_Status Run_Export(const QStringList &arguments, const Command_Io &io)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Writes the poems the programs show, in library order, as UTF-8: JSON (a list of poems\n"
                       "with category, title, author, paragraphs and notes, which import reads back), plain\n"
                       "text, or one HTML page laid out like the viewer's page. OUT may be a file, which is\n"
                       "replaced whole through a new file beside it, a FIFO or a character device, which is\n"
                       "written as a stream, or /dev/stdout; never the library itself. With --poets, the poets\n"
                       "file beside the library instead (Ly.poets beside Ly.lib), as JSON (a list of poets with\n"
                       "name and desc, which import reads back) or text. Exit status 0 when written, 2 when\n"
                       "the library or its poets file cannot be read or is damaged, 3 when OUT cannot be\n"
                       "written or is refused."));
    const QCommandLineOption format({QStringLiteral("f"), QStringLiteral("format")},
                                    QStringLiteral("json (the default), text or html."), QStringLiteral("FORMAT"),
                                    QStringLiteral("json"));
    const QCommandLineOption output({QStringLiteral("o"), QStringLiteral("output")},
                                    QStringLiteral("Write to OUT instead of standard output."), QStringLiteral("OUT"));
    const QCommandLineOption poets_option(QStringLiteral("poets"),
                                          QStringLiteral("Write the poets of the library's poets file."));
    parser.addOptions({format, output, poets_option});
    parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("The library; the programs' own without it."),
                                 QStringLiteral("[FILE]"));
    // Set by Parse_Command only when it returns false, so it may be read only in that case.
    Exit_Status status;
    if (!Parse_Command(parser, arguments,
                       QStringLiteral("lylib export [FILE] --format json|text|html [-o OUT] [--poets]"), io, &status))
        return status;
    const QString name = parser.value(format);
    // An unknown name also falls through to Json here; the check that follows refuses it before
    // the value is used.
    const Export_Format chosen = name == u"text" ? Export_Format::Text
        : name == u"html"                        ? Export_Format::Html
                                                 : Export_Format::Json;
    if (name != u"json" && name != u"text" && name != u"html") {
        Say(io.m_Err, QStringLiteral("lylib: unknown format '%1' (json, text or html)\n").arg(name));
        return Exit_Status::Unreadable;
    }
    if (parser.positionalArguments().size() > 1) {
        Say(io.m_Err, QStringLiteral("lylib: export takes one library\nTry 'lylib export --help'.\n"));
        return Exit_Status::Unreadable;
    }
    // The programs' own library only when none is named: finding it may make the user's copy.
    const QString path
        = parser.positionalArguments().isEmpty() ? Default_Lib_Path(io) : parser.positionalArguments().front();

    // The library itself is not read on this path: its name only leads to the poets file and tells
    // Write_Export which file it must not replace.
    if (parser.isSet(poets_option)) {
        if (chosen == Export_Format::Html) {
            Say(io.m_Err, QStringLiteral("lylib: export --poets writes json or text\n"));
            return Exit_Status::Unreadable;
        }
        const QString poets_path = Poets_Path(path);
        QByteArray bytes;
        if (!Read_Input(poets_path, QStringLiteral("the poets file"), &bytes, io))
            return Exit_Status::Unreadable;
        QList<Poet> poets;
        QList<Poets_Problem> problems;
        // The problems found are not printed; the message sends the user to lylib check for them.
        if (!Read_Poets(bytes, &poets, &problems)) {
            Say(io.m_Err,
                QStringLiteral("lylib: %1 is damaged (lylib check names its problems); nothing was written.\n")
                    .arg(poets_path));
            return Exit_Status::Unreadable;
        }
        return Write_Export(parser.value(output), path, Export_Poets(poets, chosen), io);
    }
    Progress progress(io.m_Show_Progress);
    QList<Anthology_Poem> poems;
    Open_Problem problem;
    if (!Read_Anthology(path, &poems, &problem, &progress)) {
        // Progress ends before the message is written, since both go to standard error.
        progress.Done();
        Say_Unreadable(problem, QStringLiteral("the library"), io);
        return Exit_Status::Unreadable;
    }
    progress.Step("writing", 0, 1);
    // The title is the file name without its directories: /a/b/Ly.lib gives Ly.lib.
    const QByteArray bytes = Export_Anthology(poems, chosen, QFileInfo(path).fileName());
    progress.Done();

    // Without -o the value is empty, as the option has no default, and Write_Export takes an empty
    // path as standard output.
    return Write_Export(parser.value(output), path, bytes, io);
}
