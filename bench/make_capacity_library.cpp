#include "capacity_library.h"

#include <QDir>
#include <QFile>

#include <cstdio>
#include <cstring>

// Writes the library that once filled the index as Ly.lib into the
// directory given; with "whole" after it, one of the whole of Tang poetry's
// size (60,000 poems by 4,000 authors).
int main(int argc, char *argv[])
{
    const bool whole = argc == 3 && std::strcmp(argv[2], "whole") == 0;
    if (argc != 2 && !whole) {
        std::fprintf(stderr, "usage: %s DIRECTORY [whole]\n", argv[0]);
        return 2;
    }
    QFile file(QDir(QString::fromLocal8Bit(argv[1])).filePath(QStringLiteral("Ly.lib")));
    if (!file.open(QIODevice::WriteOnly))
        return 1;
    const QByteArray bytes = whole ? Generated_Library(Tang_Sized_Shape()) : Capacity_Library();
    return file.write(bytes) == bytes.size() ? 0 : 1;
}
