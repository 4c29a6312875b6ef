#include "lib_fixture.h"

#include "gbk_text.h"

#include <QDir>
#include <QFile>
#include <QStringList>

Lib_Fixture::Lib_Fixture(const QByteArray &bytes, const QString &name) : m_Name(name)
{
    QFile file(Path());
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

Lib_Fixture Lib_Fixture::From_Lines(const QStringList &lines)
{
    return Lib_Fixture(Gbk_Lines(lines));
}

QString Lib_Fixture::Path() const
{
    return QDir(m_Temp.path()).filePath(m_Name);
}

QByteArray Lib_Fixture::Bytes() const
{
    QFile file(Path());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

const QStringList Lib_Files{QStringLiteral("Ly.lib"), QStringLiteral("Ly.lib.lock")};

QByteArray Gbk_Lines(const QStringList &lines)
{
    QByteArray bytes;
    for (const QString &line : lines) {
        QByteArray encoded;
        Gbk_Encode(line, &encoded);
        bytes += encoded + "\r\n";
    }
    return bytes;
}

QByteArray Fixture_Bytes(const QString &name)
{
    QFile file(QStringLiteral(LY_FIXTURES_DIR "/") + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray Gbk_Blocks(const QList<QStringList> &blocks)
{
    QStringList lines;
    for (const QStringList &block : blocks)
        lines += block;
    return Gbk_Lines(lines);
}
