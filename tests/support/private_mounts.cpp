/*
 * Moves the process into a mount namespace where it may mount file systems, then uses a small
 * tmpfs to bring about a full disk, exhausted inodes or a read-only disk. Enter_Private_Mounts
 * comes first, since the later mount calls need the rights it gains. A Small_Disk mounts in its
 * constructor, keeps the flags for remounts and unmounts in its destructor. Failures come back as
 * a text or as false.
 */
#include "private_mounts.h"

#include "error_text.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace {

bool Write_Proc(const char *path, const QByteArray &text)
{
    const int fd = ::open(path, O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    // The kernel takes an id map in a single write, so a short write counts as failure and is not
    // continued.
    const bool written = ::write(fd, text.constData(), size_t(text.size())) == text.size();
    ::close(fd);
    return written;
}

// Maps our own user and group to root inside a new user namespace, as
// unshare -r does.
bool Enter_User_Namespace()
{
    // Both ids are read before unshare: inside the new namespace they show as the overflow id
    // until the maps are written.
    const uid_t uid = ::geteuid();
    const gid_t gid = ::getegid();
    if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
        return false;
    // setgroups must be denied before gid_map is written, or the kernel refuses that map to an
    // unprivileged process.
    return Write_Proc("/proc/self/setgroups", "deny")
        && Write_Proc("/proc/self/uid_map", "0 " + QByteArray::number(uid) + " 1")
        && Write_Proc("/proc/self/gid_map", "0 " + QByteArray::number(gid) + " 1");
}

QByteArray Native(const QString &path)
{
    return QFile::encodeName(path);
}

} // namespace

QString Enter_Private_Mounts()
{
    if (::unshare(CLONE_NEWNS) != 0 && !Enter_User_Namespace())
        return Error_Text("unshare");
    // Our mounts must not reach the namespace we came from.
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return Error_Text("making the mounts private");
    return QString();
}

Small_Disk::Small_Disk(const QString &options, Device_Nodes devices)
    : m_Flags(MS_NOSUID | (devices == Device_Nodes::Allowed ? 0 : MS_NODEV))
{
    if (!m_Mount_Point.isValid())
        m_Why = QStringLiteral("no temporary directory");
    else if (::mount("tmpfs", Native(m_Mount_Point.path()).constData(), "tmpfs", m_Flags,
                     options.toLatin1().constData())
             != 0)
        m_Why = Error_Text("mount -t tmpfs");
}

Small_Disk::~Small_Disk()
{
    // Runs before the members are destroyed, so the tmpfs is gone when QTemporaryDir removes its
    // directory.
    if (m_Why.isEmpty())
        Unmount(m_Mount_Point.path());
}

QString Small_Disk::Path(const QString &name) const
{
    return QDir(m_Mount_Point.path()).filePath(name);
}

bool Small_Disk::Fill(qint64 left_free)
{
    const QByteArray filler = Native(Path(QStringLiteral("filler")));
    const int fd = ::open(filler.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    const QByteArray page(4096, 'x');
    off_t size = 0;
    ssize_t done;
    while ((done = ::write(fd, page.constData(), size_t(page.size()))) > 0)
        size += done;
    const bool full = done < 0 && errno == ENOSPC;
    // Cutting the end of the filler frees its pages: with 65536 bytes written and left_free 4096,
    // the file shrinks to 61440.
    const bool room_given = ::ftruncate(fd, size - off_t(left_free)) == 0;
    ::close(fd);
    return full && room_given && Free_Bytes() == left_free;
}

bool Small_Disk::Use_All_Inodes()
{
    for (int k = 0;; ++k) {
        const QByteArray name = Native(Path(QStringLiteral("inode%1").arg(k)));
        // O_EXCL makes an existing name fail with EEXIST, which ends the loop with false; only
        // ENOSPC counts as success.
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0)
            return errno == ENOSPC;
        ::close(fd);
    }
}

qint64 Small_Disk::Free_Bytes() const
{
    struct statvfs st;
    if (::statvfs(Native(m_Mount_Point.path()).constData(), &st) != 0)
        return -1;
    return qint64(st.f_bavail) * qint64(st.f_frsize);
}

bool Small_Disk::Set_Read_Only(bool read_only)
{
    // A remount replaces the flags, so those of the first mount are given again.
    const unsigned long flags = MS_REMOUNT | m_Flags | (read_only ? MS_RDONLY : 0);
    return ::mount(nullptr, Native(m_Mount_Point.path()).constData(), nullptr, flags, nullptr) == 0;
}

bool Bind_Read_Only(const QString &path)
{
    const QByteArray native = Native(path);
    // A new bind mount ignores MS_RDONLY, hence the second call that remounts it.
    return ::mount(native.constData(), native.constData(), nullptr, MS_BIND, nullptr) == 0
        && ::mount(nullptr, native.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
}

bool Unmount(const QString &path)
{
    return ::umount2(Native(path).constData(), MNT_DETACH) == 0;
}
