#pragma once

#include "edit_state.h"
#include "file_ops.h"
#include "lib_lock.h"
#include "lib_reader.h"
#include "lib_rewrite.h"
#include "locked_save.h"
#include "poem_fields.h"

#include <QByteArray>
#include <QString>

#include <chrono>
#include <optional>

// How a save of the edited poem ended: refused before anything was written
// (Refusal says why), or written or not as Result says.
struct Edit_Save
{
    QString m_Refusal;
    Lib_Save_Result m_Result;
    // The poem as it was saved.
    Poem_Fields m_Saved;
};

// Where the poem of the fields went in the library read anew after another
// program changed it.
struct Poem_Found_Again
{
    // Its index, or nothing when it is a new poem now.
    std::optional<int> m_Poem;
    // True when the fields held edits that are to be put back.
    bool m_Edits_Kept = false;
};

// The manager's library without a window: its bytes as they were read and
// indexed, the edit state, the lock shared with the other managers, the
// file operations, the save and the delete, and the reading anew that
// keeps what was typed. The manager's window asks it and shows its
// answers; lylib's import saves through it too.
class Library_Editor
{
public:
    explicit Library_Editor(const QString &lib_place);

    // Opens and indexes the library. False when it cannot be opened:
    // Open_Failure() says why.
    bool Open();
    const Open_Problem &Open_Failure() const { return m_Library.Problem(); }
    // The same in two halves, for indexing elsewhere (on another thread):
    // Open_For opens the file and hands it to indexing, not yet indexed;
    // Take_Index takes the index made of it.
    bool Open_For(Ly_Library *indexing);
    void Take_Index(Lib_Index &&index);
    void Close();
    // Joins the other managers of this library: whether one is there.
    Others_Present Join();
    void Leave();
    // Closes the library, leaves its managers and makes the library at
    // lib_place this editor's, with nothing edited: Open() and Join() then
    // take it up.
    void Move_To(const QString &lib_place);

    // The library as read, for what reads its records or searches it.
    const Ly_Library &Lib() const { return m_Library; }
    const Lib_Index &Index() const { return m_Library.Index(); }
    // The library's bytes as they were indexed.
    const QByteArray &Indexed() const { return m_Indexed_Bytes; }
    // The edit state, for looking at only: the editor alone changes it.
    const Manager_State &Edit() const { return m_State; }

    // The cursor: the poem in the fields, nothing while a new poem is
    // entered.
    std::optional<int> Current() const { return m_State.m_Cur_Index; }
    // Makes poem i current, or the library's poem nearest it; in an empty
    // library a new poem. What is current then.
    std::optional<int> Go_To(int i);
    // Brings the cursor back into the library after it changed: the poem
    // nearest it, the last one for a new poem.
    std::optional<int> Keep_In_Library();
    // The poem after or before the current one, made current; nothing, and
    // the cursor stays, when there is none. Before a new poem comes the
    // last one, after it none.
    std::optional<int> Next();
    std::optional<int> Previous();
    // The current poem's fields as the library holds them; empty ones for a
    // new poem.
    Poem_Fields Current_Fields() const;
    // What the fields were filled with: Collect_Edits compares with it.
    void Set_Shown(const Poem_Fields &shown) { m_State.m_Shown = shown; }
    // The library file itself, for a library given as its directory.
    QString Lib_Path() const;

    // Makes the poem after the last current: a poem being entered, which a
    // rewrite leaves nothing out for.
    void Start_New_Poem();
    // Reads the typed fields into the edit state and says what changed.
    void Collect_Edits(const Poem_Fields &typed);
    // Places the edited poem, composes the library once, checks the fields
    // against those same bytes and saves them. Once saved, the bytes written
    // are the ones indexed, and the index is theirs.
    Edit_Save Save_Edit();
    // Leaves the current poem out of the library. A record that hides other
    // records' lines is refused with the reason.
    QString Delete_Refusal() const;
    // Once deleted, as after a save.
    Lib_Save_Result Delete_Poem();
    // Puts composed, made from the indexed bytes, in the library's place,
    // under the save lock. The index is that of the old bytes until Open().
    Lib_Save_Result Replace_With(bool encodable, QByteArrayView composed, Lib_Was was = Lib_Was::Read);

    // After a save found the library changed: reads it anew and makes the
    // poem the fields showed current again, or a new poem when it is gone
    // and typed holds edits; with nothing typed the place stays. False when
    // the library cannot be opened any more.
    bool Reopen_Keeping(const Poem_Fields &typed, Poem_Found_Again *found);

    // The file operations of the rewrite; the real ones unless a test
    // makes one of them fail.
    void Set_File_Ops(File_Ops &ops) { m_Ops = &ops; }
    // How long a save waits for another manager's save to end.
    void Set_Save_Wait(std::chrono::milliseconds wait) { m_Lock.m_Save_Wait = wait; }

private:
    void Take_Written(const Lib_Save_Result &result, const QByteArray &composed, const Lib_Change &change);

    QString m_Lib_Place;
    Ly_Library m_Library;
    Manager_State m_State;
    // A rewrite copies from these bytes, after making sure that the file
    // still holds them.
    QByteArray m_Indexed_Bytes;
    // The lock file beside the library, held for the whole run.
    Lib_Lock m_Lock;
    Posix_File_Ops m_Real_Ops;
    File_Ops *m_Ops = &m_Real_Ops;
};
