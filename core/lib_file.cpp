/*
 * Serves a library file as lines cut from one memory buffer. Open only takes a descriptor; the
 * first call that needs the content goes through Bytes to Load, which fills the buffer and gives
 * the descriptor up, while Hold supplies the buffer directly. A descriptor of -1 therefore means
 * closed or already in memory, and m_Open tells the two apart.
 */
#include "lib_file.h"

#include "line_cutter.h"
#include "regular_file.h"

#include <cerrno>
#include <cstring>
#include <sys/mman.h>
#include <unistd.h>

void Ask_Huge_Pages(QByteArray &buffer)
{
    // The whole huge pages within the buffer, as offsets into it.
    constexpr quintptr huge = 2 * 1024 * 1024;
    char *const data = buffer.data();
    const auto address = reinterpret_cast<quintptr>(data);
    // The start is rounded up and the end down: a 6 MiB buffer at address 3 MiB gets its range
    // from 4 to 8 MiB advised. A small buffer can end up with last below first, where the unsigned
    // difference would wrap.
    const quintptr first = (address + huge - 1) & ~(huge - 1);
    const quintptr last = (address + quintptr(buffer.capacity())) & ~(huge - 1);
    if (last > first)
        ::madvise(data + (first - address), last - first, MADV_HUGEPAGE);
}

// The source is left with descriptor -1, so its destructor cannot close the one taken over here.
Line_File::Line_File(Line_File &&other) noexcept
    : m_Fd(std::exchange(other.m_Fd, -1)), m_Open(std::exchange(other.m_Open, false)),
      m_Last_Problem(std::move(other.m_Last_Problem)), m_Size(std::exchange(other.m_Size, 0)),
      m_Bytes(std::move(other.m_Bytes)), m_At(std::exchange(other.m_At, 0))
{}

Line_File &Line_File::operator=(Line_File &&other) noexcept
{
    if (this != &other) {
        Let_Go();
        m_Fd = std::exchange(other.m_Fd, -1);
        m_Open = std::exchange(other.m_Open, false);
        m_Last_Problem = std::move(other.m_Last_Problem);
        m_Size = std::exchange(other.m_Size, 0);
        m_Bytes = std::move(other.m_Bytes);
        m_At = std::exchange(other.m_At, 0);
    }
    return *this;
}

Line_File::~Line_File()
{
    Let_Go();
}

bool Line_File::Open(const QString &path)
{
    Close();
    m_Fd = Open_Regular_File(path, Max_Lib_Bytes, &m_Last_Problem, &m_Size);
    m_Open = m_Fd >= 0;
    return m_Open;
}

void Line_File::Hold(const QString &path, const QByteArray &bytes)
{
    Close();
    // Path() reads the path out of the problem record, so a fresh record carries it even though
    // nothing failed.
    m_Last_Problem = Open_Problem();
    m_Last_Problem.m_Path = path;
    m_Open = true;
    m_Bytes = bytes;
    m_Size = bytes.size();
}

qint64 Line_File::Read_At(qint64 offset, char *buffer, qint64 count)
{
    qint64 got = 0;
    while (got < count) {
        // pread leaves the descriptor's own offset alone, so Head and Holds do not shift a later
        // read. It may return less than asked, hence the loop; a short total means end of file or
        // an error.
        const ssize_t done = ::pread(m_Fd, buffer + got, size_t(count - got), off_t(offset + got));
        if (done < 0 && errno == EINTR)
            continue;
        if (done <= 0)
            break;
        got += done;
    }
    return got;
}

QByteArray Line_File::Head(qint64 count)
{
    if (m_Fd < 0)
        return m_Bytes.left(qsizetype(count));
    QByteArray head(qsizetype(qMin(count, m_Size)), Qt::Uninitialized);
    head.resize(qsizetype(Read_At(0, head.data(), head.size())));
    return head;
}

bool Line_File::Holds(QByteArrayView bytes)
{
    if (m_Fd < 0)
        return m_Open && QByteArrayView(m_Bytes) == bytes;
    if (m_Size != bytes.size())
        return false;
    constexpr qint64 piece = 256 * 1024;
    QByteArray buffer(qsizetype(qMin(piece, m_Size)), Qt::Uninitialized);
    for (qint64 at = 0; at < m_Size; at += piece) {
        const qint64 wanted = qMin(piece, m_Size - at);
        if (Read_At(at, buffer.data(), wanted) != wanted
            || std::memcmp(buffer.constData(), bytes.data() + at, size_t(wanted)) != 0)
            return false;
    }
    return true;
}

void Line_File::Let_Go()
{
    if (m_Fd >= 0)
        ::close(m_Fd);
    m_Fd = -1;
}

void Line_File::Close()
{
    Let_Go();
    m_Open = false;
    m_Bytes.clear();
    m_At = 0;
    m_Size = 0;
}

// The whole file in one read. A read that fails ends the file where it
// failed, as a file cut short there would.
void Line_File::Load()
{
    if (m_Fd < 0)
        return;
    QByteArray bytes;
    bytes.resize(qsizetype(m_Size));
    Ask_Huge_Pages(bytes);
    if (Read_Up_To(m_Fd, m_Size, &bytes))
        m_Bytes = std::move(bytes);
    Let_Go();
}

const QByteArray &Line_File::Bytes()
{
    Load();
    return m_Bytes;
}

bool Line_File::Seek(Lib_Pos pos)
{
    if (pos < 0 || !m_Open)
        return false;
    // A position past the end is accepted without loading; At_End then reports true and Next_Line
    // gives an empty view.
    m_At = qsizetype(pos);
    return true;
}

bool Line_File::At_End()
{
    return m_At >= Bytes().size();
}

QByteArray Line_File::Read_Line()
{
    return Next_Line().toByteArray();
}

QByteArrayView Line_File::Next_Line()
{
    const QByteArray &bytes = Bytes();
    if (m_At >= bytes.size())
        return QByteArrayView();
    // The text stops before the line end and the next position lies after it: "ab" with CR LF at 0
    // gives 2 and 4. A blank line is empty too, so only At_End tells it from the end.
    const Line_Cut cut = Cut_Line(bytes, m_At);
    const QByteArrayView line(bytes.constData() + m_At, cut.m_Text_End - m_At);
    m_At = cut.m_Next;
    return line;
}
