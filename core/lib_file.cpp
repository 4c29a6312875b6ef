#include "lib_file.h"

#include "line_cutter.h"
#include "regular_file.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace {

constexpr qint64 Chunk = 64 * 1024;

} // namespace

bool Line_File::Open(const QString &path)
{
    Close();
    const int fd = Open_Regular_File(path, Max_Lib_Bytes, &Last_Problem, &Size);
    if (fd < 0)
        return false;
    File.setFileName(path);
    if (!File.open(fd, QIODevice::ReadOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        Last_Problem.Failure = Open_Fault::Cannot_Open;
        Last_Problem.Error = EIO;
        return false;
    }
    return true;
}

void Line_File::Close()
{
    if (File.isOpen())
        File.close();
    Buffer.clear();
    Buffer_Start = 0;
    At = 0;
    Size = 0;
}

bool Line_File::Seek(Lib_Pos pos)
{
    if (pos < 1)
        return false;
    const qint64 offset = qint64(pos) - 1;
    if (offset >= Buffer_Start && offset <= Buffer_Start + Buffer.size()) {
        At = qsizetype(offset - Buffer_Start);
        return true;
    }
    Buffer.clear();
    Buffer_Start = offset;
    At = 0;
    return File.seek(offset);
}

// Appends the next chunk of the file to the buffer, dropping what has been
// read. False at the end of the file.
bool Line_File::Fill()
{
    if (!File.isOpen())
        return false;
    Buffer.remove(0, At);
    Buffer_Start += At;
    At = 0;
    const qsizetype kept = Buffer.size();
    const qint64 wanted = qMin(Chunk, Size - (Buffer_Start + kept));
    if (wanted <= 0)
        return false;
    Buffer.resize(kept + wanted);
    const qint64 got = File.read(Buffer.data() + kept, wanted);
    Buffer.resize(kept + qMax<qint64>(got, 0));
    return got > 0;
}

bool Line_File::At_End()
{
    return At >= Buffer.size() && !Fill();
}

QByteArray Line_File::Read_Line()
{
    return Next_Line().toByteArray();
}

QByteArrayView Line_File::Next_Line()
{
    qsizetype searched = At; // the buffer holds no LF from At up to here
    for (;;) {
        const Line_Cut cut = Cut_Line(Buffer, At, searched);
        if (cut.End != Line_End::None) {
            const QByteArrayView line(Buffer.constData() + At, cut.Text_End - At);
            At = cut.Next;
            return line;
        }
        // A refill moves the unread bytes to the front of the buffer.
        const qsizetype searched_bytes = Buffer.size() - At;
        if (!Fill()) {
            const QByteArrayView rest(Buffer.constData() + At, Buffer.size() - At);
            At = Buffer.size();
            return rest;
        }
        searched = At + searched_bytes;
    }
}

QByteArray Line_File::Read_All()
{
    // The whole file becomes the buffer, which keeps the file's position
    // right behind the buffer as every read expects.
    Buffer.clear();
    Buffer_Start = 0;
    At = 0;
    if (!File.seek(0))
        return QByteArray();
    Buffer = File.read(Size);
    return Buffer;
}
