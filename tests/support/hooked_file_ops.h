#pragma once

#include "file_ops.h"

#include <QString>

#include <functional>

// The real file operations, with a hook that runs before each step, named
// "lock" (a try for the save lock), "remove", "create", "write", "flush",
// "close", "rename", "sync dir" and "unlock": a test holds a step there,
// or lets another manager act at that moment.
class Hooked_File_Ops : public Posix_File_Ops
{
public:
    std::function<void(const QString &step)> m_Before = [](const QString &) {};

    int Create(const QString &path, const File_Owner &owner) override
    {
        m_Before(QStringLiteral("create"));
        return Posix_File_Ops::Create(path, owner);
    }
    bool Write(int fd, QByteArrayView bytes) override
    {
        m_Before(QStringLiteral("write"));
        return Posix_File_Ops::Write(fd, bytes);
    }
    bool Flush(int fd) override
    {
        m_Before(QStringLiteral("flush"));
        return Posix_File_Ops::Flush(fd);
    }
    bool Close(int fd) override
    {
        m_Before(QStringLiteral("close"));
        return Posix_File_Ops::Close(fd);
    }
    bool Rename(const QString &from, const QString &to) override
    {
        m_Before(QStringLiteral("rename"));
        return Posix_File_Ops::Rename(from, to);
    }
    bool Sync_Dir(const QString &dir) override
    {
        m_Before(QStringLiteral("sync dir"));
        return Posix_File_Ops::Sync_Dir(dir);
    }
    bool Remove(const QString &path) override
    {
        m_Before(QStringLiteral("remove"));
        return Posix_File_Ops::Remove(path);
    }
    Lock_Try Try_Lock(int fd, Lock_Byte byte, Lock_Kind kind) override
    {
        if (byte == Lock_Byte::Save)
            m_Before(QStringLiteral("lock"));
        return Posix_File_Ops::Try_Lock(fd, byte, kind);
    }
    bool Unlock(int fd, Lock_Byte byte) override
    {
        if (byte == Lock_Byte::Save)
            m_Before(QStringLiteral("unlock"));
        return Posix_File_Ops::Unlock(fd, byte);
    }
};
