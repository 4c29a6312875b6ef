#include "file_writing.h"

#include <cerrno>
#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// A write that starts at the file size limit makes the kernel end the
// program with SIGXFSZ; stopping there makes it a failed write that the
// caller reports. A write that reaches over the limit is cut short by the
// kernel without a signal.
bool At_Size_Limit(int fd)
{
    rlimit limit;
    if (::getrlimit(RLIMIT_FSIZE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return false;
    const off_t at = ::lseek(fd, 0, SEEK_CUR);
    return at >= 0 && rlim_t(at) >= limit.rlim_cur;
}

} // namespace

bool Write_All(int fd, QByteArrayView bytes)
{
    const char *data = bytes.data();
    qsizetype left = bytes.size();
    while (left > 0) {
        if (At_Size_Limit(fd)) {
            errno = EFBIG;
            return false;
        }
        const ssize_t done = ::write(fd, data, size_t(left));
        if (done < 0 && errno == EINTR)
            continue;
        if (done <= 0) {
            if (done == 0)
                errno = EIO;
            return false;
        }
        data += done;
        left -= done;
    }
    return true;
}

QString Write_Failure(int error)
{
    switch (error) {
    case ENOSPC: return QStringLiteral("no space left on the device");
    case EDQUOT: return QStringLiteral("the disk quota is used up");
    case EFBIG: return QStringLiteral("the file would grow beyond the file size limit (ulimit -f)");
    default: return qt_error_string(error);
    }
}

void Ignore_File_Size_Signal()
{
    std::signal(SIGXFSZ, SIG_IGN);
}
