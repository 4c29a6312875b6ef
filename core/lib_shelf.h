#pragma once

#include "open_problem.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The name the shelf gives the user's own library, Ly.lib in the shelf's directory.
extern const QString Own_Library_Name;

// One library on the shelf.
struct Shelf_Library
{
    // The name it is listed by (Shelf_Name).
    QString m_Name;
    // Its absolute path, as the programs open it.
    QString m_Path;
    // Its poems, as the index would count them; none when it cannot be read.
    std::optional<int> m_Poem_Count;
    // Why it cannot be read; Open_Fault::None when it can.
    Open_Problem m_Problem;
};

// The poems of a library's bytes: its title lines, as Scan_Lib counts them.
int Count_Poems(QByteArrayView bytes);

// The shelf (书架): the libraries, *.lib, in one directory, and those opened
// by path in this run. Each is counted by reading its title lines once; the
// count is kept while the file's device, inode, size and time stay the same.
// Only regular files are read (Open_Regular_File): anything else of that
// name is no library and is left out.
class Lib_Shelf
{
public:
    // An empty dir gives a shelf of the libraries opened only.
    explicit Lib_Shelf(const QString &dir = QString());

    QString Dir() const { return m_Dir; }
    // A library opened by its path joins the shelf for the run; one of the
    // directory's is not listed twice.
    void Add(const QString &lib_path);
    // The paths on the shelf now, without reading a library: the own library
    // first, then the others of the directory by name, then those opened.
    QStringList Paths() const;
    // The shelf with each library's count.
    QList<Shelf_Library> Libraries();

private:
    struct Counted
    {
        quint64 m_Device = 0;
        quint64 m_Inode = 0;
        qint64 m_Size = -1;
        qint64 m_Modified_Ns = 0;
        int m_Poem_Count = 0;
    };
    Shelf_Library Look_At(const QString &path);

    QString m_Dir;
    QStringList m_Opened;
    QHash<QString, Counted> m_Counts;
};

// The name the shelf lists the library at path by, on a shelf in dir: the
// own library's, else its file's name without .lib, or for a Ly.lib
// elsewhere (another program directory's) the name of its directory.
QString Shelf_Name(const QString &path, const QString &dir);
