/*
 * Checks where the poets file of a library lies and that poets written as bytes come back
 * unchanged. Poets_Bytes turns a list of poets into lines and Read_Poets turns lines back into
 * poets, handing out both the poets and the problems it met through pointers. The first two tests
 * run on tables of rows, and the last puts a bad line between two good ones to see what is still
 * read.
 */
#include "poets_file.h"

#include <QTest>

class Tst_Poets_File : public QObject
{
    Q_OBJECT

private slots:
    void beside_the_library_data();
    void beside_the_library();
    void read_back_as_written_data();
    void read_back_as_written();
    void sound_lines_of_a_damaged_file();
};

void Tst_Poets_File::beside_the_library_data()
{
    QTest::addColumn<QString>("lib");
    QTest::addColumn<QString>("poets");

    QTest::newRow("Ly.lib has Ly.poets") << "/home/a/Ly.lib"
                                         << "/home/a/Ly.poets";
    QTest::newRow("a library of the shelf, named in Chinese") << "/s/全宋词.lib"
                                                              << "/s/全宋词.poets";
    // The name is cut at its last dot alone, so tang.2.lib becomes tang.2.poets and not
    // tang.poets.
    QTest::newRow("only the last suffix goes") << "/s/tang.2.lib"
                                               << "/s/tang.2.poets";
    QTest::newRow("a name without a suffix gets one") << "/s/poems"
                                                      << "/s/poems.poets";
    QTest::newRow("a relative name stays beside it") << "my/Ly.Lib"
                                                     << "my/Ly.poets";
}

void Tst_Poets_File::beside_the_library()
{
    QFETCH(QString, lib);
    QFETCH(QString, poets);
    QCOMPARE(Poets_Path(lib), poets);
}

void Tst_Poets_File::read_back_as_written_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("life");

    QTest::newRow("a life of several lines") << "李璟"
                                             << "李璟（916－961年），即南唐元宗。\n李璟好读书，多才艺。";
    QTest::newRow("characters GBK lacks, one beyond the first plane") << "張說"
                                                                      << "㴩湖、𦶜與「・」";
    QTest::newRow("quotes, backslashes and a tab") << "蔡"
                                                   << "\"--\" \\ 一\t二";
    QTest::newRow("an empty life") << "佚名"
                                   << "";
}

void Tst_Poets_File::read_back_as_written()
{
    QFETCH(QString, name);
    QFETCH(QString, life);

    const QList<Poet> written{Poet{name, life}, Poet{"杜甫", "字子美。"}};
    const QByteArray bytes = Poets_Bytes(written);
    // Each poet takes one line, so a line break inside a life, as in the first row, has to be
    // written escaped.
    QCOMPARE(bytes.count('\n'), 2);
    QList<Poet> read;
    QList<Poets_Problem> problems;
    QVERIFY(Read_Poets(bytes, &read, &problems));
    QVERIFY(problems.isEmpty());
    QCOMPARE(read.size(), 2);
    QCOMPARE(read[0].m_Name, name);
    QCOMPARE(read[0].m_Life, life);
}

void Tst_Poets_File::sound_lines_of_a_damaged_file()
{
    // The middle line is sound JSON whose name is a number, so it is refused for its type and not
    // its syntax.
    const QByteArray bytes = Poets_Bytes({Poet{"李白", "字太白。"}}) + "{\"name\": 1, \"life\": \"\"}\n"
        + Poets_Bytes({Poet{"杜甫", "字子美。"}});
    QList<Poet> read;
    QList<Poets_Problem> problems;
    QVERIFY(!Read_Poets(bytes, &read, &problems));
    QCOMPARE(problems.size(), 1);
    // Lines count from one.
    QCOMPARE(problems[0].m_Line, 2);
    QCOMPARE(read.size(), 2);
    QCOMPARE(read[1].m_Name, "杜甫");
}

QTEST_GUILESS_MAIN(Tst_Poets_File)
#include "tst_poets_file.moc"
