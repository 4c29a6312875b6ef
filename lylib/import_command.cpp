#include "command_input.h"
#include "commands.h"
#include "file_ops.h"
#include "file_writing.h"
#include "import_plan.h"
#include "import_source.h"
#include "lib_lock.h"
#include "lib_reader.h"
#include "locked_save.h"
#include "progress.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <QIODevice>

namespace {

QString Changes(const Import_Plan &plan, const QString &lib_path, bool dry_run)
{
    const int added = plan.Poems_After - plan.Poems_Before;
    QString out = QStringLiteral("%1 %2 poem%3 to %4 (%5 poems before, %6 after)\n")
                      .arg(dry_run ? QStringLiteral("would add") : QStringLiteral("added"), QString::number(added),
                           added == 1 ? QString() : QStringLiteral("s"), lib_path, QString::number(plan.Poems_Before),
                           QString::number(plan.Poems_After));
    if (!dry_run)
        return out;
    for (const Import_Group &group : plan.Groups) {
        out += group.New_Cat ? QStringLiteral("  new category \"%1\", at the top of the library:\n").arg(group.Cat)
                             : QStringLiteral("  at the start of the category \"%1\":\n").arg(group.Cat);
        for (const QString &poem : group.Poems)
            out += QStringLiteral("    ") + poem + u'\n';
    }
    return out;
}

QString Save_Failure(const Lib_Save_Result &result, const QString &lib_path)
{
    const QString reason = Write_Failure(result.Error);
    switch (result.Outcome) {
    case Lib_Save_Outcome::Saved: return QString();
    case Lib_Save_Outcome::Saved_Not_Synced:
        return QStringLiteral("%1 has been replaced, but flushing its directory to disk failed.").arg(lib_path);
    case Lib_Save_Outcome::Changed:
        return QStringLiteral("%1 changed while the import ran (another program saved it?); nothing was written. "
                              "Run the import again.")
            .arg(lib_path);
    case Lib_Save_Outcome::Read_Only: return QStringLiteral("%1 is read-only; nothing was written.").arg(lib_path);
    case Lib_Save_Outcome::Busy:
        return QStringLiteral("a library manager is saving %1; nothing was written. Run the import again.")
            .arg(lib_path);
    case Lib_Save_Outcome::Lock_Failed:
        return QStringLiteral("cannot lock %1 (%2); nothing was written.").arg(result.Path, reason);
    case Lib_Save_Outcome::Not_Regular:
        return QStringLiteral("%1 is not a regular file; nothing was written.").arg(result.Path);
    case Lib_Save_Outcome::Create_Failed:
        return QStringLiteral("cannot create the temporary file %1 (%2); %3 is unchanged.")
            .arg(result.Path, reason, lib_path);
    case Lib_Save_Outcome::Write_Failed:
        return QStringLiteral("writing the temporary file %1 failed (%2); %3 is unchanged.")
            .arg(result.Path, reason, lib_path);
    case Lib_Save_Outcome::Flush_Failed:
        return QStringLiteral("the temporary file %1 could not be put on the disk (%2); %3 is unchanged.")
            .arg(result.Path, reason, lib_path);
    case Lib_Save_Outcome::Unencodable:
    case Lib_Save_Outcome::Rename_Failed: break;
    }
    return QStringLiteral("the new library could not replace %1; it is unchanged.").arg(lib_path);
}

} // namespace

Exit_Status Run_Import(const QStringList &arguments, const Command_Io &io)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Adds the poems of a UTF-8 JSON file to the library in one rewrite, as the manager saves new poems:\n"
        "each at the start of its category, a new category at the top of the library, in the order of the\n"
        "source. All or nothing: when any poem cannot be added, nothing is written and every reason is\n"
        "listed. A library that does not exist is created. Exit status 0 when added, 1 when refused,\n"
        "2 when a file cannot be read, 3 when the library cannot be written."));
    const QCommandLineOption into(QStringLiteral("into"), QStringLiteral("The library; the programs' own without it."),
                                  QStringLiteral("FILE"));
    const QCommandLineOption category(QStringLiteral("category"),
                                      QStringLiteral("Put every poem into the category NAME."), QStringLiteral("NAME"));
    const QCommandLineOption dry_run(QStringLiteral("dry-run"),
                                     QStringLiteral("Show what would be added; write nothing."));
    parser.addOptions({into, category, dry_run});
    parser.addPositionalArgument(QStringLiteral("SOURCE"),
                                 QStringLiteral("The poems, as UTF-8 JSON ('-': standard input)."));
    Exit_Status status;
    if (!Parse_Command(parser, arguments,
                       QStringLiteral("lylib import SOURCE [--into FILE] [--category NAME] [--dry-run]"), io, &status))
        return status;
    if (parser.positionalArguments().size() != 1) {
        Say(io.Err, QStringLiteral("lylib: import takes one SOURCE\nTry 'lylib import --help'.\n"));
        return Exit_Status::Unreadable;
    }

    Progress progress(io.Show_Progress);
    const QString source_path = parser.positionalArguments().front();
    QByteArray json;
    if (!Read_Source(source_path, &json, io))
        return Exit_Status::Unreadable;
    QList<Source_Poem> poems;
    QString error;
    if (!Read_Import_Source(json, &poems, &error)) {
        Say(io.Err, QStringLiteral("lylib: %1: %2\n").arg(source_path, error));
        return Exit_Status::Unreadable;
    }

    if (poems.isEmpty()) {
        Say(io.Err, QStringLiteral("lylib: %1 holds no poems; nothing was written.\n").arg(source_path));
        return Exit_Status::Done;
    }

    const QString lib_path = parser.isSet(into) ? parser.value(into) : Default_Lib_Path(io);
    const QFileInfo lib_info(lib_path);
    // A library is created only where nothing stands: never through a link.
    if (lib_info.isSymLink() && !lib_info.exists()) {
        Say(io.Err,
            QStringLiteral("lylib: %1 is a symbolic link to %2, which does not exist; nothing was written.\n")
                .arg(lib_path, lib_info.symLinkTarget()));
        return Exit_Status::Unwritable;
    }
    const bool existed = lib_info.exists();
    // Indexed as the manager indexes it: the bytes and their scan from one read.
    Ly_Library lib;
    QByteArray indexed;
    if (existed) {
        if (!lib.Index.Lib_File.Open(lib_path)) {
            Say_Unreadable(lib.Index.Lib_File.Problem(), QStringLiteral("the library"), io);
            return Exit_Status::Unreadable;
        }
        indexed = lib.Index.Lib_File.Read_All();
        lib.Scan_Lib();
        lib.Close_Lib();
    }

    const Import_Plan plan = Plan_Import(indexed, lib.Index, poems, parser.value(category), &progress);
    if (!plan.Refusals.isEmpty()) {
        progress.Done();
        QString out;
        for (const QString &reason : plan.Refusals)
            out += source_path + QStringLiteral(": ") + reason + u'\n';
        out += QStringLiteral("lylib: nothing was imported; %1 %2.\n")
                   .arg(lib_path, existed ? QStringLiteral("is unchanged") : QStringLiteral("was not created"));
        Say(io.Err, out);
        return Exit_Status::Refused;
    }
    if (parser.isSet(dry_run)) {
        progress.Done();
        Say(io.Out, Changes(plan, lib_path, true));
        return Exit_Status::Done;
    }
    progress.Step("writing the library", 0, 1);
    // The manager's own save, under its save lock.
    Posix_File_Ops ops;
    Lib_Lock lock;
    const Lib_Save_Result saved
        = Save_Lib(ops, lock, lib_path, indexed, true, plan.New_Bytes, existed ? Lib_Was::Read : Lib_Was::Missing);
    progress.Done();
    if (saved.Outcome != Lib_Save_Outcome::Saved) {
        Say(io.Err, QStringLiteral("lylib: ") + Save_Failure(saved, lib_path) + u'\n');
        if (saved.Outcome != Lib_Save_Outcome::Saved_Not_Synced)
            return Exit_Status::Unwritable;
    }
    Say(io.Out, Changes(plan, lib_path, false));
    return Exit_Status::Done;
}
