#pragma once

#include "lib_file.h"
#include "lib_format.h"

#include <QString>
#include <QStringList>

#include <array>

// The index of one library, built by one pass over the file.
struct Lib_Index
{
    Line_File Lib_File;
    std::array<Lib_Pos, Max_Poems> Poem_Pos{};
    std::array<QString, Max_Poems> Poem_Title;
    // The author line right after each title, as the author filter reads
    // it; empty when the record has none there.
    std::array<QString, Max_Poems> Poem_Author;
    qint16 Last_Poem = -1;
    std::array<QString, Max_Authors> Author_Name;
    qint16 Last_Author = -1;
    // One more entry than categories: the one after the last holds End_Mark.
    std::array<Lib_Pos, Max_Cats + 1> Cat_Pos{End_Mark};
    std::array<QString, Max_Cats + 1> Cat_Name;
    qint16 Last_Cat = -1;

    // How many of each the file holds, kept or not: a file beyond the
    // capacity keeps only what fits, and the user is told.
    int Poems_In_File = 0;
    int Authors_In_File = 0;
    int Cats_In_File = 0;
    bool Overflowed() const;
    // Entry i is a poem not in the file yet, being entered: a rewrite
    // leaves nothing out for it.
    void Mark_New_Poem(qint16 i);
};

// The fields of the last poem read. The viewer form joins lines with the
// page mark "\par", the manager form with CR LF; the lines are also kept
// one by one for the page, which must treat some of them specially.
struct Poem_Record
{
    QString Title;
    QString Author;
    QString Body;
    QString Note;
    QString Cat;
    QStringList Body_Lines;
    QStringList Note_Lines;
};

enum class Poem_Form { Viewer, Manager };

// The library of one program: its open file, its index and the last poem read.
class Ly_Library
{
public:
    Lib_Index Index;
    Poem_Record Record;

    // Opens the library at place (see Lib_Path_At) for reading. False when
    // it cannot be opened.
    bool Open_Lib(const QString &place);
    void Scan_Lib();
    void Close_Lib();
    // Fills Record with poem i. False, leaving Record alone, when i names no poem.
    bool Read_Poem(qint16 i, Poem_Form form);
    // The category that holds poem i, -1 when no header stands before it.
    qint16 Poem_Cat(qint16 i) const;
};

// The library's path in dir: the existing file whose name is "Ly.lib" in any
// letter case, so that reading and replacing address one file; "Ly.lib"
// itself when there is none.
QString Find_Lib_Path(const QString &dir);

// The library at place: the library in that directory when place is a
// directory, otherwise place itself, a library file.
QString Lib_Path_At(const QString &place);
