#pragma once

#include "file_ops.h"

#include <csignal>
#include <unistd.h>

// The real file operations, except that the process kills itself with
// SIGKILL at one point of a replacement, as a crash, the OOM killer or a
// kill -9 would end it there: "before <call>", "after <call>", or
// "halfway through write", which writes the first half of the data first.
class Killing_File_Ops : public Posix_File_Ops
{
public:
    explicit Killing_File_Ops(const QString &point) : m_Point(point) {}

    int Create(const QString &path, const File_Owner &owner) override
    {
        At("before create");
        const int fd = Posix_File_Ops::Create(path, owner);
        At("after create");
        return fd;
    }
    bool Write(int fd, QByteArrayView bytes) override
    {
        At("before write");
        if (m_Point == u"halfway through write") {
            Posix_File_Ops::Write(fd, bytes.first(bytes.size() / 2));
            Die();
        }
        const bool written = Posix_File_Ops::Write(fd, bytes);
        At("after write");
        return written;
    }
    bool Flush(int fd) override
    {
        At("before flush");
        const bool flushed = Posix_File_Ops::Flush(fd);
        At("after flush");
        return flushed;
    }
    bool Close(int fd) override
    {
        At("before close");
        const bool closed = Posix_File_Ops::Close(fd);
        At("after close");
        return closed;
    }
    bool Rename(const QString &from, const QString &to) override
    {
        At("before rename");
        const bool renamed = Posix_File_Ops::Rename(from, to);
        At("after rename");
        return renamed;
    }
    bool Sync_Dir(const QString &dir) override
    {
        At("before sync dir");
        const bool synced = Posix_File_Ops::Sync_Dir(dir);
        At("after sync dir");
        return synced;
    }
    bool Remove(const QString &path) override
    {
        At("before remove");
        const bool removed = Posix_File_Ops::Remove(path);
        At("after remove");
        return removed;
    }

private:
    void At(const char *point)
    {
        if (m_Point == QLatin1String(point))
            Die();
    }
    static void Die() { ::kill(::getpid(), SIGKILL); }

    QString m_Point;
};
