/*
 * Implements the shelf command, which imports every collection found in a data set folder into a
 * library of its own. Run_Shelf parses the arguments, has Data_Set_Folder locate the collections,
 * creates the target directory and then goes through Collections() one at a time. For each,
 * Files_Of picks the source files, Import_Files does the work and Library_Line words the result.
 * Failures do not stop the loop; the gravest status among them becomes the command's own.
 */
#include "collections.h"
#include "commands.h"
#include "data_set_files.h"
#include "import_run.h"
#include "progress.h"

#include <QBuffer>
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {

// The folder that holds the collections' folders: the one given, or the
// npm package's dist/ inside it (package/dist/ when the tarball was
// unpacked as it is).
QString Data_Set_Folder(const QString &given)
{
    // The given folder itself is tried first, then the two inner ones. One file of one collection
    // is enough to settle on a folder: if /a holds none but /a/dist/songci does, /a/dist is
    // returned.
    for (const QString &inner : {QString(), QStringLiteral("dist"), QStringLiteral("package/dist")}) {
        const QString folder = inner.isEmpty() ? given : QDir(given).filePath(inner);
        for (const Collection &c : Collections()) {
            for (const QString &sub : c.m_Folders) {
                if (!Collection_Files(QDir(folder).filePath(sub), c).m_Files.isEmpty())
                    return folder;
            }
        }
    }
    // A null string tells the caller that no candidate held a collection.
    return QString();
}

// The files of c in the data set's folder, from the first of its folders that holds them.
Poem_Files Files_Of(const QString &data_set, const Collection &c)
{
    // Folders are alternatives, not parts: files from two of them are never put together.
    for (const QString &sub : c.m_Folders) {
        const Poem_Files files = Collection_Files(QDir(data_set).filePath(sub), c);
        if (!files.m_Files.isEmpty())
            return files;
    }
    return Poem_Files();
}

// The one line a library gets; left_out: the files its import left out.
QString Library_Line(const QString &lib_path, const Import_Summary &s, const QList<Left_Out_File> &left_out)
{
    const Import_Tally &t = s.m_Tally;
    // One arg() call with all the texts replaces the markers in a single pass, so a "%2" within
    // the path stays as it is. With 100 poems before and 130 after, this gives "130 poems, 30
    // added".
    QString line
        = QStringLiteral("%1: %2 poems, %3 added")
              .arg(lib_path, QString::number(s.m_Poems_After), QString::number(s.m_Poems_After - s.m_Poems_Before));
    // Reasons with a zero count are left out, and with none left the brackets go too. Counts of 2
    // and 5 give " (skipped 2 punctuation only, 5 held already or given twice)".
    QStringList skipped;
    if (t.m_Punctuation_Only > 0)
        skipped.append(QStringLiteral("%1 punctuation only").arg(t.m_Punctuation_Only));
    if (t.m_Already_There > 0)
        skipped.append(QStringLiteral("%1 held already or given twice").arg(t.m_Already_There));
    if (!skipped.isEmpty())
        line += QStringLiteral(" (skipped ") + skipped.join(QStringLiteral(", ")) + u')';
    if (t.m_Stand_Ins > 0)
        line += QStringLiteral(", 〓 for %1 characters in %2 poems").arg(t.m_Stand_Ins).arg(t.m_Stood_In_Poems);
    QStringList names;
    for (const Left_Out_File &file : left_out)
        names.append(QFileInfo(file.m_Path).fileName());
    if (!names.isEmpty())
        line += QStringLiteral(", left out ") + names.join(QStringLiteral(", "));
    // Without this test a collection that brings no poets would end in a row of zeros.
    if (s.m_Any_Poets)
        line += QStringLiteral("; %1 poets, %2 new, %3 updated")
                    .arg(QString::number(s.m_Poet_Count), QString::number(s.m_Poets.m_New),
                         QString::number(s.m_Poets.m_Updated));
    return line + u'\n';
}

} // namespace

Exit_Status Run_Shelf(const QStringList &arguments, const Command_Io &io)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Builds the shelf: imports each collection of the open data set chinese-poetry into a library of\n"
        "its own, NAME.lib in DIR (全唐诗.lib, 全宋诗.lib, 全宋词.lib, 元曲.lib, 诗经.lib, 楚辞.lib, 花间集.lib,\n"
        "南唐二主词.lib, 水墨唐诗.lib, 纳兰性德.lib, 曹操.lib), with its poets' lives in NAME.poets beside it.\n"
        "FOLDER is the data set as published: the npm package's dist/ (or the package itself), or the\n"
        "folder its archives were unpacked into. Each collection is imported as 'lylib import' does, with\n"
        "--stand-in, and --by-form where its records give no category: all or nothing, a poem already\n"
        "there skipped, so a second run changes nothing. A collection that fails leaves its library as\n"
        "it was and the others are built all the same. One line for each library.\n"
        "\n"
        "Exit status 0 when every collection found was imported, 1 when one was refused, 2 when FOLDER\n"
        "holds none or a file cannot be read, 3 when a library cannot be written."));
    // The default directory shown here is computed by the same expression as dir below; the two
    // have to change together.
    const QCommandLineOption into(
        QStringLiteral("into"),
        QStringLiteral("The shelf's directory; without it %1.").arg(QFileInfo(Default_Lib_Name()).absolutePath()),
        QStringLiteral("DIR"));
    const QCommandLineOption verbose(QStringLiteral("verbose"),
                                     QStringLiteral("Say all that each import says, each poem skipped or changed."));
    parser.addOptions({into, verbose});
    parser.addPositionalArgument(QStringLiteral("FOLDER"), QStringLiteral("The data set's folder."));
    Exit_Status status;
    // On false, status holds what the command is to return, and nothing further may run.
    if (!Parse_Command(parser, arguments, QStringLiteral("lylib shelf FOLDER [--into DIR] [--verbose]"), io, &status))
        return status;
    if (parser.positionalArguments().size() != 1) {
        Say(io.m_Err, QStringLiteral("lylib: shelf takes one FOLDER\nTry 'lylib shelf --help'.\n"));
        return Exit_Status::Unreadable;
    }
    const QString given = parser.positionalArguments().front();
    const QString data_set = Data_Set_Folder(given);
    if (data_set.isEmpty()) {
        Say(io.m_Err,
            QStringLiteral("lylib: %1 holds none of the data set's collections (such as quantangshi/poet.tang.*.json "
                           "or songci/ci.song.*.json)\n")
                .arg(given));
        return Exit_Status::Unreadable;
    }
    const QString dir = parser.isSet(into) ? parser.value(into) : QFileInfo(Default_Lib_Name()).absolutePath();
    // mkpath also creates missing parents and succeeds when the directory is there already, so a
    // second run passes.
    if (!QDir().mkpath(dir)) {
        Say(io.m_Err, QStringLiteral("lylib: cannot create the directory %1\n").arg(dir));
        return Exit_Status::Unwritable;
    }

    // std::max below compares the enum's values, so Exit_Status must keep its values rising with
    // gravity: after a 1, a 3 and another 1 the result is 3.
    Exit_Status worst = Exit_Status::Done;
    for (const Collection &c : Collections()) {
        // Made afresh for each collection, so no file list or option carries over from the one
        // before.
        Import_Request request;
        request.m_Files = Files_Of(data_set, c);
        const QString lib_path = QDir(dir).filePath(c.m_Name + QStringLiteral(".lib"));
        // A collection absent from the data set is reported but leaves worst alone, so a partial
        // data set can still end in status 0.
        if (request.m_Files.m_Files.isEmpty()) {
            Say(io.m_Out,
                QStringLiteral("%1: not in %2 (%3/%4); left as it was\n")
                    .arg(lib_path, data_set, c.m_Folders.front(), c.m_Poem_Files.join(QStringLiteral(", "))));
            continue;
        }
        request.m_Lib_Path = lib_path;
        request.m_Options.m_By_Form = c.m_By_Form;
        request.m_Options.m_Stand_In = true;
        request.m_Verbose = parser.isSet(verbose);
        // What the import says in full is said with --verbose only.
        QBuffer said;
        // The buffer must be open for writing before the import prints to it; a closed device
        // refuses writes.
        said.open(QIODevice::WriteOnly);
        // A copy, so that swapping m_Out leaves io untouched: errors still reach the caller's
        // m_Err, and the lines below still go to the real output.
        Command_Io quiet = io;
        if (!parser.isSet(verbose))
            quiet.m_Out = &said;
        Progress progress(io.m_Show_Progress);
        Import_Summary summary;
        const Exit_Status done = Import_Files(request, quiet, progress, &summary);
        // The summary is used for a finished import alone; any other status falls through to the
        // failure line.
        if (done == Exit_Status::Done) {
            Say(io.m_Out, Library_Line(lib_path, summary, request.m_Files.m_Left_Out));
            continue;
        }
        Say(io.m_Out, QStringLiteral("%1: not imported (see above); left as it was\n").arg(lib_path));
        // Keeps the gravest status and goes on to the next collection.
        worst = std::max(worst, done);
    }
    return worst;
}
