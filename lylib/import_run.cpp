#include "import_run.h"

#include "command_input.h"
#include "commands.h"
#include "import_repairs.h"
#include "import_source.h"
#include "in_parallel.h"
#include "lib_file.h"
#include "library_editor.h"
#include "locked_save.h"
#include "open_problem.h"
#include "poets_file.h"
#include "progress.h"

#include <QFileInfo>
#include <QIODevice>

#include <optional>
#include <utility>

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

// One file of poems or list of poets: why it cannot be read, or what it
// gives, or why that cannot be read from it.
struct Read_File
{
    std::optional<Open_Problem> m_Unread;
    QList<Source_Poem> m_Poems;
    QList<Poet> m_Poets;
    QString m_Error;
};

void Parse_File(const QString &path, bool poets, const QByteArray &json, Read_File *file)
{
    if (poets) {
        Read_Poet_Source(json, &file->m_Poets, &file->m_Error);
        return;
    }
    if (!Read_Import_Source(json, Shape_Of_File(path), &file->m_Poems, &file->m_Error))
        return;
    for (Source_Poem &poem : file->m_Poems)
        poem.m_File = path;
}

// The poem files, then the lists of poets, read and parsed side by side,
// each file's bytes let go once parsed; standard input ("-") read first, in
// its turn.
QList<Read_File> Read_Files(const Poem_Files &files)
{
    const QStringList paths = files.m_Files + files.m_Poet_Files;
    const auto poets = [&](qsizetype f) { return f >= files.m_Files.size(); };
    QList<Read_File> read(paths.size());
    QList<QByteArray> standard_input(paths.size());
    for (qsizetype f = 0; f < paths.size(); ++f) {
        Open_Problem problem;
        if (paths[f] == u"-" && !Read_Source_Bytes(paths[f], &standard_input[f], &problem))
            read[f].m_Unread = problem;
    }
    In_Parallel(paths.size(), [&](qsizetype f) {
        Read_File &file = read[f];
        if (paths[f] == u"-") {
            if (!file.m_Unread)
                Parse_File(paths[f], poets(f), std::exchange(standard_input[f], QByteArray()), &file);
            return;
        }
        QByteArray json;
        Open_Problem problem;
        if (Read_Source_Bytes(paths[f], &json, &problem))
            Parse_File(paths[f], poets(f), json, &file);
        else
            file.m_Unread = problem;
    });
    return read;
}

// The poems of every file, in the files' order. False, having said why,
// when a file cannot be read (the first of them), or else is not a source
// of poems (the first of them).
bool Join_Poem_Files(const QStringList &paths, QList<Read_File> &read, QList<Source_Poem> *poems, const Command_Io &io,
                     Progress &progress)
{
    qsizetype total = 0;
    for (qsizetype f = 0; f < paths.size(); ++f) {
        progress.Step("reading the files", f, paths.size());
        if (read[f].m_Unread) {
            Say_Unreadable(*read[f].m_Unread, QStringLiteral("the source"), io);
            return false;
        }
        total += read[f].m_Poems.size();
    }
    poems->reserve(total);
    for (qsizetype f = 0; f < paths.size(); ++f) {
        if (!read[f].m_Error.isEmpty()) {
            progress.Done();
            Say(io.m_Err, QStringLiteral("lylib: %1: %2\n").arg(paths[f], read[f].m_Error));
            return false;
        }
        for (Source_Poem &poem : read[f].m_Poems)
            poems->append(std::move(poem));
        read[f].m_Poems.clear();
    }
    return true;
}

// The poets of the lists, in their order, read after the poem files
// (from). False, having said why, when one cannot be read.
bool Join_Poet_Files(const QStringList &paths, const QList<Read_File> &read, qsizetype from, QList<Poet> *poets,
                     const Command_Io &io)
{
    for (qsizetype f = 0; f < paths.size(); ++f) {
        const Read_File &file = read[from + f];
        if (file.m_Unread) {
            Say_Unreadable(*file.m_Unread, QStringLiteral("the source"), io);
            return false;
        }
        if (!file.m_Error.isEmpty()) {
            Say(io.m_Err, QStringLiteral("lylib: %1: %2\n").arg(paths[f], file.m_Error));
            return false;
        }
        *poets += file.m_Poets;
    }
    return true;
}

// The poems and the poets of the files. False, having said why, when a
// file cannot be read.
bool Read_Sources(const Poem_Files &files, QList<Source_Poem> *poems, QList<Poet> *poets, const Command_Io &io,
                  Progress &progress)
{
    QList<Read_File> read = Read_Files(files);
    if (!Join_Poem_Files(files.m_Files, read, poems, io, progress))
        return false;
    if (!Join_Poet_Files(files.m_Poet_Files, read, files.m_Files.size(), poets, io)) {
        progress.Done();
        return false;
    }
    return true;
}

QString Nothing_Held(const QStringList &paths)
{
    return QStringLiteral("lylib: %1 hold%2 no poems; nothing was written.\n")
        .arg(paths.join(QStringLiteral(", ")), paths.size() == 1 ? QStringLiteral("s") : QString());
}

QString Nothing_Imported(const QString &lib_path, bool existed)
{
    return QStringLiteral("lylib: nothing was imported; %1 %2.\n")
        .arg(lib_path, existed ? QStringLiteral("is unchanged") : QStringLiteral("was not created"));
}

// A library is created only where nothing stands: never through a link.
// False, having said so, when the library is a link to nothing.
bool Not_A_Dangling_Link(const QString &lib_path, const QFileInfo &lib_info, const Command_Io &io)
{
    if (!lib_info.isSymLink() || lib_info.exists())
        return true;
    Say(io.m_Err,
        QStringLiteral("lylib: %1 is a symbolic link to %2, which does not exist; nothing was written.\n")
            .arg(lib_path, lib_info.symLinkTarget()));
    return false;
}

// The keys of the poems the library holds, read by the manager's own
// library editor, which stays ready to save; none when there is no library.
// False, having said why, when it cannot be read. --into names the library
// file itself, never the directory that holds one.
bool Read_Library_Keys(const QString &lib_path, Library_Editor &editor, QSet<Import_Key> *keys, const Command_Io &io,
                       Progress &progress)
{
    const QFileInfo lib_info(lib_path);
    if (!lib_info.exists())
        return true;
    Line_File probe;
    if (lib_info.isDir() ? !probe.Open(lib_path) : !editor.Open()) {
        progress.Done();
        Say_Unreadable(lib_info.isDir() ? probe.Problem() : editor.Open_Failure(), QStringLiteral("the library"), io);
        return false;
    }
    *keys = Poem_Keys(editor.Lib());
    editor.Close();
    return true;
}

Import_Summary Summary_Of(const Import_Plan &plan, const Poets_Merge &merged, bool any_poets)
{
    Import_Summary summary;
    summary.m_Poems_Before = plan.m_Poems_Before;
    summary.m_Poems_After = plan.m_Poems_After;
    summary.m_Tally = plan.m_Tally;
    summary.m_Any_Poets = any_poets;
    summary.m_Poet_Count = int(merged.m_Poets.size());
    summary.m_Poets = merged;
    summary.m_Poets.m_Poets.clear();
    return summary;
}

// What the import says it did, or with dry_run would do.
QString Said(const Import_Request &request, const Import_Plan &plan, bool any_poems, const Poets_Merge *merged,
             bool dry_run)
{
    const Poem_Files &files = request.m_Files;
    QString out = any_poems ? Changes(plan, request.m_Lib_Path, dry_run, files.m_Left_Out, request.m_Verbose)
                            : Tally_Lines(plan.m_Tally, files.m_Left_Out, request.m_Verbose);
    if (merged)
        out += Poets_Line(*merged, request.m_Lib_Path, dry_run);
    return out;
}

// Writes the new library by the manager's own save, under its save lock,
// when the plan adds poems. False, having said why, when it is not written.
bool Write_Library(Library_Editor &editor, const Import_Plan &plan, bool existed, const QString &lib_path,
                   const Command_Io &io, Progress &progress)
{
    if (plan.m_Poems_After == plan.m_Poems_Before)
        return true;
    progress.Step("writing the library", 0, 1);
    const Lib_Save_Result saved
        = editor.Replace_With(true, plan.m_New_Bytes, existed ? Lib_Was::Read : Lib_Was::Missing);
    if (saved.m_Outcome == Lib_Save_Outcome::Saved)
        return true;
    progress.Done();
    Say(io.m_Err, QStringLiteral("lylib: ") + Import_Save_Message(saved, lib_path) + u'\n');
    // Written, only not flushed to the disk: said, and the import goes on.
    return saved.m_Outcome == Lib_Save_Outcome::Saved_Not_Synced;
}

// Writes the poets file when the merge changed it. False, having said why,
// when it is not written.
bool Write_Poets(const QString &lib_path, const Poets_Merge &merged, const std::optional<QByteArray> &read,
                 const Command_Io &io, Progress &progress)
{
    if (!merged.Changed())
        return true;
    progress.Step("writing the poets", 0, 1);
    QString problem;
    if (Write_Poets_File(lib_path, read ? &*read : nullptr, Poets_Bytes(merged.m_Poets), &problem))
        return true;
    progress.Done();
    Say(io.m_Err, QStringLiteral("lylib: %1; %2 is unchanged.\n").arg(problem, Poets_Path(lib_path)));
    return false;
}

} // namespace

Exit_Status Import_Files(const Import_Request &request, const Command_Io &io, Progress &progress,
                         Import_Summary *summary)
{
    const Poem_Files &files = request.m_Files;
    QList<Source_Poem> poems;
    QList<Poet> poets;
    if (!Read_Sources(files, &poems, &poets, io, progress))
        return Exit_Status::Unreadable;
    const bool any_poets = !files.m_Poet_Files.isEmpty();
    if (poems.isEmpty() && !any_poets) {
        progress.Done();
        Say(io.m_Err, Nothing_Held(files.m_Files));
        return Exit_Status::Done;
    }
    const QString &lib_path = request.m_Lib_Path;
    const QFileInfo lib_info(lib_path);
    if (!Not_A_Dangling_Link(lib_path, lib_info, io))
        return Exit_Status::Unwritable;
    const bool existed = lib_info.exists();
    Library_Editor editor(lib_path);
    QSet<Import_Key> in_library;
    if (!Read_Library_Keys(lib_path, editor, &in_library, io, progress))
        return Exit_Status::Unreadable;
    const Import_Plan plan
        = Plan_Import(editor.Indexed(), editor.Index(), in_library, poems, request.m_Options, &progress);
    if (!plan.m_Refusals.isEmpty()) {
        progress.Done();
        Say(io.m_Err, plan.m_Refusals.join(u'\n') + u'\n' + Nothing_Imported(lib_path, existed));
        return Exit_Status::Refused;
    }
    // The poets file is read before anything is written: a damaged one
    // stops the import whole.
    Poets_Merge merged;
    std::optional<QByteArray> poets_read;
    if (any_poets && !Merge_Into_Poets_File(lib_path, poets, &merged, &poets_read, io)) {
        progress.Done();
        Say(io.m_Err, Nothing_Imported(lib_path, existed));
        return Exit_Status::Unreadable;
    }
    *summary = Summary_Of(plan, merged, any_poets);
    const Poets_Merge *said_poets = any_poets ? &merged : nullptr;
    // Nothing to add leaves the library as it is, not even rewritten.
    if (request.m_Dry_Run || (plan.m_Poems_After == plan.m_Poems_Before && !merged.Changed())) {
        progress.Done();
        Say(io.m_Out, Said(request, plan, !poems.isEmpty(), said_poets, request.m_Dry_Run));
        return Exit_Status::Done;
    }
    if (!Write_Library(editor, plan, existed, lib_path, io, progress)
        || !Write_Poets(lib_path, merged, poets_read, io, progress))
        return Exit_Status::Unwritable;
    progress.Done();
    Say(io.m_Out, Said(request, plan, !poems.isEmpty(), said_poets, false));
    return Exit_Status::Done;
}
