#pragma once

#include "file_ops.h"

#include <QByteArray>
#include <QHash>

// The real file operations, with what is written held back until the
// flush, as a file system with delayed allocation holds it in the page
// cache: a disk that is full shows only when the data is put onto it.
class Deferred_Write_Ops : public Posix_File_Ops
{
public:
    bool Write(int fd, QByteArrayView bytes) override
    {
        m_Held[fd].append(bytes);
        return true;
    }
    bool Flush(int fd) override
    {
        const QByteArray bytes = m_Held.take(fd);
        return Posix_File_Ops::Write(fd, bytes) && Posix_File_Ops::Flush(fd);
    }
    bool Close(int fd) override
    {
        m_Held.remove(fd);
        return Posix_File_Ops::Close(fd);
    }

private:
    QHash<int, QByteArray> m_Held;
};
