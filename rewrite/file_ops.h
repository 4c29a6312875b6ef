#pragma once

#include <QByteArrayView>
#include <QString>

#include <sys/types.h>

// Who owns a file and what its permission bits are, so that a replacement
// can be given the same.
struct File_Owner
{
    mode_t m_Mode = 0644;
    uid_t m_Uid = uid_t(-1);
    gid_t m_Gid = gid_t(-1);
};

// The owner and the permission bits of the file at path (a link followed),
// in *owner. False, leaving *owner alone, when there is none.
bool Owner_Of(const QString &path, File_Owner *owner);

// The two bytes of the lock file beside the library: one that a save holds
// exclusively, one that every running manager holds shared.
enum class Lock_Byte { Save = 0, In_Use = 1 };
enum class Lock_Kind { Shared, Exclusive };
enum class Lock_Try { Taken, Held_Elsewhere, Failed };

// The file operations that replace the library, one call per step, so
// that each step can be made to fail or wait on its own.
class File_Ops
{
public:
    virtual ~File_Ops() = default;
    // Creates a new file for writing (an existing one is an error), given
    // the permissions and the owner of owner as far as the system allows.
    // -1 on failure.
    virtual int Create(const QString &path, const File_Owner &owner) = 0;
    // Writes all of bytes.
    virtual bool Write(int fd, QByteArrayView bytes) = 0;
    // Puts what was written onto the disk.
    virtual bool Flush(int fd) = 0;
    virtual bool Close(int fd) = 0;
    // Moves from over to in one step.
    virtual bool Rename(const QString &from, const QString &to) = 0;
    // Puts the directory's entries, a rename among them, onto the disk.
    virtual bool Sync_Dir(const QString &dir) = 0;
    virtual bool Remove(const QString &path) = 0;

    // Opens the lock file for reading and writing, creating it when it is
    // missing; read-only when it may not be written. Only a regular file
    // is taken. -1 on failure, with errno set.
    virtual int Open_Lock(const QString &path) = 0;
    // Tries once, without waiting, to lock one byte of the lock file. The
    // locks belong to the open file, so two opens in one process are two
    // holders, as two processes are.
    virtual Lock_Try Try_Lock(int fd, Lock_Byte byte, Lock_Kind kind) = 0;
    virtual bool Unlock(int fd, Lock_Byte byte) = 0;
    // True when another open file holds a lock on byte that a lock of kind
    // would meet.
    virtual bool Held_Elsewhere(int fd, Lock_Byte byte, Lock_Kind kind) = 0;
};

// The real operations, on the POSIX calls.
class Posix_File_Ops : public File_Ops
{
public:
    int Create(const QString &path, const File_Owner &owner) override;
    bool Write(int fd, QByteArrayView bytes) override;
    bool Flush(int fd) override;
    bool Close(int fd) override;
    bool Rename(const QString &from, const QString &to) override;
    bool Sync_Dir(const QString &dir) override;
    bool Remove(const QString &path) override;
    int Open_Lock(const QString &path) override;
    Lock_Try Try_Lock(int fd, Lock_Byte byte, Lock_Kind kind) override;
    bool Unlock(int fd, Lock_Byte byte) override;
    bool Held_Elsewhere(int fd, Lock_Byte byte, Lock_Kind kind) override;
};
