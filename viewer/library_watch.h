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

// Watches the library file and its directory, so that a file renamed over
// the library (the manager's save, lylib's import) is seen as well as one
// written in place, and tells once the file holds another library that is
// whole: it looks again Settle_Wait after the last change, and a file that
// does not look whole is taken once it has stayed the same for Steady_Wait.
// The temporary file of a save, beside the library, changes nothing.
class Library_Watch : public QObject
{
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds Settle_Wait{150};
    static constexpr std::chrono::milliseconds Steady_Wait{500};

    Library_Watch(const QString &path, QObject *parent);

    // The file as the program has read it now.
    void Read_Now(const Lib_Stamp &stamp);
    // Looks again later: the program could not read it now.
    void Look_Later();

signals:
    // The file holds another whole library.
    void Changed();
    // A look found the file changed but not whole: it is still being written.
    void Being_Written();

private:
    void Arm();
    void Look();

    QString m_Path;
    QFileSystemWatcher m_Watcher;
    QTimer m_Settle;
    Lib_Stamp m_Read;
    // What the last look found when the file did not look whole.
    Lib_Stamp m_Unsettled;
};
