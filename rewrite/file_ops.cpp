#include "file_ops.h"

#include "file_writing.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray Native(const QString &path)
{
    return QFile::encodeName(path);
}

// Open-file-description locks: they belong to the open file, not to the
// process, so a close of another descriptor of the file in this process
// drops none of them.
bool Lock_Call(int fd, int command, Lock_Byte byte, short type, struct flock *lock)
{
    *lock = {};
    lock->l_type = type;
    lock->l_whence = SEEK_SET;
    lock->l_start = off_t(byte);
    lock->l_len = 1;
    lock->l_pid = 0;
    return ::fcntl(fd, command, lock) == 0;
}

short Lock_Type(Lock_Kind kind)
{
    return kind == Lock_Kind::Exclusive ? F_WRLCK : F_RDLCK;
}

} // namespace

bool Owner_Of(const QString &path, File_Owner *owner)
{
    struct stat st;
    if (::stat(Native(path).constData(), &st) != 0)
        return false;
    owner->m_Mode = st.st_mode;
    owner->m_Uid = st.st_uid;
    owner->m_Gid = st.st_gid;
    return true;
}

int Posix_File_Ops::Create(const QString &path, const File_Owner &owner)
{
    // O_EXCL: a file or a link that appeared under this name is never
    // written through.
    const int fd = ::open(Native(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return -1;
    // Best effort: giving a file away takes privileges we may lack, and a
    // file system without Unix permissions refuses both calls (it gives
    // every file the same anyway).
    [[maybe_unused]] const int owner_kept = ::fchown(fd, owner.m_Uid, owner.m_Gid);
    [[maybe_unused]] const int mode_kept = ::fchmod(fd, owner.m_Mode & 07777);
    return fd;
}

bool Posix_File_Ops::Write(int fd, QByteArrayView bytes)
{
    return Write_All(fd, bytes);
}

bool Posix_File_Ops::Flush(int fd)
{
    return ::fsync(fd) == 0;
}

bool Posix_File_Ops::Close(int fd)
{
    return ::close(fd) == 0;
}

bool Posix_File_Ops::Rename(const QString &from, const QString &to)
{
    return ::rename(Native(from).constData(), Native(to).constData()) == 0;
}

bool Posix_File_Ops::Sync_Dir(const QString &dir)
{
    const int fd = ::open(Native(dir).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

bool Posix_File_Ops::Remove(const QString &path)
{
    return ::unlink(Native(path).constData()) == 0;
}

int Posix_File_Ops::Open_Lock(const QString &path)
{
    const QByteArray native = Native(path);
    // O_NOFOLLOW and O_NONBLOCK: a link or a FIFO planted under the name is
    // neither followed nor waited on.
    const int flags = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;
    int fd = ::open(native.constData(), O_RDWR | O_CREAT | flags, 0666);
    if (fd < 0 && (errno == EACCES || errno == EROFS))
        fd = ::open(native.constData(), O_RDONLY | flags);
    if (fd < 0)
        return -1;
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        errno = EINVAL;
        return -1;
    }
    return fd;
}

Lock_Try Posix_File_Ops::Try_Lock(int fd, Lock_Byte byte, Lock_Kind kind)
{
    struct flock lock;
    if (Lock_Call(fd, F_OFD_SETLK, byte, Lock_Type(kind), &lock))
        return Lock_Try::Taken;
    return errno == EAGAIN || errno == EACCES ? Lock_Try::Held_Elsewhere : Lock_Try::Failed;
}

bool Posix_File_Ops::Unlock(int fd, Lock_Byte byte)
{
    struct flock lock;
    return Lock_Call(fd, F_OFD_SETLK, byte, F_UNLCK, &lock);
}

bool Posix_File_Ops::Held_Elsewhere(int fd, Lock_Byte byte, Lock_Kind kind)
{
    struct flock lock;
    return Lock_Call(fd, F_OFD_GETLK, byte, Lock_Type(kind), &lock) && lock.l_type != F_UNLCK;
}
