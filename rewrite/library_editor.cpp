#include "library_editor.h"

#include "change_tracking.h"
#include "field_checks.h"
#include "lib_rewrite.h"
#include "poem_lookup.h"

Library_Editor::Library_Editor(const QString &lib_place) : Lib_Place(lib_place)
{}

bool Library_Editor::Open()
{
    if (!Library.Open_Lib(Lib_Place))
        return false;
    // Read whole first: the scan then indexes exactly these bytes.
    Indexed_Bytes = Library.Index.Lib_File.Read_All();
    Library.Scan_Lib();
    return true;
}

void Library_Editor::Close()
{
    Library.Close_Lib();
}

Others_Present Library_Editor::Join()
{
    return Lock.Join(*Ops, Lib_Path());
}

void Library_Editor::Leave()
{
    Lock.Leave();
}

QString Library_Editor::Lib_Path() const
{
    return Lib_Path_At(Lib_Place);
}

void Library_Editor::Collect_Edits(const Poem_Fields &typed)
{
    ::Collect_Edits(State, typed, Library.Index);
}

// The library is composed once: the checks look at the same bytes that
// are written.
Edit_Save Library_Editor::Save_Edit()
{
    Edit_Save save;
    save.Saved = State.Edit_Record;
    Place_Edit(State, Library.Index);
    QByteArray composed;
    const bool encodable = Compose_Lib(Indexed_Bytes, State.Plan, &composed);
    save.Refusal = Field_Refusal(State, Library.Index, Indexed_Bytes, composed);
    if (save.Refusal.isEmpty())
        save.Result = Replace_With(encodable, composed);
    return save;
}

QString Library_Editor::Delete_Refusal() const
{
    if (!Record_Hides_Entries(Library.Index, State.Cur_Index, Indexed_Bytes))
        return QString();
    return QStringLiteral("库文件里这首诗的记录中夹着别的格律或诗的标题行，删除会把它们一起删掉，不能删除！");
}

Lib_Save_Result Library_Editor::Delete_Poem()
{
    Place_Delete(State, Library.Index);
    QByteArray composed;
    const bool encodable = Compose_Lib(Indexed_Bytes, State.Plan, &composed);
    return Replace_With(encodable, composed);
}

Lib_Save_Result Library_Editor::Replace_With(bool encodable, QByteArrayView composed, Lib_Was was)
{
    return Save_Lib(*Ops, Lock, Lib_Path(), Indexed_Bytes, encodable, composed, was);
}

bool Library_Editor::Reopen_Keeping(const Poem_Fields &typed, Poem_Found_Again *found)
{
    const Poem_Fields shown = State.Shown;
    const bool was_new = State.Cur_Index > Library.Index.Last_Poem;
    found->Edits_Kept = !Same_Fields(typed, shown);
    if (!Open())
        return false;
    found->Poem = Find_Poem_Again(Library, shown, was_new);
    if (found->Poem <= Library.Index.Last_Poem) {
        State.Cur_Index = found->Poem;
    } else if (found->Edits_Kept) {
        // Gone, or never saved: what was typed becomes a new poem.
        State.Cur_Index = found->Poem;
        Library.Index.Mark_New_Poem(found->Poem);
    }
    return true;
}
