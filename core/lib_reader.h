#pragma once

#include "lib_file.h"
#include "lib_format.h"
#include "library_fold.h"
#include "poem_titles.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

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
    QList<QString> m_Poem_Author;
    // The author each record gives when read (Read_Poem's): its last author
    // line before its end line, empty without one. Poem_Identity takes it.
    QList<QString> m_Effective_Author;
    int m_Poem_Count = 0;
    QList<QString> m_Author_Name;
    // The position of each author's first author line.
    QList<Lib_Pos> m_Author_First;
    int m_Author_Count = 0;
    // One more entry than categories: the one after the last holds End_Mark.
    QList<Lib_Pos> m_Cat_Pos{End_Mark};
    QList<QString> m_Cat_Name;
    int m_Cat_Count = 0;
    Library_Fold m_Folded;
    // Every line ends in CR LF, the last one too: a rewrite then copies the
    // kept lines as they are, in whole blocks.
    bool m_Cr_Lf_Only = true;
    // Every record has its author line right after its title line and its
    // end line before the next title, and no author line stands elsewhere:
    // each poem's authors are then its own author line's, which a save can
    // follow.
    bool m_Plain_Records = true;
};

// The fields of the last poem read: the body and the note with their lines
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

// The library of one program: its open file, its index and the last poem read.
class Ly_Library
{
public:
    Lib_Index m_Index;
    Poem_Record m_Record;

    // Opens the library at place (see Lib_Path_At) for reading. False when
    // it cannot be opened.
    bool Open_Lib(const QString &place);
    void Scan_Lib();
    void Close_Lib();
    // Fills Record with poem i. False, leaving Record alone, when i names no poem.
    bool Read_Poem(int i);
    // True when record i ends with its end line, line end included, within
    // the bytes held: a record of a file's head is then whole.
    bool Record_Ends(int i);
    // The category that holds poem i, -1 when no header stands before it.
    int Poem_Cat(int i) const;
};

// The library's path in dir: the existing file whose name is "Ly.lib" in any
// letter case, so that reading and replacing address one file; "Ly.lib"
// itself when there is none.
QString Find_Lib_Path(const QString &dir);

// The library at place: the library in that directory when place is a
// directory, otherwise place itself, a library file.
QString Lib_Path_At(const QString &place);
