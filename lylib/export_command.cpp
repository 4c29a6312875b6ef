/*
 * Runs the export command: it checks the arguments, reads the poems of the library, formats them
 * in memory and hands the finished bytes to Write_Export. The output is not touched until the
 * bytes are complete, so a library that cannot be read leaves an existing output file as it was.
 * Progress is ended before messages or results are written.
 */
#include "anthology.h"
#include "command_input.h"
#include "commands.h"
#include "export_formats.h"
#include "export_output.h"
#include "open_problem.h"
#include "progress.h"

#include <QCommandLineParser>
#include <QFileInfo>

Exit_Status Run_Export(const QStringList &arguments, const Command_Io &io)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Writes the poems the programs show, in library order, as UTF-8: JSON (a list of poems\n"
                       "with category, title, author, paragraphs and notes, which import reads back), plain\n"
                       "text, or one HTML page laid out like the viewer's page. OUT may be a file, which is\n"
                       "replaced whole through a new file beside it, a FIFO or a character device, which is\n"
                       "written as a stream, or /dev/stdout; never the library itself. Exit status 0 when\n"
                       "written, 2 when the library cannot be read, 3 when OUT cannot be written or is refused."));
    const QCommandLineOption format({QStringLiteral("f"), QStringLiteral("format")},
                                    QStringLiteral("json (the default), text or html."), QStringLiteral("FORMAT"),
                                    QStringLiteral("json"));
    const QCommandLineOption output({QStringLiteral("o"), QStringLiteral("output")},
                                    QStringLiteral("Write to OUT instead of standard output."), QStringLiteral("OUT"));
    parser.addOptions({format, output});
    parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("The library; the programs' own without it."),
                                 QStringLiteral("[FILE]"));
    Exit_Status status;
    // False also after --help was shown, so the status is passed on as it is and need not mean an
    // error.
    if (!Parse_Command(parser, arguments, QStringLiteral("lylib export [FILE] --format json|text|html [-o OUT]"), io,
                       &status))
        return status;
    const QString name = parser.value(format);
    // An unknown name falls to Json here for the moment; the test that follows ends the run before
    // the choice is used.
    const Export_Format chosen = name == u"text" ? Export_Format::Text
        : name == u"html"                        ? Export_Format::Html
                                                 : Export_Format::Json;
    // Refused before the library is looked for, so a mistyped format costs no reading and makes no
    // copy of the library.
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

    Progress progress(io.m_Show_Progress);
    QList<Anthology_Poem> poems;
    Open_Problem problem;
    if (!Read_Anthology(path, &poems, &problem, &progress)) {
        // Ends the progress display first, so that the error message does not follow on from it.
        progress.Done();
        Say_Unreadable(problem, QStringLiteral("the library"), io);
        return Exit_Status::Unreadable;
    }
    progress.Step("writing", 0, 1);
    // Only the file's name goes to the formatter, as the title of an HTML page; the directories of
    // the path do not appear in the output.
    const QByteArray bytes = Export_Anthology(poems, chosen, QFileInfo(path).fileName());
    progress.Done();

    // Without --output the value is empty, which Write_Export takes as standard output. The
    // library's path goes along so that it can refuse to write over the library.
    return Write_Export(parser.value(output), path, bytes, io);
}
