#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

// The poets file beside a library (Ly.poets beside Ly.lib): the lives of the
// library's poets as the data set gives them. It is UTF-8, one poet a line,
// each line a JSON object {"life": "...", "name": "..."} ended by LF: the
// lives hold characters GBK lacks, and a line a poet lets every problem be
// told by its line.

struct Poet
{
    QString m_Name;
    QString m_Life; // its lines separated by LF
};

struct Poets_Problem
{
    int m_Line = 0; // 1-based
    QString m_Message;
};

// The poets file of the library at lib_path: the library's name with .poets
// in place of its last suffix.
QString Poets_Path(const QString &lib_path);

// Why poet cannot stand in a poets file, or an empty string: its name is
// empty, or holds a control character other than the tab (a line break
// among them), or its life holds one other than the tab and the LF.
QString Poet_Problem(const Poet &poet);

// Reads the bytes of a poets file strictly: valid UTF-8 without a byte
// order mark, every line ended by LF alone and holding one object with a
// "name" and a "life" that are texts and nothing else, each poet without
// a Poet_Problem and given once. False, with every problem in *problems,
// when the file is not such; *poets then holds the lines that are.
bool Read_Poets(QByteArrayView bytes, QList<Poet> *poets, QList<Poets_Problem> *problems);

// The bytes of the poets file that holds poets, in their order.
QByteArray Poets_Bytes(const QList<Poet> &poets);
