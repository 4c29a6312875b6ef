/*
 * Writes finished export bytes to standard output, to a stream, or to a regular file through a new
 * file that is renamed into place. Write_Export looks at what stands at the path and picks one of
 * these ways; its tests run from the special cases to the general one, and their order matters.
 * Refused and Failed put the reason on the error output and give the exit status, so a branch can
 * return their result directly.
 */
#include "export_output.h"

#include "commands.h"
#include "file_ops.h"
#include "file_writing.h"
#include "lib_replace.h"
#include "open_problem.h"
#include "visible_text.h"

#include <QFile>
#include <QFileDevice>
#include <QIODevice>
#include <QRandomGenerator>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray Native(const QString &path)
{
    return QFile::encodeName(path);
}

// Device and inode together identify a file, so two paths to it match through symbolic and hard
// links alike.
bool Same_File(const struct stat &a, const struct stat &b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Decodes and encodes again, which is meant for a display: bytes that are not valid UTF-8 do not
// come back as they were. Files and pipes get the bytes unchanged.
QByteArray For_Terminal(QByteArrayView bytes)
{
    return Visible_Text(QString::fromUtf8(bytes)).toUtf8();
}

Exit_Status Refused(const QString &why, const Command_Io &io)
{
    Say(io.m_Err, QStringLiteral("lylib: %1; nothing was written.\n").arg(why));
    return Exit_Status::Unwritable;
}

Exit_Status Failed(const QString &what, int error, const Command_Io &io)
{
    Say(io.m_Err, QStringLiteral("lylib: cannot write %1: %2\n").arg(what, Write_Failure(error)));
    return Exit_Status::Unwritable;
}

Exit_Status To_Out(QByteArrayView bytes, const Command_Io &io)
{
    const QByteArray shown = io.m_Out_Is_Terminal ? For_Terminal(bytes) : bytes.toByteArray();
    // A file device buffers, so a full disk may show only at the flush, and write() alone proves
    // nothing. Another kind of device gives null here and is not flushed.
    auto *file = qobject_cast<QFileDevice *>(io.m_Out);
    if (io.m_Out->write(shown) == shown.size() && (!file || file->flush()))
        return Exit_Status::Done;
    Say(io.m_Err, QStringLiteral("lylib: cannot write standard output: %1\n").arg(io.m_Out->errorString()));
    return Exit_Status::Unwritable;
}

Exit_Status To_Stream(const QString &out_path, QByteArrayView bytes, const Command_Io &io)
{
    // Neither created nor truncated: a stream is only written to. A FIFO
    // waits here for its reader, as for any writer.
    const int fd = ::open(Native(out_path).constData(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return Failed(out_path, errno, io);
    struct stat st;
    // What was opened may have been put in the place of what was looked at.
    if (::fstat(fd, &st) != 0 || !(S_ISFIFO(st.st_mode) || S_ISCHR(st.st_mode))) {
        ::close(fd);
        return Refused(QStringLiteral("%1 changed while the export ran").arg(out_path), io);
    }
    // Asks the descriptor just opened, not lylib's own standard output, as the path may name a
    // terminal itself.
    const QByteArray shown = ::isatty(fd) ? For_Terminal(bytes) : bytes.toByteArray();
    const bool written = Write_All(fd, shown);
    // Kept before close(), which may set errno anew.
    const int error = errno;
    ::close(fd);
    return written ? Exit_Status::Done : Failed(out_path, error, io);
}

// A name for the new file beside target that is not likely taken.
QString Temp_Beside(const QString &target)
{
    // The array's size counts the closing zero byte: 63 less 1 leaves 62 characters, and
    // bounded(62) picks an index from 0 to 61.
    static const char Letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QString suffix;
    for (int i = 0; i < 8; ++i)
        suffix += QLatin1Char(Letters[QRandomGenerator::global()->bounded(int(sizeof Letters) - 1)]);
    // Staying in the target's directory keeps both names on one file system, which a rename needs.
    return target + u'.' + suffix;
}

Exit_Status To_Regular(const QString &target, QByteArrayView bytes, const Command_Io &io)
{
    // The file replaced keeps its permissions and owner; a new one gets
    // what the umask leaves of rw-rw-rw-.
    File_Owner owner;
    if (!Owner_Of(target, &owner)) {
        // The umask can be read only by setting it, so it is put back at once. It belongs to the
        // whole process, and a file made by another thread in between would get the wrong mode. A
        // mask of 022 gives 0644.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        owner.m_Mode = 0666 & ~mask;
    }
    Posix_File_Ops ops;
    // Tries a new random name when the last was taken. Attempts 0 to 9 may go round again and
    // attempt 10 reports the failure, so at most eleven names are tried.
    for (int attempt = 0;; ++attempt) {
        const QString temp = Temp_Beside(target);
        int error = 0;
        switch (Replace_File(ops, target, temp, owner, bytes, &error)) {
        case Replace_Step::None: return Exit_Status::Done;
        // The new file already stands in the target's place at this step, so the export counts as
        // done and only a warning is given.
        case Replace_Step::Sync_Dir:
            Say(io.m_Err,
                QStringLiteral("lylib: %1 has been written, but flushing its directory to disk failed: %2\n")
                    .arg(target, Write_Failure(error)));
            return Exit_Status::Done;
        case Replace_Step::Create:
            // The continue belongs to the for loop, not the switch, and so draws another name.
            // Another error would come back with a new name too and is reported at once.
            if (error == EEXIST && attempt < 10)
                continue;
            return Failed(QStringLiteral("the new file %1").arg(temp), error, io);
        case Replace_Step::Write:
        case Replace_Step::Flush:
        case Replace_Step::Close:
            Say(io.m_Err,
                QStringLiteral("lylib: cannot write the new file %1: %2; %3 is unchanged\n")
                    .arg(temp, Write_Failure(error), target));
            return Exit_Status::Unwritable;
        case Replace_Step::Rename:
            Say(io.m_Err,
                QStringLiteral("lylib: cannot rename the new file %1 to %2: %3; %2 is unchanged\n")
                    .arg(temp, target, Write_Failure(error)));
            return Exit_Status::Unwritable;
        }
        return Exit_Status::Unwritable;
    }
}

} // namespace

Exit_Status Write_Export(const QString &out_path, const QString &lib_path, QByteArrayView bytes, const Command_Io &io)
{
    if (out_path.isEmpty() || out_path == u"-")
        return To_Out(bytes, io);
    const QByteArray native = Native(out_path);
    struct stat st;
    // Looks at the name itself without following a link, so that a free name can be told from a
    // link to nothing, for which stat() gives the same error.
    if (::lstat(native.constData(), &st) != 0) {
        if (errno != ENOENT)
            return Failed(out_path, errno, io);
        return To_Regular(out_path, bytes, io);
    }
    // Follows links and overwrites st, so the tests below judge the file at the end of the link.
    if (::stat(native.constData(), &st) != 0)
        return Refused(QStringLiteral("%1 is a symbolic link to %2, which does not exist")
                           .arg(out_path, QFile::symLinkTarget(out_path)),
                       io);
    // Must come before the tests that lead to writing. If the library cannot be looked at any
    // more, there is nothing to compare and the export goes on.
    struct stat lib;
    if (::stat(Native(lib_path).constData(), &lib) == 0 && Same_File(st, lib))
        return Refused(
            QStringLiteral("%1 is the library %2 itself, which an export never replaces").arg(out_path, lib_path), io);
    // Must come before the tests by kind: with standard output redirected to a file, /dev/stdout
    // is a regular file and would otherwise be replaced by a new one instead of written to.
    struct stat out;
    if (::fstat(STDOUT_FILENO, &out) == 0 && Same_File(st, out))
        return To_Out(bytes, io);
    if (S_ISFIFO(st.st_mode) || S_ISCHR(st.st_mode))
        return To_Stream(out_path, bytes, io);
    if (S_ISREG(st.st_mode))
        return To_Regular(Lib_Target(out_path), bytes, io);
    return Refused(QStringLiteral("%1 is %2; an export writes a regular file, a FIFO or a character device")
                       .arg(out_path, File_Kind_Text(quint32(st.st_mode))),
                   io);
}
