/*
 * Creates file system objects that are not ordinary files, for code that must cope with them.
 * Make_Special tries the fixed kinds and the /dev/ prefix first and reads what remains as a size.
 * Both functions return an empty string on success.
 */
#include "special_files.h"

#include "error_text.h"

#include <QDir>
#include <QFile>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

QString Make_Special(const QString &kind, const QString &path)
{
    const QByteArray native = QFile::encodeName(path);
    if (kind == u"fifo")
        return ::mkfifo(native.constData(), 0644) == 0 ? QString() : Error_Text("mkfifo");
    if (kind == u"directory")
        return QDir().mkdir(path) ? QString() : QStringLiteral("no directory");
    if (kind.startsWith(u"/dev/"))
        return QFile::link(kind, path) ? QString() : QStringLiteral("no link");
    if (kind == u"socket") {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        if (fd < 0 || size_t(native.size()) >= sizeof address.sun_path)
            return QStringLiteral("no socket");
        // The length check leaves room for the final zero: with Linux's 108 bytes of sun_path, a
        // path may have 107.
        qstrcpy(address.sun_path, native.constData());
        // bind creates the file, which stays at path after the descriptor is closed.
        const bool bound = ::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0;
        ::close(fd);
        return bound ? QString() : Error_Text("bind");
    }
    bool is_size = false;
    const qint64 size = kind.toLongLong(&is_size);
    if (!is_size)
        return QStringLiteral("no such kind of file: ") + kind;
    QFile file(path);
    // resize extends the empty file without writing data, so a huge size takes hardly any disk
    // space.
    return file.open(QIODevice::WriteOnly) && file.resize(size) ? QString() : QStringLiteral("no sparse file");
}

QString Make_Char_Device(const QString &path, unsigned major, unsigned minor)
{
    return ::mknod(QFile::encodeName(path).constData(), S_IFCHR | 0666, makedev(major, minor)) == 0
        ? QString()
        : Error_Text("mknod");
}
