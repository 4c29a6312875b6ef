#pragma once

#include <QByteArray>
#include <QFileSystemWatcher>
#include <QObject>
#include <QString>
#include <QTimer>

#include <chrono>

// The library file as it stands on the disk: which file it is, its size and
// when it was last written. A save that renames a new file over it makes
// another file of it.
struct Lib_Stamp
{
    quint64 m_Device = 0;
    quint64 m_Inode = 0;
    qint64 m_Size = -1;
    qint64 m_Modified_Ns = 0;
    bool operator==(const Lib_Stamp &other) const
    {
        return m_Device == other.m_Device && m_Inode == other.m_Inode && m_Size == other.m_Size
            && m_Modified_Ns == other.m_Modified_Ns;
    }
    bool operator!=(const Lib_Stamp &other) const { return !(*this == other); }
};

Lib_Stamp Stamp_Of(const QString &path);

// True when bytes end as a whole library does: nothing, or a last line with
// its CR LF that ends a record or is a category header. A file being written
// in place is cut off inside a line or a record.
bool Looks_Whole(QByteArrayView bytes);

// What was seen when the library read anew was indexed.
struct Reread_Seen
{
    // The watch told of another change while it was indexed.
    bool m_Changed_Again = false;
    // A dialog is open on the library shown.
    bool m_Dialog_Open = false;
    // The bytes indexed may replace the library read (Library_Watch::May_Replace).
    bool m_May_Replace = false;
    // The file is the one whose stamp was taken before it was read.
    bool m_Same_File = false;
};

// What is done with the library read anew: taken in place of the one shown,
// read again at once (a newer file is there), or looked at again later.
enum class Reread_Step { Take, Read_Again, Look_Later };
Reread_Step Next_Reread_Step(const Reread_Seen &seen);

// Watches the library file and its directory, so that a file renamed over
// the library (the manager's save, lylib's import) is seen as well as one
// written in place, and tells once the file holds another library that is
// whole: it looks again Settle_Wait after the last change. A file that does
// not look whole, or that is empty where the library read was not, is never
// taken, however long it stays so: the next change of it is looked at again.
// The temporary file of a save, beside the library, changes nothing.
class Library_Watch : public QObject
{
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds Settle_Wait{150};
    // How soon a library that could not be read now is looked at again.
    static constexpr std::chrono::milliseconds Retry_Wait{500};

    Library_Watch(const QString &path, QObject *parent);

    // The file as the program has read it now.
    void Read_Now(const Lib_Stamp &stamp);
    // Looks again later: the program could not read it now.
    void Look_Later();
    // True when bytes may take the place of the library read: they look
    // whole, and are not empty where the library read was not (a writer that
    // truncates first leaves an empty file for a while).
    bool May_Replace(QByteArrayView bytes) const;

signals:
    // The file holds another whole library, or is again the one read after
    // it was missing or being written.
    void Changed();
    // A look found the file changed but not whole: it is still being written.
    void Being_Written();
    // A look found no file there.
    void Missing();

private:
    void Arm();
    void Look();

    QString m_Path;
    QFileSystemWatcher m_Watcher;
    QTimer m_Settle;
    Lib_Stamp m_Read;
    // A look told that the file was being written or missing.
    bool m_Told_Unsettled = false;
};
