#pragma once

#include <QString>
#include <QTemporaryDir>

// Gives this process a mount namespace of its own, so that it can mount
// small file systems that no one else sees: as root directly, otherwise
// inside a user namespace of its own. To be called while the process has
// one thread, before the application object exists. Returns why it could
// not, or an empty string.
QString Enter_Private_Mounts();

// Whether device nodes on a Small_Disk work (the temporary directory may
// forbid them).
enum class Device_Nodes { Refused, Allowed };

// A tmpfs of its own on a new temporary directory, unmounted again with
// the object. Needs Enter_Private_Mounts() first.
class Small_Disk
{
public:
    // options as for mount -o, such as "size=64k" or "nr_inodes=8".
    explicit Small_Disk(const QString &options, Device_Nodes devices = Device_Nodes::Refused);
    ~Small_Disk();
    Small_Disk(const Small_Disk &) = delete;
    Small_Disk &operator=(const Small_Disk &) = delete;

    // Why the disk could not be mounted, or an empty string.
    QString Failure() const { return m_Why; }
    QString Path(const QString &name) const;

    // Fills the data blocks with the file "filler" until nothing is left,
    // then gives back room for left_free bytes (a multiple of the page
    // size).
    bool Fill(qint64 left_free);
    // Makes files until no inode is left.
    bool Use_All_Inodes();
    // The free data bytes, as the file system counts them.
    qint64 Free_Bytes() const;
    bool Set_Read_Only(bool read_only);

private:
    QTemporaryDir m_Mount_Point;
    QString m_Why;
    unsigned long m_Flags;
};

// Mounts the file at path over itself read-only: writes to it fail with
// EROFS, while the directory that holds it stays writable.
bool Bind_Read_Only(const QString &path);
bool Unmount(const QString &path);
