#pragma once

#include "file_ops.h"

#include <QStringList>

#include <cerrno>

// How the disk behaves once a fault has struck.
enum class Fault {
    // Full: what needs room fails, while closing a file and removing one
    // still work, as they do on a full disk.
    Disk_Full,
    // Gone: every call fails, as on a device that was pulled out.
    Device_Lost,
};

// The real file operations up to the Fail_At-th call, which fails; from
// then on the fault stays. Every call is recorded by its name.
class Fault_File_Ops : public Posix_File_Ops
{
public:
    Fault_File_Ops(int fail_at, Fault fault) : m_Fail_At(fail_at), m_Kind(fault) {}

    int Create(const QString &path, const File_Owner &owner) override
    {
        return Works("create", false) ? Posix_File_Ops::Create(path, owner) : -1;
    }
    bool Write(int fd, QByteArrayView bytes) override
    {
        if (Works("write", false))
            return Posix_File_Ops::Write(fd, bytes);
        // The disk took part of the data before it failed.
        Posix_File_Ops::Write(fd, bytes.first(bytes.size() / 2));
        return false;
    }
    bool Flush(int fd) override { return Works("flush", false) && Posix_File_Ops::Flush(fd); }
    bool Close(int fd) override
    {
        // The descriptor is gone even when close reports an error.
        const bool closed = Posix_File_Ops::Close(fd);
        return Works("close", true) && closed;
    }
    bool Rename(const QString &from, const QString &to) override
    {
        return Works("rename", false) && Posix_File_Ops::Rename(from, to);
    }
    bool Sync_Dir(const QString &dir) override { return Works("sync dir", false) && Posix_File_Ops::Sync_Dir(dir); }
    bool Remove(const QString &path) override { return Works("remove", true) && Posix_File_Ops::Remove(path); }

    // True once the call that fails has come.
    bool Struck() const { return m_Calls.size() >= m_Fail_At; }
    // The name of the call that failed first.
    QString Failed_Call() const { return Struck() ? m_Calls.at(m_Fail_At - 1) : QString(); }

    QStringList m_Calls;

private:
    bool Works(const char *call, bool works_on_full_disk)
    {
        m_Calls << QLatin1String(call);
        if (m_Calls.size() < m_Fail_At)
            return true;
        if (m_Calls.size() > m_Fail_At && m_Kind == Fault::Disk_Full && works_on_full_disk)
            return true;
        errno = m_Kind == Fault::Disk_Full ? ENOSPC : EIO;
        return false;
    }

    int m_Fail_At;
    Fault m_Kind;
};
