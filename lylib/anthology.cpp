/*
 * Opens the library file, hands it to an Ly_Library to scan, then copies each indexed poem into a
 * plain list.
 */
#include "anthology.h"

#include "lib_reader.h"
#include "progress.h"

bool Read_Anthology(const QString &path, QList<Anthology_Poem> *poems, Open_Problem *problem, Progress *progress)
{
    // The file itself: a directory is no library here.
    Lib_Index opened;
    if (!opened.m_Lib_File.Open(path)) {
        *problem = opened.m_Lib_File.Problem();
        return false;
    }
    Ly_Library lib;
    lib.Take_Index(std::move(opened));
    lib.Scan_Lib();
    // Cleared only once the file is open, so a failed open leaves the caller's list alone.
    poems->clear();
    poems->reserve(lib.Index().Poem_Count());
    for (int i = 0; i < lib.Index().Poem_Count(); ++i) {
        // A record that cannot be read still gives an entry, with empty fields, so positions match
        // the index.
        const Poem_Record r = lib.Read_Poem(i).value_or(Poem_Record());
        const bool empty_note = r.m_Note_Lines.size() == 1 && r.m_Note_Lines.front().isEmpty();
        poems->append(Anthology_Poem{r.m_Cat, r.m_Title, r.m_Author, r.m_Body_Lines,
                                     empty_note ? QStringList() : r.m_Note_Lines});
        if (progress)
            progress->Step("reading poem", i + 1, lib.Index().Poem_Count());
    }
    return true;
}
