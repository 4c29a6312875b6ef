#include "anthology.h"

#include "lib_reader.h"
#include "progress.h"

bool Read_Anthology(const QString &path, QList<Anthology_Poem> *poems, Open_Problem *problem, Progress *progress)
{
    Ly_Library lib;
    if (!lib.Index.Lib_File.Open(path)) {
        *problem = lib.Index.Lib_File.Problem();
        return false;
    }
    lib.Scan_Lib();
    poems->clear();
    poems->reserve(lib.Index.Last_Poem + 1);
    for (int i = 0; i <= lib.Index.Last_Poem; ++i) {
        lib.Record = Poem_Record();
        lib.Read_Poem(i, Poem_Form::Manager);
        const Poem_Record &r = lib.Record;
        const bool empty_note = r.Note_Lines.size() == 1 && r.Note_Lines.front().isEmpty();
        poems->append(
            Anthology_Poem{r.Cat, r.Title, r.Author, r.Body_Lines, empty_note ? QStringList() : r.Note_Lines});
        if (progress)
            progress->Step("reading poem", i + 1, lib.Index.Last_Poem + 1);
    }
    lib.Close_Lib();
    return true;
}
