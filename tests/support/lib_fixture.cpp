/*
 * Builds libraries as GBK bytes and keeps one on disk for a test. Named_Poems and Gbk_Blocks
 * gather text lines and encode them through Gbk_Lines, and a Lib_Fixture writes such bytes into
 * its own temporary directory, which goes away with the object. Bytes reads the file again at each
 * call, so it shows what a save has put there since.
 */
#include "lib_fixture.h"

#include "gbk_text.h"
#include "whole_files.h"

#include <QDir>
#include <QStringList>

Lib_Fixture::Lib_Fixture(const QByteArray &bytes, const QString &name) : m_Name(name)
{
    Write_File(Path(), bytes);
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
    return File_Bytes(Path());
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

QStringList Numbered_Poems(int count)
{
    QStringList lines{QStringLiteral("[五言绝句]")};
    for (int i = 0; i < count; ++i)
        lines << QStringLiteral("<诗%1>").arg(i) << QStringLiteral("(作者%1)").arg(i) << QStringLiteral("第%1首").arg(i)
              << QStringLiteral("/注%1").arg(i) << QStringLiteral("\\");
    return lines;
}

QByteArray Named_Poems(const QString &name, int count)
{
    QStringList lines{QStringLiteral("[词]")};
    for (int i = 0; i < count; ++i)
        lines << QStringLiteral("<%1%2>").arg(name).arg(i) << QStringLiteral("(作者)") << QStringLiteral("一句")
              << QStringLiteral("/") << QStringLiteral("\\");
    return Gbk_Lines(lines);
}

QByteArray Fixture_Bytes(const QString &name)
{
    return File_Bytes(QStringLiteral(LY_FIXTURES_DIR "/") + name);
}

QByteArray Gbk_Blocks(const QList<QStringList> &blocks)
{
    QStringList lines;
    for (const QStringList &block : blocks)
        lines += block;
    return Gbk_Lines(lines);
}
