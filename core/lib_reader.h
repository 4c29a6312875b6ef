#pragma once

#include "lib_file.h"
#include "lib_format.h"
#include "library_fold.h"
#include "poem_authors.h"
#include "poem_titles.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

// The index of one library, built by one pass over the file. It holds every
// poem, author and category of the file; what bounds them is the size a
// library file may have (Max_Lib_Bytes).
struct Lib_Index
{
    Line_File m_Lib_File;
    QList<Lib_Pos> m_Poem_Pos;
    // Decoded when first asked for.
    Poem_Titles m_Poem_Title;
    // The name on the author line right after each title, as the author
    // list shows it; empty when the record has none there.
    Poem_Authors m_Poem_Author;
    // The author each record gives when read (Read_Poem's): its last author
    // line before its end line, empty without one. Poem_Identity takes it.
    Poem_Authors m_Effective_Author;
    QList<QString> m_Author_Name;
    // The position of each author's first author line.
    QList<Lib_Pos> m_Author_First;
    // The position of the line after each category's header.
    QList<Lib_Pos> m_Cat_Pos;
    QList<QString> m_Cat_Name;
    // The search's fold, made in the background or by the first search
    // that folds, and dropped by the next scan or save: a search reads the
    // library without changing it.
    mutable Library_Fold m_Folded;
    // Every line ends in CR LF, the last one too: a rewrite then copies the
    // kept lines as they are, in whole blocks.
    bool m_Cr_Lf_Only = true;
    // Every record has its author line right after its title line and its
    // end line before the next title, and no author line stands elsewhere:
    // each poem's authors are then its own author line's, which a save can
    // follow.
    bool m_Plain_Records = true;

    int Poem_Count() const { return int(m_Poem_Pos.size()); }
    int Author_Count() const { return int(m_Author_Name.size()); }
    int Cat_Count() const { return int(m_Cat_Name.size()); }
    // The position after category k's last line: the next header's, or
    // nothing for the last category.
    std::optional<Lib_Pos> Cat_End(int k) const;
};

// The fields of one poem as read: the body and the note with their lines
// joined by CR LF, as the manager's fields show them, and the lines one by
// one, as the viewer's page shows them.
struct Poem_Record
{
    QString m_Title;
    QString m_Author;
    QString m_Body;
    QString m_Note;
    QString m_Cat;
    QStringList m_Body_Lines;
    QStringList m_Note_Lines;
};

// Of the categories whose lines start at cat_pos (rising), the one whose
// header is the last before pos; nothing when none is.
std::optional<int> Cat_Before(const QList<Lib_Pos> &cat_pos, Lib_Pos pos);

// The library of one program: its open file and its index. Only a scan,
// or an index taken whole, changes the index; reading and searching the
// library leave it as it is.
class Ly_Library
{
public:
    // Opens the library at place (see Lib_Path_At) for reading. False when
    // it cannot be opened: Problem() says why.
    bool Open_Lib(const QString &place);
    // Bytes held in memory read as the library at path: the head of a
    // file, or the bytes a save has just written there.
    void Hold_Lib(const QString &path, const QByteArray &bytes);
    void Scan_Lib();
    // The file let go of, its bytes too; the index stays, its titles decoded.
    void Close_Lib();
    const Open_Problem &Problem() const { return m_Index.m_Lib_File.Problem(); }
    // The library's whole content, read at its first use and shared.
    const QByteArray &Bytes() { return m_Index.m_Lib_File.Bytes(); }
    // The first bytes of the file, at most count, without reading the rest.
    QByteArray Head(qint64 count) { return m_Index.m_Lib_File.Head(count); }

    const Lib_Index &Index() const { return m_Index; }
    // The index made elsewhere (on another thread, or patched after a
    // save) becomes this library's, with its file.
    void Take_Index(Lib_Index &&index) { m_Index = std::move(index); }
    // Hands the index over, with its file, leaving this library empty.
    Lib_Index Give_Index() { return std::exchange(m_Index, Lib_Index()); }

    // Poem i as its record reads; nothing when i names no poem.
    std::optional<Poem_Record> Read_Poem(int i) const;
    // True when record i ends with its end line, line end included, within
    // the bytes held: a record of a file's head is then whole.
    bool Record_Ends(int i) const;
    // The category that holds poem i; nothing when no header stands before it.
    std::optional<int> Poem_Cat(int i) const;

private:
    Lib_Index m_Index;
};

// The library's path in dir: the existing file whose name is "Ly.lib" in any
// letter case, so that reading and replacing address one file; "Ly.lib"
// itself when there is none.
QString Find_Lib_Path(const QString &dir);

// The library at place: the library in that directory when place is a
// directory, otherwise place itself, a library file.
QString Lib_Path_At(const QString &place);
