/*
 * Makes the library files the benchmarks read, each as Ly.lib in a temporary directory of its own,
 * and maps workload numbers to directories and names. The first request for a directory writes all
 * of the files, whichever is asked for; later ones only look up a path. The directories are
 * static, so they last until the program exits.
 */
#include "workloads.h"

#include "capacity_library.h"
#include "whole_files.h"

#include <QDir>
#include <QTemporaryDir>

namespace {

QByteArray Sample()
{
    return File_Bytes(QStringLiteral(LY_SOURCE_DIR "/data/Ly.lib"));
}

// One poem of a million lines of verse, 12 MB.
QByteArray Long_Poem()
{
    QByteArray out
        = "[\xce\xe5\xd1\xd4\xb9\xc5\xca\xab]\r\n<\xb3\xa4\xca\xab>\r\n(\xc0\xee\xb0\xd7)\r\n"; // [五言古诗] <长诗>
                                                                                                // (李白)
    const QByteArray verse = "\xb4\xb2\xc7\xb0\xc3\xf7\xd4\xc2\xb9\xe2\r\n"; // 床前明月光
    // A verse line is ten bytes of GBK and a line end of two, so a million take 12,000,000 bytes;
    // the 16 spare ones cover the six of the closing lines.
    out.reserve(out.size() + Long_Poem_Lines * verse.size() + 16);
    for (int i = 0; i < Long_Poem_Lines; ++i)
        out += verse;
    out += "/\r\n\\\r\n";
    return out;
}

QByteArray Whole()
{
    const QString given = qEnvironmentVariable("LY_WHOLE_LIBRARY");
    if (given.isEmpty())
        return Generated_Library(Tang_Sized_Shape());
    return File_Bytes(given);
}

QByteArray Song()
{
    const QString given = qEnvironmentVariable("LY_SONG_LIBRARY");
    // Without the variable the Song library is an empty file, which Library_Sizes keeps out of the
    // runs.
    return given.isEmpty() ? QByteArray() : File_Bytes(given);
}

} // namespace

QString Workload_Dir(int workload)
{
    static QTemporaryDir capacity;
    static QTemporaryDir sample;
    static QTemporaryDir long_poem;
    static QTemporaryDir whole;
    static QTemporaryDir song;
    static const bool made = [] {
        Write_File(QDir(capacity.path()).filePath(QStringLiteral("Ly.lib")), Capacity_Library());
        Write_File(QDir(sample.path()).filePath(QStringLiteral("Ly.lib")), Sample());
        Write_File(QDir(long_poem.path()).filePath(QStringLiteral("Ly.lib")), Long_Poem());
        Write_File(QDir(whole.path()).filePath(QStringLiteral("Ly.lib")), Whole());
        Write_File(QDir(song.path()).filePath(QStringLiteral("Ly.lib")), Song());
        return true;
    }();
    Q_UNUSED(made);
    switch (workload) {
    case 0: return capacity.path();
    case 1: return sample.path();
    case 2: return long_poem.path();
    case Whole_Library: return whole.path();
    // Every number without a case of its own lands here, Song_Library among them; Workload_Name
    // must keep the same cases.
    default: return song.path();
    }
}

const char *Workload_Name(int workload)
{
    switch (workload) {
    case 0: return "capacity";
    case 1: return "sample";
    case 2: return "long poem";
    case Whole_Library: return "whole";
    default: return "song";
    }
}
