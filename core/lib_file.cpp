#include "lib_file.h"

#include "line_cutter.h"
#include "regular_file.h"

#include <cerrno>
#include <unistd.h>

namespace {

constexpr qint64 Chunk = 64 * 1024;

} // namespace

bool Line_File::Open(const QString &path)
{
    Close();
    const int fd = Open_Regular_File(path, Max_Lib_Bytes, &m_Last_Problem, &m_Size);
    if (fd < 0)
        return false;
    m_File.setFileName(path);
    if (!m_File.open(fd, QIODevice::ReadOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        m_Last_Problem.m_Failure = Open_Fault::Cannot_Open;
        m_Last_Problem.m_Error = EIO;
        return false;
    }
    return true;
}

void Line_File::Close()
{
    if (m_File.isOpen())
        m_File.close();
    m_Buffer.clear();
    m_Buffer_Start = 0;
    m_At = 0;
    m_Size = 0;
}

bool Line_File::Seek(Lib_Pos pos)
{
    if (pos < 1)
        return false;
    const qint64 offset = qint64(pos) - 1;
    if (offset >= m_Buffer_Start && offset <= m_Buffer_Start + m_Buffer.size()) {
        m_At = qsizetype(offset - m_Buffer_Start);
        return true;
    }
    m_Buffer.clear();
    m_Buffer_Start = offset;
    m_At = 0;
    return m_File.seek(offset);
}

// Appends the next chunk of the file to the buffer, dropping what has been
// read. False at the end of the file.
bool Line_File::Fill()
{
    if (!m_File.isOpen())
        return false;
    m_Buffer.remove(0, m_At);
    m_Buffer_Start += m_At;
    m_At = 0;
    const qsizetype kept = m_Buffer.size();
    const qint64 wanted = qMin(Chunk, m_Size - (m_Buffer_Start + kept));
    if (wanted <= 0)
        return false;
    m_Buffer.resize(kept + wanted);
    const qint64 got = m_File.read(m_Buffer.data() + kept, wanted);
    m_Buffer.resize(kept + qMax<qint64>(got, 0));
    return got > 0;
}

bool Line_File::At_End()
{
    return m_At >= m_Buffer.size() && !Fill();
}

QByteArray Line_File::Read_Line()
{
    return Next_Line().toByteArray();
}

QByteArrayView Line_File::Next_Line()
{
    qsizetype searched = m_At; // the buffer holds no LF from At up to here
    for (;;) {
        const Line_Cut cut = Cut_Line(m_Buffer, m_At, searched);
        if (cut.m_End != Line_End::None) {
            const QByteArrayView line(m_Buffer.constData() + m_At, cut.m_Text_End - m_At);
            m_At = cut.m_Next;
            return line;
        }
        // A refill moves the unread bytes to the front of the buffer.
        const qsizetype searched_bytes = m_Buffer.size() - m_At;
        if (!Fill()) {
            const QByteArrayView rest(m_Buffer.constData() + m_At, m_Buffer.size() - m_At);
            m_At = m_Buffer.size();
            return rest;
        }
        searched = m_At + searched_bytes;
    }
}

QByteArray Line_File::Read_All()
{
    // The whole file becomes the buffer, which keeps the file's position
    // right behind the buffer as every read expects.
    m_Buffer.clear();
    m_Buffer_Start = 0;
    m_At = 0;
    if (!m_File.seek(0))
        return QByteArray();
    m_Buffer = m_File.read(m_Size);
    return m_Buffer;
}
