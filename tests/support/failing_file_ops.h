#pragma once

#include "file_ops.h"

#include <QStringList>

#include <cerrno>

// The real file operations, except that the one named in Fail fails as a
// full disk, a read-only file system or a lost device would make it fail.
// Every call is recorded by its name.
class Failing_File_Ops : public Posix_File_Ops
{
public:
    explicit Failing_File_Ops(const QString &fail = QString()) : m_Fail(fail) {}

    int Create(const QString &path, const File_Owner &owner) override
    {
        m_Calls << "create";
        if (m_Fail != u"create")
            return Posix_File_Ops::Create(path, owner);
        errno = ENOSPC;
        return -1;
    }
    bool Write(int fd, QByteArrayView bytes) override
    {
        m_Calls << "write";
        if (m_Fail != u"write")
            return Posix_File_Ops::Write(fd, bytes);
        // A full disk takes part of the data.
        Posix_File_Ops::Write(fd, bytes.first(bytes.size() / 2));
        return false;
    }
    bool Flush(int fd) override
    {
        m_Calls << "flush";
        return m_Fail != u"flush" && Posix_File_Ops::Flush(fd);
    }
    bool Close(int fd) override
    {
        m_Calls << "close";
        return Posix_File_Ops::Close(fd) && m_Fail != u"close";
    }
    bool Rename(const QString &from, const QString &to) override
    {
        m_Calls << "rename";
        return m_Fail != u"rename" && Posix_File_Ops::Rename(from, to);
    }
    bool Sync_Dir(const QString &dir) override
    {
        m_Calls << "sync dir";
        return m_Fail != u"sync dir" && Posix_File_Ops::Sync_Dir(dir);
    }
    bool Remove(const QString &path) override
    {
        m_Calls << "remove";
        return m_Fail != u"remove" && Posix_File_Ops::Remove(path);
    }

    QString m_Fail;
    QStringList m_Calls;
};
