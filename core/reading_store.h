#pragma once

#include "poem_identity.h"

#include <QList>
#include <QString>

#include <functional>

// A poem as the reader's lists keep it, outside the library: it is found
// again by its identity; its category, then its place among the library's
// poems, decide between poems that share it.
struct Kept_Poem
{
    Poem_Identity m_Poem;
    QString m_Cat;
    int m_Place = 0;

    friend bool operator==(const Kept_Poem &a, const Kept_Poem &b)
    {
        return a.m_Poem == b.m_Poem && a.m_Cat == b.m_Cat && a.m_Place == b.m_Place;
    }
};

// What the reader keeps of one library: the favourites, in the order they
// were added, and the poems read last, newest first. They live in a file of
// the user's data directory, never beside the library, and each change is
// written at once: under a lock beside the file the change is made to the
// file as it is read then, and the result replaces it by a rename, so two
// viewers on one library never lose what the other kept. A damaged file is
// kept aside as NAME.damaged, a file that cannot be read is left alone and
// nothing is written to it, and a file that cannot be written keeps what
// changes until the viewer ends; each with one line on standard error.
class Reading_Store
{
public:
    static constexpr int History_Size = 100;
    // How long a change waits for another viewer's.
    static constexpr int Lock_Wait_Ms = 5000;

    // Kept in memory only.
    Reading_Store() = default;
    // Kept in file, which need not exist yet.
    explicit Reading_Store(const QString &file);

    // $XDG_DATA_HOME/lyview/reading, with ~/.local/share when the
    // variable is not set: the viewer's own, apart from lyrevale/, which
    // holds the user's library alone.
    static QString Usual_Dir();
    // The file in dir for the library file lib_file (an absolute path).
    static QString File_For(const QString &dir, const QString &lib_file);

    const QList<Kept_Poem> &Favourites() const { return m_Kept.m_Favourites; }
    const QList<Kept_Poem> &History() const { return m_Kept.m_History; }

    // Reads the file again, for what another viewer kept meanwhile.
    void Refresh();
    // poem at the end of the favourites, unless it is there already.
    void Add_Favourite(const Kept_Poem &poem);
    // Every favourite equal to one of poems leaves the list.
    void Remove_Favourites(const QList<Kept_Poem> &poems);
    // poem first in the history, and every entry for the same poem (by
    // title, author and category) out of the rest; at most History_Size.
    void Record_Read(const Kept_Poem &poem);

private:
    struct Lists
    {
        QList<Kept_Poem> m_Favourites;
        QList<Kept_Poem> m_History;
    };
    enum class Reading { Read, Missing, Set_Aside, Unreadable };
    // Reads the file into *lists (empty for a missing or damaged file).
    Reading Read_File(Lists *lists);
    void Change(const std::function<void(Lists &)> &change);
    void Warn(const QString &what) const;

    QString m_Path;
    Lists m_Kept;
    // A file that could not be read is never written over.
    bool m_Read_Only = false;
    bool m_Told_Unwritable = false;
};
