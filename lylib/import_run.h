#pragma once

#include "command_io.h"
#include "data_set_files.h"
#include "import_plan.h"
#include "poets_import.h"

#include <QString>

class Progress;

// One import of poem files and lists of poets into one library.
struct Import_Request
{
    Poem_Files m_Files;
    QString m_Lib_Path;
    Import_Options m_Options;
    bool m_Dry_Run = false;
    bool m_Verbose = false;
};

// What an import did, for the one line each library gets on the shelf.
struct Import_Summary
{
    int m_Poems_Before = 0;
    int m_Poems_After = 0;
    Import_Tally m_Tally;
    int m_Poet_Count = 0; // in the poets file afterwards
    Poets_Merge m_Poets; // its counts; the poets themselves are not kept
    bool m_Any_Poets = false; // lists of poets were read
};

// Reads the files, plans the import and writes the library and its poets
// file, all or nothing: a refusal, an unreadable file or a damaged poets
// file leaves both as they were. The summary goes to io's output, the
// reasons to its error output.
Exit_Status Import_Files(const Import_Request &request, const Command_Io &io, Progress &progress,
                         Import_Summary *summary);
