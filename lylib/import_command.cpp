#include "collections.h"
#include "command_input.h"
#include "commands.h"
#include "data_set_files.h"
#include "import_plan.h"
#include "import_repairs.h"
#include "import_run.h"
#include "import_source.h"
#include "in_parallel.h"
#include "lib_file.h"
#include "lib_reader.h"
#include "library_editor.h"
#include "locked_save.h"
#include "poets_file.h"
#include "poets_import.h"
#include "progress.h"
#include "verse_form.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <QIODevice>

#include <optional>

namespace {

// "1 poem", "2 poems".
QString Counted(int count, const char *thing)
{
    return QStringLiteral("%1 %2%3").arg(QString::number(count), QLatin1StringView(thing),
                                         count == 1 ? QString() : QStringLiteral("s"));
}

// What the import left out and changed, one line each, when it did.
QString Tally_Lines(const Import_Tally &t, const QList<Left_Out_File> &left_out, bool verbose)
{
    QString out;
    for (const Left_Out_File &file : left_out)
        out += QStringLiteral("  left out %1: %2\n").arg(file.m_Path, file.m_Why);
    bool counted = false;
    const auto say = [&](int count, const QString &line, const char *thing) {
        if (count > 0)
            out += QStringLiteral("  ") + line.arg(Counted(count, thing)) + u'\n';
        counted = counted || count > 0;
    };
    say(t.m_Punctuation_Only, QStringLiteral("skipped %1 whose text is punctuation only (no poem survives)"), "record");
    say(t.m_Already_There, QStringLiteral("skipped %1 that the library holds already or the sources gave before"),
        "poem");
    say(t.m_Other_Script, QStringLiteral("skipped %1 that the library holds in the other script"), "poem");
    say(t.m_Own_Cat_Kept, QStringLiteral("kept the source's own category of %1, not the option's"), "poem");
    say(t.m_Lost_Titles, QStringLiteral("gave %1 without a title the title ") + Lost_Title, "poem");
    say(t.m_Full_Width_Lines, QStringLiteral("began %1 that began with a marker with its full-width form"), "line");
    say(t.m_Stand_Ins,
        QStringLiteral("stood 〓 in for %1 the library cannot hold, in %2, each named in its poem's note")
            .arg(u"%1", Counted(t.m_Stood_In_Poems, "poem")),
        "character");
    say(t.m_Dropped_Format,
        QStringLiteral("left out %1 that show nothing (such as U+200B and U+FEFF), which 〓 does not stand for"),
        "format character");
    if (counted && !verbose)
        out += QStringLiteral("  (--verbose names each poem)\n");
    return out;
}

QString Changes(const Import_Plan &plan, const QString &lib_path, bool dry_run, const QList<Left_Out_File> &left_out,
                bool verbose)
{
    const int added = plan.m_Poems_After - plan.m_Poems_Before;
    QString out = QStringLiteral("%1 %2 to %3 (%4 poems before, %5 after)\n")
                      .arg(dry_run ? QStringLiteral("would add") : QStringLiteral("added"), Counted(added, "poem"),
                           lib_path, QString::number(plan.m_Poems_Before), QString::number(plan.m_Poems_After));
    out += Tally_Lines(plan.m_Tally, left_out, verbose);
    if (verbose) {
        for (const QString &detail : plan.m_Details)
            out += QStringLiteral("  ") + detail + u'\n';
    }
    if (!dry_run)
        return out;
    for (const Import_Group &group : plan.m_Groups) {
        out += group.m_New_Cat ? QStringLiteral("  new category \"%1\", at the top of the library:\n").arg(group.m_Cat)
                               : QStringLiteral("  at the start of the category \"%1\":\n").arg(group.m_Cat);
        for (const QString &poem : group.m_Poems)
            out += QStringLiteral("    ") + poem + u'\n';
    }
    return out;
}

// Reads the lists of poets, in their order. False, having said why, when one cannot be read.
bool Read_Poet_Sources(const QStringList &paths, QList<Poet> *poets, const Command_Io &io)
{
    for (const QString &path : paths) {
        QByteArray json;
        if (!Read_Source(path, &json, io))
            return false;
        QList<Poet> one;
        QString error;
        if (!Read_Poet_Source(json, &one, &error)) {
            Say(io.m_Err, QStringLiteral("lylib: %1: %2\n").arg(path, error));
            return false;
        }
        *poets += one;
    }
    return true;
}

// The poets file beside the library merged with poets. False, having said
// why, when the file is there but cannot be read or is damaged.
// *read: the file's bytes, unset when there is none.
bool Merge_Into_Poets_File(const QString &lib_path, const QList<Poet> &poets, Poets_Merge *merged,
                           std::optional<QByteArray> *read, const Command_Io &io)
{
    const QString path = Poets_Path(lib_path);
    QList<Poet> held;
    if (QFileInfo::exists(path) || QFileInfo(path).isSymLink()) {
        QByteArray &bytes = read->emplace();
        if (!Read_Input(path, QStringLiteral("the poets file"), &bytes, io))
            return false;
        QList<Poets_Problem> problems;
        if (!Read_Poets(bytes, &held, &problems)) {
            for (const Poets_Problem &p : problems)
                Say(io.m_Err, QStringLiteral("%1:%2: %3\n").arg(path, QString::number(p.m_Line), p.m_Message));
            Say(io.m_Err,
                QStringLiteral("lylib: %1 is damaged (lylib check names its problems); mend or remove it.\n")
                    .arg(path));
            return false;
        }
    }
    *merged = Merge_Poets(held, poets);
    return true;
}

QString Poets_Line(const Poets_Merge &merged, const QString &lib_path, bool dry_run)
{
    QString line = QStringLiteral("  %1 %2: %3 new, %4 updated, %5 unchanged")
                       .arg(dry_run ? QStringLiteral("poets would go to") : QStringLiteral("poets in"),
                            Poets_Path(lib_path), QString::number(merged.m_New), QString::number(merged.m_Updated),
                            QString::number(merged.m_Unchanged));
    if (merged.m_Without_Life > 0)
        line += QStringLiteral("; %1 given without a life left out").arg(merged.m_Without_Life);
    return line + u'\n';
}

} // namespace

Exit_Status Import_Files(const Import_Request &request, const Command_Io &io, Progress &progress,
                         Import_Summary *summary)
{
    const Poem_Files &files = request.m_Files;
    const qsizetype count = files.m_Files.size();
    QList<QByteArray> json(count);
    for (qsizetype f = 0; f < count; ++f) {
        const QString &source_path = files.m_Files[f];
        progress.Step("reading the files", f, count);
        if (!Read_Source(source_path, &json[f], io))
            return Exit_Status::Unreadable;
    }
    // The files are parsed side by side, then taken in their order.
    QList<QList<Source_Poem>> read(count);
    QStringList errors(count);
    In_Parallel(count, [&](qsizetype f) {
        if (!Read_Import_Source(json[f], Shape_Of_File(files.m_Files[f]), &read[f], &errors[f]))
            return;
        for (Source_Poem &poem : read[f])
            poem.m_File = files.m_Files[f];
        json[f].clear();
    });
    QList<Source_Poem> poems;
    qsizetype total = 0;
    for (const QList<Source_Poem> &list : read)
        total += list.size();
    poems.reserve(total);
    for (qsizetype f = 0; f < count; ++f) {
        if (!errors[f].isEmpty()) {
            progress.Done();
            Say(io.m_Err, QStringLiteral("lylib: %1: %2\n").arg(files.m_Files[f], errors[f]));
            return Exit_Status::Unreadable;
        }
        for (Source_Poem &poem : read[f])
            poems.append(std::move(poem));
        read[f].clear();
    }
    QList<Poet> poets;
    if (!Read_Poet_Sources(files.m_Poet_Files, &poets, io)) {
        progress.Done();
        return Exit_Status::Unreadable;
    }
    const bool any_poets = !files.m_Poet_Files.isEmpty();

    if (poems.isEmpty() && !any_poets) {
        progress.Done();
        Say(io.m_Err,
            QStringLiteral("lylib: %1 hold%2 no poems; nothing was written.\n")
                .arg(files.m_Files.join(QStringLiteral(", ")),
                     files.m_Files.size() == 1 ? QStringLiteral("s") : QString()));
        return Exit_Status::Done;
    }

    const QString &lib_path = request.m_Lib_Path;
    const QFileInfo lib_info(lib_path);
    // A library is created only where nothing stands: never through a link.
    if (lib_info.isSymLink() && !lib_info.exists()) {
        Say(io.m_Err,
            QStringLiteral("lylib: %1 is a symbolic link to %2, which does not exist; nothing was written.\n")
                .arg(lib_path, lib_info.symLinkTarget()));
        return Exit_Status::Unwritable;
    }
    const bool existed = lib_info.exists();
    // Read, indexed and saved as the manager does it, by the manager's own
    // library editor. --into names the library file itself, never the
    // directory that holds one.
    Library_Editor editor(lib_path);
    QSet<Import_Key> in_library;
    if (existed) {
        Line_File probe;
        if (lib_info.isDir() ? !probe.Open(lib_path) : !editor.Open()) {
            progress.Done();
            Say_Unreadable(lib_info.isDir() ? probe.Problem() : editor.Open_Failure(), QStringLiteral("the library"),
                           io);
            return Exit_Status::Unreadable;
        }
        in_library = Poem_Keys(editor.Lib());
        editor.Close();
    }

    const Import_Plan plan
        = Plan_Import(editor.Indexed(), editor.Index(), in_library, poems, request.m_Options, &progress);
    if (!plan.m_Refusals.isEmpty()) {
        progress.Done();
        QString out = plan.m_Refusals.join(u'\n') + u'\n';
        out += QStringLiteral("lylib: nothing was imported; %1 %2.\n")
                   .arg(lib_path, existed ? QStringLiteral("is unchanged") : QStringLiteral("was not created"));
        Say(io.m_Err, out);
        return Exit_Status::Refused;
    }
    // The poets file is read before anything is written: a damaged one
    // stops the import whole.
    Poets_Merge merged;
    std::optional<QByteArray> poets_read;
    if (any_poets && !Merge_Into_Poets_File(lib_path, poets, &merged, &poets_read, io)) {
        progress.Done();
        Say(io.m_Err,
            QStringLiteral("lylib: nothing was imported; %1 %2.\n")
                .arg(lib_path, existed ? QStringLiteral("is unchanged") : QStringLiteral("was not created")));
        return Exit_Status::Unreadable;
    }
    summary->m_Poems_Before = plan.m_Poems_Before;
    summary->m_Poems_After = plan.m_Poems_After;
    summary->m_Tally = plan.m_Tally;
    summary->m_Any_Poets = any_poets;
    summary->m_Poet_Count = int(merged.m_Poets.size());
    summary->m_Poets = merged;
    summary->m_Poets.m_Poets.clear();
    const auto said = [&](bool dry_run) {
        QString out = poems.isEmpty() ? Tally_Lines(plan.m_Tally, files.m_Left_Out, request.m_Verbose)
                                      : Changes(plan, lib_path, dry_run, files.m_Left_Out, request.m_Verbose);
        if (any_poets)
            out += Poets_Line(merged, lib_path, dry_run);
        return out;
    };
    // Nothing to add leaves the library as it is, not even rewritten.
    if (request.m_Dry_Run || (plan.m_Poems_After == plan.m_Poems_Before && !merged.Changed())) {
        progress.Done();
        Say(io.m_Out, said(request.m_Dry_Run));
        return Exit_Status::Done;
    }
    if (plan.m_Poems_After != plan.m_Poems_Before) {
        progress.Step("writing the library", 0, 1);
        // The manager's own save, under its save lock.
        const Lib_Save_Result saved
            = editor.Replace_With(true, plan.m_New_Bytes, existed ? Lib_Was::Read : Lib_Was::Missing);
        if (saved.m_Outcome != Lib_Save_Outcome::Saved) {
            progress.Done();
            Say(io.m_Err, QStringLiteral("lylib: ") + Import_Save_Message(saved, lib_path) + u'\n');
            if (saved.m_Outcome != Lib_Save_Outcome::Saved_Not_Synced)
                return Exit_Status::Unwritable;
        }
    }
    if (merged.Changed()) {
        progress.Step("writing the poets", 0, 1);
        QString problem;
        if (!Write_Poets_File(lib_path, poets_read ? &*poets_read : nullptr, Poets_Bytes(merged.m_Poets), &problem)) {
            progress.Done();
            Say(io.m_Err, QStringLiteral("lylib: %1; %2 is unchanged.\n").arg(problem, Poets_Path(lib_path)));
            return Exit_Status::Unwritable;
        }
    }
    progress.Done();
    Say(io.m_Out, said(false));
    return Exit_Status::Done;
}

Exit_Status Run_Import(const QStringList &arguments, const Command_Io &io)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Adds the poems of UTF-8 JSON files to the library in one rewrite, as the manager saves new poems:\n"
        "each at the start of its category, a new category at the top of the library, in the order of the\n"
        "source. A SOURCE is a file, or a directory that gives the files of the open data set's collection\n"
        "it holds (全唐诗's poet.tang.*.json, 全宋诗's poet.song.*.json, 全宋词's ci.song.*.json, yuanqu.json,\n"
        "shijing.json, chuci.json, ...: 'man lylib' tells how each is read); files are read in the order of\n"
        "the numbers in their names. A list of poets (authors.*.json, author.song.json) goes into the poets\n"
        "file beside the library (Ly.poets beside Ly.lib), a poet there already updated only when its life\n"
        "differs. All or nothing: when any poem cannot be added, nothing is written and every reason is\n"
        "listed. A library that does not exist is created.\n"
        "\n"
        "A poem's category is its own from the source when it has one: it wins over --category and\n"
        "--by-form, which only give a category to poems without one (the summary counts the poems whose\n"
        "own category won). A poem without any category is refused unless one of them is given.\n"
        "\n"
        "What the library cannot hold as it is becomes its nearest sound form, counted in the summary:\n"
        "a record whose text is punctuation only is no poem and is skipped; an empty title becomes\n"
        "失题; a line that would begin with a marker ([ < ( / \\) begins with its full-width form\n"
        "(［ ＜ （ ／ ＼). A poem the library holds already (same category, title, author and text)\n"
        "is skipped, so importing a file twice adds it once, and so is one it holds in the other script\n"
        "(the same title, author and text with the scripts and variant characters folded). Titles that\n"
        "repeat are kept.\n"
        "\n"
        "Exit status 0 when added, 1 when refused, 2 when a file cannot be read or the command line is\n"
        "wrong, 3 when the library cannot be written."));
    const QCommandLineOption into(QStringLiteral("into"), QStringLiteral("The library; the programs' own without it."),
                                  QStringLiteral("FILE"));
    const QCommandLineOption category(QStringLiteral("category"),
                                      QStringLiteral("Put every poem that has no category of its own into NAME."),
                                      QStringLiteral("NAME"));
    const QCommandLineOption by_form(
        QStringLiteral("by-form"),
        QStringLiteral("Put every poem that has no category of its own into its form's: %1. A verse line is a "
                       "piece between the marks ，。？！；：、 or the line ends; an editor's note in brackets "
                       "（…） 〖…〗 is not counted. Not with --category.")
            .arg(Forms_Help()));
    const QCommandLineOption stand_in(
        QStringLiteral("stand-in"),
        QStringLiteral("Store a character that GBK lacks (or whose GBK form other programs refuse) as 〓 and add a "
                       "line \"〓：原字 U+XXXX\" naming it to the poem's note, one for each, in the order they "
                       "stand; a format character that GBK lacks, which shows nothing (U+200B, U+FEFF, the bidi "
                       "controls), is left out instead, and a control character is refused. Without it, such "
                       "poems are refused."));
    const QCommandLineOption dry_run(QStringLiteral("dry-run"),
                                     QStringLiteral("Show what would be added; write nothing."));
    const QCommandLineOption verbose(QStringLiteral("verbose"),
                                     QStringLiteral("Name each poem skipped or changed, and what was changed."));
    parser.addOptions({into, category, by_form, stand_in, dry_run, verbose});
    parser.addPositionalArgument(
        QStringLiteral("SOURCE"),
        QStringLiteral("The poems and poets: UTF-8 JSON files, or directories of the data set's collections ('-': "
                       "standard input)."),
        QStringLiteral("SOURCE..."));
    Exit_Status status;
    if (!Parse_Command(parser, arguments,
                       QStringLiteral("lylib import SOURCE... [--into FILE] [--category NAME | --by-form] "
                                      "[--stand-in] [--dry-run] [--verbose]"),
                       io, &status))
        return status;
    const auto wrong = [&io](const QString &what) {
        Say(io.m_Err, QStringLiteral("lylib: import %1\nTry 'lylib import --help'.\n").arg(what));
        return Exit_Status::Unreadable;
    };
    if (parser.positionalArguments().isEmpty())
        return wrong(QStringLiteral("takes at least one SOURCE"));
    if (parser.isSet(by_form) && parser.isSet(category))
        return wrong(QStringLiteral("takes --category NAME or --by-form, not both"));
    if (parser.isSet(category) && parser.value(category).isEmpty())
        return wrong(QStringLiteral("--category takes a NAME that is not empty"));
    const Poem_Files files = Find_Poem_Files(parser.positionalArguments());
    if (!files.m_Problem.isEmpty()) {
        Say(io.m_Err, QStringLiteral("lylib: %1\n").arg(files.m_Problem));
        return Exit_Status::Unreadable;
    }

    Import_Request request;
    request.m_Files = files;
    request.m_Lib_Path = parser.isSet(into) ? parser.value(into) : Default_Lib_Path(io);
    request.m_Options.m_Category = parser.value(category);
    request.m_Options.m_By_Form = parser.isSet(by_form);
    request.m_Options.m_Stand_In = parser.isSet(stand_in);
    request.m_Dry_Run = parser.isSet(dry_run);
    request.m_Verbose = parser.isSet(verbose);
    Progress progress(io.m_Show_Progress);
    Import_Summary summary;
    return Import_Files(request, io, progress, &summary);
}
