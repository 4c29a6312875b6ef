#include "library_watch.h"

#include "lib_file.h"
#include "lib_format.h"

#include <QFileInfo>

#include <sys/stat.h>

Lib_Stamp Stamp_Of(const QString &path)
{
    struct stat st
    {
    };
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return Lib_Stamp();
    return Lib_Stamp{quint64(st.st_dev), quint64(st.st_ino), qint64(st.st_size),
                     qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}

bool Looks_Whole(QByteArrayView bytes)
{
    if (bytes.isEmpty())
        return true;
    if (!bytes.endsWith("\r\n"))
        return false;
    // The last line that holds anything; end is always just after a LF.
    for (qsizetype end = bytes.size(); end > 0;) {
        const qsizetype start = end >= 2 ? bytes.lastIndexOf('\n', end - 2) + 1 : 0;
        const QByteArrayView line = bytes.sliced(start, end - start).trimmed();
        if (!line.isEmpty()) {
            const Line_Kind kind = Kind_Of(line);
            return kind == Line_Kind::End || kind == Line_Kind::Cat_Header;
        }
        end = start;
    }
    return true;
}

// The newest file wins: an index already old is never shown.
Reread_Step Next_Reread_Step(const Reread_Seen &seen)
{
    if (seen.m_Changed_Again)
        return Reread_Step::Read_Again;
    if (seen.m_Dialog_Open || !seen.m_May_Replace || !seen.m_Same_File)
        return Reread_Step::Look_Later;
    return Reread_Step::Take;
}

Library_Watch::Library_Watch(const QString &path, QObject *parent) : QObject(parent), m_Path(path)
{
    m_Settle.setSingleShot(true);
    m_Settle.setInterval(Settle_Wait);
    connect(&m_Settle, &QTimer::timeout, this, &Library_Watch::Look);
    const auto changed = [this] {
        Arm();
        m_Settle.start(Settle_Wait);
    };
    connect(&m_Watcher, &QFileSystemWatcher::fileChanged, this, changed);
    connect(&m_Watcher, &QFileSystemWatcher::directoryChanged, this, changed);
    Arm();
}

// A file renamed over the library is another file: the watch on the one
// replaced is gone with it, and the new one is watched from now on.
void Library_Watch::Arm()
{
    const QString dir = QFileInfo(m_Path).absolutePath();
    if (!m_Watcher.directories().contains(dir))
        m_Watcher.addPath(dir);
    if (!m_Watcher.files().contains(m_Path) && QFileInfo::exists(m_Path))
        m_Watcher.addPath(m_Path);
}

void Library_Watch::Read_Now(const Lib_Stamp &stamp)
{
    m_Read = stamp;
    m_Told_Unsettled = false;
}

void Library_Watch::Look_Later()
{
    m_Settle.start(Retry_Wait);
}

bool Library_Watch::May_Replace(QByteArrayView bytes) const
{
    return Looks_Whole(bytes) && !(bytes.isEmpty() && m_Read.m_Size > 0);
}

void Library_Watch::Look()
{
    Arm();
    const Lib_Stamp now = Stamp_Of(m_Path);
    if (now == m_Read) {
        // Back as it was read (renamed away and back): nothing to wait for.
        if (m_Told_Unsettled)
            emit Changed();
        return;
    }
    // The directory's watch tells when it comes back.
    if (now.m_Size < 0) {
        m_Told_Unsettled = true;
        emit Missing();
        return;
    }
    // A file that cannot be read now waits for its next change as one being
    // written does. The bytes looked at go before Changed starts the
    // reread, which reads them again: they are never held beside both the
    // library shown and the one being read.
    Line_File file;
    const bool settled = file.Open(m_Path) && May_Replace(file.Bytes());
    file.Close();
    if (!settled) {
        m_Told_Unsettled = true;
        emit Being_Written();
        return;
    }
    emit Changed();
}
