#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A program directory of its own for one test, holding a library.
class Lib_Fixture
{
public:
    // A library made of these bytes, as "Ly.lib" unless another name is given.
    explicit Lib_Fixture(const QByteArray &bytes, const QString &name = QStringLiteral("Ly.lib"));
    // A library made of lines given as UTF-8 text, each ended with CR LF
    // in GBK.
    static Lib_Fixture From_Lines(const QStringList &lines);

    QString Dir() const { return m_Temp.path(); }
    QString Path() const;
    QByteArray Bytes() const;

private:
    QTemporaryDir m_Temp;
    QString m_Name;
};

// The lines as GBK bytes, each followed by CR LF.
QByteArray Gbk_Lines(const QStringList &lines);

// The lines of a library of count poems in the category 五言绝句: poem i is
// 诗i by 作者i, the one line 第i首 with the note 注i.
QStringList Numbered_Poems(int count);

// A library of count poems in the category 词: poem i is nameI by 作者, the
// one line 一句 with an empty note.
QByteArray Named_Poems(const QString &name, int count);

// Blocks of lines, one after the other, as GBK bytes with CR LF.
QByteArray Gbk_Blocks(const QList<QStringList> &blocks);

// What a program directory holds after the manager ran in it: the library
// and the lock file that the manager makes beside it, and nothing else.
extern const QStringList Lib_Files;

// A fixture file from tests/fixtures.
QByteArray Fixture_Bytes(const QString &name);
