#include "anthology.h"
#include "commands.h"
#include "export_formats.h"
#include "progress.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <QIODevice>
#include <QSaveFile>

Exit_Status Run_Export(const QStringList &arguments, const Command_Io &io)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Writes the poems the programs show, in library order, as UTF-8: JSON (a list of poems\n"
                       "with category, title, author, paragraphs and notes, which import reads back), plain\n"
                       "text, or one HTML page laid out like the viewer's page. Exit status 0 when written,\n"
                       "2 when the library cannot be read, 3 when OUT cannot be written."));
    const QCommandLineOption format({QStringLiteral("f"), QStringLiteral("format")},
                                    QStringLiteral("json (the default), text or html."), QStringLiteral("FORMAT"),
                                    QStringLiteral("json"));
    const QCommandLineOption output({QStringLiteral("o"), QStringLiteral("output")},
                                    QStringLiteral("Write to OUT instead of standard output."), QStringLiteral("OUT"));
    parser.addOptions({format, output});
    parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("The library; the programs' own without it."),
                                 QStringLiteral("[FILE]"));
    Exit_Status status;
    if (!Parse_Command(parser, arguments, QStringLiteral("lylib export [FILE] --format json|text|html [-o OUT]"), io,
                       &status))
        return status;
    const QString name = parser.value(format);
    const Export_Format chosen = name == u"text" ? Export_Format::Text
        : name == u"html"                        ? Export_Format::Html
                                                 : Export_Format::Json;
    if (name != u"json" && name != u"text" && name != u"html") {
        Say(io.Err, QStringLiteral("lylib: unknown format '%1' (json, text or html)\n").arg(name));
        return Exit_Status::Unreadable;
    }
    if (parser.positionalArguments().size() > 1) {
        Say(io.Err, QStringLiteral("lylib: export takes one library\nTry 'lylib export --help'.\n"));
        return Exit_Status::Unreadable;
    }
    // The programs' own library only when none is named: finding it may make the user's copy.
    const QString path
        = parser.positionalArguments().isEmpty() ? Default_Lib_Path(io) : parser.positionalArguments().front();

    Progress progress(io.Show_Progress);
    QList<Anthology_Poem> poems;
    if (QFileInfo(path).isDir() || !Read_Anthology(path, &poems, &progress)) {
        progress.Done();
        Say(io.Err, QStringLiteral("lylib: cannot read %1\n").arg(path));
        return Exit_Status::Unreadable;
    }
    progress.Step("writing", 0, 1);
    const QByteArray bytes = Export_Anthology(poems, chosen, QFileInfo(path).fileName());
    progress.Done();

    const QString out_path = parser.value(output);
    if (out_path.isEmpty() || out_path == u"-")
        return io.Out->write(bytes) == bytes.size() ? Exit_Status::Done : Exit_Status::Unwritable;
    // Written whole or not at all: an export never leaves half a file.
    QSaveFile out(out_path);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit()) {
        Say(io.Err, QStringLiteral("lylib: cannot write %1: %2\n").arg(out_path, out.errorString()));
        return Exit_Status::Unwritable;
    }
    return Exit_Status::Done;
}
