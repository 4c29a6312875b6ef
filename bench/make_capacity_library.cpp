#include "capacity_library.h"

#include <QDir>
#include <QFile>

#include <cstdio>

// Writes the library at full capacity as Ly.lib into the directory given.
int main(int argc, char *argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s DIRECTORY\n", argv[0]);
        return 2;
    }
    QFile file(QDir(QString::fromLocal8Bit(argv[1])).filePath(QStringLiteral("Ly.lib")));
    if (!file.open(QIODevice::WriteOnly))
        return 1;
    const QByteArray bytes = Capacity_Library();
    return file.write(bytes) == bytes.size() ? 0 : 1;
}
