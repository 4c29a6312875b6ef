/*
 * Holds one library open for browsing and editing, and writes each edit or deletion back as a
 * whole new file. The index, the bytes it was made from and the current poem in m_State have to
 * agree, since new files are composed from those bytes at the positions the index gives. A save
 * places the change, composes the new bytes, replaces the file and then takes the written bytes as
 * the indexed ones. Open, or Open_For followed by Take_Index, comes before any of this.
 */
#include "library_editor.h"

#include "change_tracking.h"
#include "field_checks.h"
#include "index_patch.h"
#include "lib_rewrite.h"
#include "poem_lookup.h"

#include <algorithm>

namespace {

// Passes on what the scan found, so that a library with CR LF throughout is copied without a
// search for other line ends.
Old_Line_Ends Line_Ends_Of(const Lib_Index &index)
{
    return index.m_Cr_Lf_Only ? Old_Line_Ends::Cr_Lf_Only : Old_Line_Ends::Any;
}

} // namespace

Library_Editor::Library_Editor(const QString &lib_place) : m_Lib_Place(lib_place)
{}

bool Library_Editor::Open()
{
    if (!m_Library.Open_Lib(m_Lib_Place))
        return false;
    // Read whole first: the scan then indexes exactly these bytes.
    m_Indexed_Bytes = m_Library.Bytes();
    m_Library.Scan_Lib();
    return true;
}

bool Library_Editor::Open_For(Ly_Library *indexing)
{
    if (!m_Library.Open_Lib(m_Lib_Place))
        return false;
    // The index moves out to the other library and comes back through Take_Index, which also sets
    // m_Indexed_Bytes; until then those bytes are not the ones of the file just opened.
    indexing->Take_Index(m_Library.Give_Index());
    return true;
}

void Library_Editor::Take_Index(Lib_Index &&index)
{
    m_Library.Take_Index(std::move(index));
    m_Indexed_Bytes = m_Library.Bytes();
}

void Library_Editor::Close()
{
    m_Library.Close_Lib();
}

Others_Present Library_Editor::Join()
{
    return m_Lock.Join(*m_Ops, Lib_Path());
}

void Library_Editor::Leave()
{
    m_Lock.Leave();
}

void Library_Editor::Move_To(const QString &lib_place)
{
    Close();
    // The lock belongs to the old place, so it is let go before m_Lib_Place changes; the new place
    // needs its own Open and Join.
    Leave();
    m_Lib_Place = lib_place;
    m_State = Manager_State();
    m_Indexed_Bytes.clear();
}

QString Library_Editor::Lib_Path() const
{
    return Lib_Path_At(m_Lib_Place);
}

void Library_Editor::Collect_Edits(const Poem_Fields &typed)
{
    ::Collect_Edits(m_State, typed, m_Library.Index());
}

// The library is composed once: the checks look at the same bytes that
// are written.
Edit_Save Library_Editor::Save_Edit()
{
    Edit_Save save;
    save.m_Saved = m_State.m_Edit_Record;
    Place_Edit(m_State, m_Library.Index());
    QByteArray composed;
    Lib_Change change;
    // A character outside GBK makes this false and leaves composed undefined. The flag therefore
    // travels with the bytes to Replace_With.
    const bool encodable
        = Compose_Lib(m_Indexed_Bytes, m_State.m_Plan, &composed, &change, Line_Ends_Of(m_Library.Index()));
    save.m_Refusal = Field_Refusal(m_State, m_Library.Index(), m_Indexed_Bytes, composed);
    // With a refusal nothing is written, and the index and its bytes stay as they were.
    if (save.m_Refusal.isEmpty()) {
        save.m_Result = Replace_With(encodable, composed);
        Take_Written(save.m_Result, composed, change);
    }
    return save;
}

QString Library_Editor::Delete_Refusal() const
{
    // Without a current poem there is nothing to refuse, and the answer is empty as for a poem
    // that may be deleted.
    if (!m_State.m_Cur_Index || !Record_Hides_Entries(m_Library.Index(), *m_State.m_Cur_Index, m_Indexed_Bytes))
        return QString();
    return QStringLiteral("库文件里这首诗的记录中夹着别的格律或诗的标题行，删除会把它们一起删掉，不能删除！");
}

Lib_Save_Result Library_Editor::Delete_Poem()
{
    Place_Delete(m_State, m_Library.Index());
    QByteArray composed;
    Lib_Change change;
    const bool encodable
        = Compose_Lib(m_Indexed_Bytes, m_State.m_Plan, &composed, &change, Line_Ends_Of(m_Library.Index()));
    const Lib_Save_Result result = Replace_With(encodable, composed);
    Take_Written(result, composed, change);
    return result;
}

// The file holds the composed bytes now: they become the ones indexed, and
// the index follows the change instead of reading the file again.
void Library_Editor::Take_Written(const Lib_Save_Result &result, const QByteArray &composed, const Lib_Change &change)
{
    // Saved_Not_Synced counts as written too: the index has to follow the new bytes. After any
    // other outcome the old bytes and index stay in use.
    if (result.m_Outcome != Lib_Save_Outcome::Saved && result.m_Outcome != Lib_Save_Outcome::Saved_Not_Synced)
        return;
    m_Indexed_Bytes = composed;
    // The index is taken out to be changed and goes back even when the patch fails, because the
    // path for the full scan below is read from it.
    Lib_Index index = m_Library.Give_Index();
    const bool patched = Patch_Index(index, composed, change);
    m_Library.Take_Index(std::move(index));
    if (!patched) {
        // The scan runs over the composed bytes in memory, so it indexes the same bytes that
        // m_Indexed_Bytes holds.
        m_Library.Hold_Lib(m_Library.Index().m_Lib_File.Path(), composed);
        m_Library.Scan_Lib();
    }
}

Lib_Save_Result Library_Editor::Replace_With(bool encodable, QByteArrayView composed, Lib_Was was)
{
    return Save_Lib(*m_Ops, m_Lock, Lib_Path(), m_Indexed_Bytes, encodable, composed, was);
}

void Library_Editor::Start_New_Poem()
{
    m_State.m_Cur_Index.reset();
}

std::optional<int> Library_Editor::Go_To(int i)
{
    const int count = m_Library.Index().Poem_Count();
    if (count == 0)
        m_State.m_Cur_Index.reset();
    else
        m_State.m_Cur_Index = std::clamp(i, 0, count - 1);
    return m_State.m_Cur_Index;
}

std::optional<int> Library_Editor::Keep_In_Library()
{
    // Brings the current index back into range when the library has become shorter. With no
    // current poem the count is passed, which Go_To clamps to the last poem.
    return Go_To(m_State.m_Cur_Index.value_or(m_Library.Index().Poem_Count()));
}

std::optional<int> Library_Editor::Next()
{
    const std::optional<int> cur = m_State.m_Cur_Index;
    // Without a current poem there is no next one. At the last poem the index stays where it is.
    if (!cur || *cur + 1 >= m_Library.Index().Poem_Count())
        return std::nullopt;
    m_State.m_Cur_Index = *cur + 1;
    return m_State.m_Cur_Index;
}

std::optional<int> Library_Editor::Previous()
{
    // A new poem counts as standing after the last one: with 5 poems, going back from it gives 4.
    // In an empty library this is -1, so there is none.
    const int before = m_State.m_Cur_Index.value_or(m_Library.Index().Poem_Count()) - 1;
    if (before < 0)
        return std::nullopt;
    m_State.m_Cur_Index = before;
    return m_State.m_Cur_Index;
}

Poem_Fields Library_Editor::Current_Fields() const
{
    const std::optional<int> cur = m_State.m_Cur_Index;
    const std::optional<Poem_Record> r = cur ? m_Library.Read_Poem(*cur) : std::nullopt;
    if (!r)
        return Poem_Fields();
    return Poem_Fields{r->m_Cat, r->m_Title, r->m_Author, r->m_Body, r->m_Note};
}

bool Library_Editor::Reopen_Keeping(const Poem_Fields &typed, Poem_Found_Again *found)
{
    // What was shown and where it stood are noted before the library is opened again, as the
    // search in the new index needs both.
    const Poem_Fields shown = m_State.m_Shown;
    const std::optional<int> was = m_State.m_Cur_Index;
    // Set before opening, so the caller learns of unsaved typing even when that fails.
    found->m_Edits_Kept = !Same_Fields(typed, shown);
    if (!Open())
        return false;
    found->m_Poem = Find_Poem_Again(m_Library.Index(), shown, was);
    if (found->m_Poem) {
        m_State.m_Cur_Index = found->m_Poem;
    } else if (found->m_Edits_Kept) {
        // Gone, or never saved: what was typed becomes a new poem.
        Start_New_Poem();
    }
    return true;
}
