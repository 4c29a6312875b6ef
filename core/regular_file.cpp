/*
 * Opens and reads files under a byte limit. Open_Regular_File checks the type and size of the
 * descriptor it has just opened, not of the path, so the checks hold for the very file that
 * Read_Regular_File then passes to Read_Up_To. Read_Stream runs the same read loop on a descriptor
 * whose length is unknown, asking for ever larger pieces.
 */
#include "regular_file.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

bool Read_Up_To(int fd, qint64 wanted, QByteArray *bytes)
{
    bytes->resize(qsizetype(wanted));
    qint64 got = 0;
    while (got < wanted) {
        // One read may deliver less than asked, as pipes do. With 100 wanted and 60 delivered, the
        // next call asks for 40 at offset 60.
        const ssize_t done = ::read(fd, bytes->data() + got, size_t(wanted - got));
        if (done < 0 && errno == EINTR)
            continue;
        if (done < 0) {
            bytes->clear();
            return false;
        }
        if (done == 0)
            break;
        got += done;
    }
    // A file that has shrunk since its size was taken gives a shorter array and still true.
    bytes->resize(qsizetype(got));
    return true;
}

int Open_Regular_File(const QString &path, qint64 max_bytes, Open_Problem *problem, qint64 *size)
{
    *problem = Open_Problem();
    problem->m_Path = path;
    problem->m_Limit = max_bytes;
    const QByteArray native = QFile::encodeName(path);
    // O_NONBLOCK: opening a FIFO with no writer would wait for one forever.
    const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    struct stat st;
    if (fd < 0) {
        problem->m_Failure = Open_Fault::Cannot_Open;
        // errno is saved before the stat below, which may overwrite it.
        problem->m_Error = errno;
        // A socket cannot be opened at all; it is told as what it is.
        if (::stat(native.constData(), &st) == 0 && !S_ISREG(st.st_mode)) {
            problem->m_Failure = Open_Fault::Not_Regular;
            problem->m_Mode = quint32(st.st_mode);
        }
        return -1;
    }
    if (::fstat(fd, &st) != 0) {
        problem->m_Failure = Open_Fault::Cannot_Open;
        problem->m_Error = errno;
    } else if (!S_ISREG(st.st_mode)) {
        problem->m_Failure = Open_Fault::Not_Regular;
        problem->m_Mode = quint32(st.st_mode);
    } else if (st.st_size > max_bytes) {
        problem->m_Failure = Open_Fault::Too_Large;
        problem->m_Size = qint64(st.st_size);
    }
    // The three checks above share this exit, so the caller owns a descriptor only when the call
    // succeeds.
    if (problem->m_Failure != Open_Fault::None) {
        ::close(fd);
        return -1;
    }
    // Reads wait for data again, as on any regular file.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    *size = qint64(st.st_size);
    return fd;
}

bool Read_Regular_File(const QString &path, qint64 max_bytes, QByteArray *bytes, Open_Problem *problem)
{
    qint64 size = 0;
    const int fd = Open_Regular_File(path, max_bytes, problem, &size);
    if (fd < 0)
        return false;
    const bool read = Read_Up_To(fd, size, bytes);
    if (!read) {
        problem->m_Failure = Open_Fault::Cannot_Read;
        problem->m_Error = errno;
    }
    ::close(fd);
    return read;
}

bool Read_Stream(int fd, const QString &name, qint64 max_bytes, QByteArray *bytes, Open_Problem *problem)
{
    *problem = Open_Problem();
    problem->m_Path = name;
    problem->m_Limit = max_bytes;
    bytes->clear();
    // In growing pieces, one byte beyond the limit at most, which tells a
    // stream that is too long.
    for (qint64 piece = 64 * 1024;; piece *= 2) {
        QByteArray more;
        // With a limit of 100000, the first pass asks for 65536 bytes and the second for 34465,
        // not 131072; if both are filled, the total of 100001 shows the excess.
        const qint64 wanted = qMin(piece, max_bytes + 1 - bytes->size());
        if (!Read_Up_To(fd, wanted, &more)) {
            problem->m_Failure = Open_Fault::Cannot_Read;
            problem->m_Error = errno;
            bytes->clear();
            return false;
        }
        bytes->append(more);
        if (bytes->size() > max_bytes) {
            bytes->clear();
            problem->m_Failure = Open_Fault::Too_Large;
            problem->m_Size = -1;
            return false;
        }
        // Read_Up_To comes back short only at the end of the stream.
        if (more.size() < wanted)
            return true;
    }
}
