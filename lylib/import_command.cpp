/*
 * Reads the command line of an import, checks it and turns it into one Import_Request for
 * Import_Files, which does the work and gives the exit status. Run_Import goes in a fixed order:
 * Describe registers the options, Parse_Command reads them, Wrong_Use looks for bad combinations,
 * Find_Poem_Files resolves the sources, and Request_Of gathers the result. A single
 * Import_Command_Line serves all these steps. A mistake in the options or the sources ends the run
 * before the library is looked for.
 */
#include "commands.h"
#include "data_set_files.h"
#include "import_run.h"
#include "progress.h"
#include "verse_form.h"
#include "verse_marks.h"

#include <QCommandLineParser>

namespace {

const QString Import_Description = QStringLiteral(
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
    "wrong, 3 when the library cannot be written.");

// Parse_Command puts "Usage: " in front of this for the first line of the help.
const QString Import_Usage = QStringLiteral("lylib import SOURCE... [--into FILE] [--category NAME | --by-form] "
                                            "[--stand-in] [--dry-run] [--verbose]");

// The options of lylib import.
struct Import_Command_Line
{
    // The same objects are registered with the parser and later used to ask it for values, so each
    // option's name is spelled in one place.
    const QCommandLineOption m_Into{
        QStringLiteral("into"), QStringLiteral("The library; the programs' own without it."), QStringLiteral("FILE")};
    const QCommandLineOption m_Category{QStringLiteral("category"),
                                        QStringLiteral("Put every poem that has no category of its own into NAME."),
                                        QStringLiteral("NAME")};
    // Both places are filled by one call of arg(), so a percent sign in the first text would not
    // be taken for a place of the second.
    const QCommandLineOption m_By_Form{
        QStringLiteral("by-form"),
        QStringLiteral("Put every poem that has no category of its own into its form's: %1. A verse line is a "
                       "piece between the marks %2 or the line ends; an editor's note in brackets "
                       "（…） 〖…〗 is not counted. Not with --category.")
            .arg(Forms_Help(), Verse_Mark_Text())};
    const QCommandLineOption m_Stand_In{
        QStringLiteral("stand-in"),
        QStringLiteral("Store a character that GBK lacks (or whose GBK form other programs refuse) as 〓 and add a "
                       "line \"〓：原字 U+XXXX\" naming it to the poem's note, one for each, in the order they "
                       "stand; a format character that GBK lacks, which shows nothing (U+200B, U+FEFF, the bidi "
                       "controls), is left out instead, and a control character is refused. Without it, such "
                       "poems are refused.")};
    const QCommandLineOption m_Dry_Run{QStringLiteral("dry-run"),
                                       QStringLiteral("Show what would be added; write nothing.")};
    const QCommandLineOption m_Verbose{QStringLiteral("verbose"),
                                       QStringLiteral("Name each poem skipped or changed, and what was changed.")};
};

// Must run before Parse_Command: the parser reports an option it has not been given as unknown.
void Describe(QCommandLineParser &parser, const Import_Command_Line &line)
{
    parser.setApplicationDescription(Import_Description);
    // A new member of Import_Command_Line has to be listed here too, or the parser will not accept
    // it.
    parser.addOptions({line.m_Into, line.m_Category, line.m_By_Form, line.m_Stand_In, line.m_Dry_Run, line.m_Verbose});
    parser.addPositionalArgument(
        QStringLiteral("SOURCE"),
        QStringLiteral("The poems and poets: UTF-8 JSON files, or directories of the data set's collections ('-': "
                       "standard input)."),
        QStringLiteral("SOURCE..."));
}

// What is wrong with the command line's use of the options, or an empty text.
QString Wrong_Use(const QCommandLineParser &parser, const Import_Command_Line &line)
{
    // Each text completes "lylib: import ...", as in "lylib: import takes at least one SOURCE".
    // Only the first mistake found is told.
    if (parser.positionalArguments().isEmpty())
        return QStringLiteral("takes at least one SOURCE");
    // Prepare_Poem looks at the form first when both are set, so the NAME would be ignored without
    // a word.
    if (parser.isSet(line.m_By_Form) && parser.isSet(line.m_Category))
        return QStringLiteral("takes --category NAME or --by-form, not both");
    // An empty NAME means no category to Prepare_Poem, so the option would be given and yet have
    // no effect.
    if (parser.isSet(line.m_Category) && parser.value(line.m_Category).isEmpty())
        return QStringLiteral("--category takes a NAME that is not empty");
    return QString();
}

// Expects a command line that Wrong_Use found nothing against, and files without a problem; it
// checks neither again.
Import_Request Request_Of(const QCommandLineParser &parser, const Import_Command_Line &line, const Poem_Files &files,
                          const Command_Io &io)
{
    Import_Request request;
    request.m_Files = files;
    // Default_Lib_Path is called only without --into, as it may make the user's copy and print a
    // warning.
    request.m_Lib_Path = parser.isSet(line.m_Into) ? parser.value(line.m_Into) : Default_Lib_Path(io);
    // Empty when --category is not given, which leaves a poem without a category of its own to
    // --by-form or to refusal.
    request.m_Options.m_Category = parser.value(line.m_Category);
    request.m_Options.m_By_Form = parser.isSet(line.m_By_Form);
    request.m_Options.m_Stand_In = parser.isSet(line.m_Stand_In);
    request.m_Dry_Run = parser.isSet(line.m_Dry_Run);
    request.m_Verbose = parser.isSet(line.m_Verbose);
    return request;
}

} // namespace

Exit_Status Run_Import(const QStringList &arguments, const Command_Io &io)
{
    QCommandLineParser parser;
    const Import_Command_Line line;
    Describe(parser, line);
    Exit_Status status;
    if (!Parse_Command(parser, arguments, Import_Usage, io, &status))
        return status;
    // The text is kept for the message and tested in the same statement; an empty one lets the run
    // go on.
    if (const QString wrong = Wrong_Use(parser, line); !wrong.isEmpty()) {
        Say(io.m_Err, QStringLiteral("lylib: import %1\nTry 'lylib import --help'.\n").arg(wrong));
        return Exit_Status::Unreadable;
    }
    // Directories are replaced by their files here and the whole list is sorted by number:
    // poet.tang.2000.json comes before poet.tang.10000.json, because four digits are fewer than
    // five, though as plain text "1" sorts before "2".
    const Poem_Files files = Find_Poem_Files(parser.positionalArguments());
    // Must be tested before the lists are used, since they can be filled even when there is a
    // problem: "-" beside another source still leaves both in m_Files.
    if (!files.m_Problem.isEmpty()) {
        Say(io.m_Err, QStringLiteral("lylib: %1\n").arg(files.m_Problem));
        return Exit_Status::Unreadable;
    }
    Progress progress(io.m_Show_Progress);
    Import_Summary summary;
    // Request_Of runs only now, so a mistyped source never causes the user's copy of the library
    // to be made. The summary is filled for this call only; the caller gets the status alone.
    return Import_Files(Request_Of(parser, line, files, io), io, progress, &summary);
}
