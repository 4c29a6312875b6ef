#include "anthology.h"

#include "lib_reader.h"
#include "progress.h"

bool Read_Anthology(const QString &path, QList<Anthology_Poem> *poems, Open_Problem *problem, Progress *progress)
{
    Ly_Library lib;
    if (!lib.m_Index.m_Lib_File.Open(path)) {
        *problem = lib.m_Index.m_Lib_File.Problem();
        return false;
    }
    lib.Scan_Lib();
    poems->clear();
    poems->reserve(lib.m_Index.m_Poem_Count);
    for (int i = 0; i < lib.m_Index.m_Poem_Count; ++i) {
        lib.Read_Poem(i);
        const Poem_Record &r = lib.m_Record;
        const bool empty_note = r.m_Note_Lines.size() == 1 && r.m_Note_Lines.front().isEmpty();
        poems->append(Anthology_Poem{r.m_Cat, r.m_Title, r.m_Author, r.m_Body_Lines,
                                     empty_note ? QStringList() : r.m_Note_Lines});
        if (progress)
            progress->Step("reading poem", i + 1, lib.m_Index.m_Poem_Count);
    }
    lib.Close_Lib();
    return true;
}
