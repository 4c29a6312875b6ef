#include "workloads.h"

#include "capacity_library.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

void Write(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

QByteArray Sample()
{
    QFile file(QStringLiteral(LY_SOURCE_DIR "/data/Ly.lib"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

QString Workload_Dir(int workload)
{
    static QTemporaryDir capacity;
    static QTemporaryDir sample;
    static const bool made = [] {
        Write(QDir(capacity.path()).filePath(QStringLiteral("Ly.lib")), Capacity_Library());
        Write(QDir(sample.path()).filePath(QStringLiteral("Ly.lib")), Sample());
        return true;
    }();
    Q_UNUSED(made);
    return workload == 0 ? capacity.path() : sample.path();
}

const char *Workload_Name(int workload)
{
    return workload == 0 ? "capacity" : "sample";
}
