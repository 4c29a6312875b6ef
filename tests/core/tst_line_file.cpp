/*
 * Checks reading a library from disk: its lines with their positions, seeking, what is refused on
 * opening, and the texts that explain a refusal. Most tests write bytes to a fixture, open them
 * with a fresh reader and compare what comes back with those same bytes. A refusal is read from
 * the reader's problem record after a failed open, and the wording tests fill such a record by
 * hand, so they need no file. Table columns carry enums as int, cast back in the test.
 */
#include "lib_file.h"
#include "lib_fixture.h"
#include "special_files.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <cerrno>
#include <sys/stat.h>

namespace {

// Reads every line from the start on, with the position before each.
QList<QPair<Lib_Pos, QByteArray>> All_Lines(Line_File &file)
{
    QList<QPair<Lib_Pos, QByteArray>> lines;
    // Starting from 0 makes the result independent of where an earlier read left the file.
    file.Seek(0);
    while (!file.At_End()) {
        // Taken before the read, since afterwards the position is that of the next line.
        const Lib_Pos pos = file.Pos();
        lines.append({pos, file.Read_Line()});
    }
    return lines;
}

} // namespace

class Tst_Line_File : public QObject
{
    Q_OBJECT

private slots:
    void lines_data();
    void lines();
    void seeks_back_and_forth();
    void read_all_keeps_positions();
    void refuses_what_is_no_library_data();
    void refuses_what_is_no_library();
    void reads_no_further_than_the_size_when_opened();
    void explanations_keep_the_path_data();
    void explanations_keep_the_path();
    void beyond_the_limit_data();
    void beyond_the_limit();
};

void Tst_Line_File::lines_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QList<QByteArray>>("lines");

    const QByteArray big(10 * 1024 * 1024, 'x');
    // With 65535 bytes of text, the CR is the last byte of the first 64 KiB and the LF the first
    // byte of the next, so the pair has to be recognised across the two.
    const QByteArray near_chunk(64 * 1024 - 1, 'y');
    QTest::newRow("crlf") << QByteArray("a\r\nbc\r\n") << QList<QByteArray>{"a", "bc"};
    QTest::newRow("lf only") << QByteArray("a\nbc\n") << QList<QByteArray>{"a", "bc"};
    QTest::newRow("no line end at the end") << QByteArray("a\r\nbc") << QList<QByteArray>{"a", "bc"};
    // The last CR has no LF after it, so it makes a second line whose text is that CR.
    QTest::newRow("lone cr is text") << QByteArray("a\rb\r\n\r") << QList<QByteArray>{"a\rb", "\r"};
    QTest::newRow("empty lines") << QByteArray("\r\n\r\n") << QList<QByteArray>{"", ""};
    QTest::newRow("empty file") << QByteArray() << QList<QByteArray>{};
    QTest::newRow("10 MB line") << big + "\r\nz\r\n" << QList<QByteArray>{big, "z"};
    QTest::newRow("cr lf across a chunk boundary") << near_chunk + "\r\nz" << QList<QByteArray>{near_chunk, "z"};
}

void Tst_Line_File::lines()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QList<QByteArray>, lines);

    Lib_Fixture fixture(bytes);
    Line_File file;
    QVERIFY(file.Open(fixture.Path()));
    const auto read = All_Lines(file);
    // Comparing the counts first keeps the loop's index within both lists, as a failed QCOMPARE
    // leaves the function.
    QCOMPARE(read.size(), lines.size());
    for (int i = 0; i < read.size(); ++i) {
        QCOMPARE(read[i].second, lines[i]);
        // Ties the position to the content: in "a\r\nbc" the second line is reported at 3, and the
        // two bytes from there must be "bc".
        QCOMPARE(bytes.mid(read[i].first, lines[i].size()), lines[i]);
    }
    QVERIFY(file.At_End());
    // A read at the end gives an empty array, just as an empty line does, so only At_End tells the
    // two apart.
    QCOMPARE(file.Read_Line(), QByteArray());
}

void Tst_Line_File::seeks_back_and_forth()
{
    QByteArray bytes;
    // The lines come to 228890 bytes, more than three times 64 KiB, so the seeks below jump far
    // beyond one such stretch in both directions.
    for (int i = 0; i < 20000; ++i)
        bytes += "line " + QByteArray::number(i) + "\r\n";
    Lib_Fixture fixture(bytes);
    Line_File file;
    QVERIFY(file.Open(fixture.Path()));
    for (int i : {19999, 0, 10, 15000, 9, 19999, 1}) {
        const QByteArray wanted = "line " + QByteArray::number(i);
        // The text with its line end occurs once in the bytes, and its index is the first byte of
        // the line, where a read must start to give the whole line.
        QVERIFY(file.Seek(Lib_Pos(bytes.indexOf(wanted + "\r\n"))));
        QCOMPARE(file.Read_Line(), wanted);
    }
    // A negative position is refused with false.
    QVERIFY(!file.Seek(-1));
}

void Tst_Line_File::read_all_keeps_positions()
{
    const QByteArray bytes("one\r\ntwo\r\n");
    Lib_Fixture fixture(bytes);
    Line_File file;
    QVERIFY(file.Open(fixture.Path()));
    // Position 5 is the start of "two". Read_All must still give the bytes from the start, not
    // from here, and leave the file fit for seeking and reading by line.
    file.Seek(5);
    QCOMPARE(file.Read_All(), bytes);
    QVERIFY(file.Seek(0));
    QCOMPARE(file.Read_Line(), QByteArray("one"));
    // Three bytes of text and two of line end.
    QCOMPARE(file.Pos(), 5);
    QCOMPARE(file.Read_Line(), QByteArray("two"));
    QVERIFY(file.At_End());
}

void Tst_Line_File::refuses_what_is_no_library_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("failure");

    const qint64 limit = Max_Lib_Bytes;
    QTest::newRow("a FIFO is not opened for reading, which would wait for a writer")
        << "fifo" << int(Open_Fault::Not_Regular);
    QTest::newRow("a link to /dev/zero is a device") << "/dev/zero" << int(Open_Fault::Not_Regular);
    QTest::newRow("a link to /dev/urandom is a device") << "/dev/urandom" << int(Open_Fault::Not_Regular);
    QTest::newRow("a directory") << "directory" << int(Open_Fault::Not_Regular);
    QTest::newRow("a socket") << "socket" << int(Open_Fault::Not_Regular);
    QTest::newRow("a 3 GB sparse file is too large") << "3000000000" << int(Open_Fault::Too_Large);
    // This row and the last one hold the border on both sides: the limit itself is still opened,
    // one byte more is not.
    QTest::newRow("one byte over the limit is too large") << QString::number(limit + 1) << int(Open_Fault::Too_Large);
    QTest::newRow("a file of the limit's size is opened") << QString::number(limit) << int(Open_Fault::None);
}

void Tst_Line_File::refuses_what_is_no_library()
{
    QFETCH(QString, kind);
    QFETCH(int, failure);

    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath("Ly.lib");
    // An empty string means the special file was made; other text stops the test here and shows in
    // its message.
    QCOMPARE(Make_Special(kind, path), QString());
    Line_File file;
    QCOMPARE(file.Open(path), failure == int(Open_Fault::None));
    QCOMPARE(int(file.Problem().m_Failure), failure);
    // The path is kept in the problem record after a successful open too.
    QCOMPARE(file.Problem().m_Path, path);
    // An explanation is demanded for a refusal only; for an opened file nothing is asked of it.
    QVERIFY(!Open_Problem_Explanation(file.Problem()).isEmpty() || failure == int(Open_Fault::None));
}

void Tst_Line_File::explanations_keep_the_path_data()
{
    QTest::addColumn<int>("failure");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("explanation");

    // The path is full of what QString::arg takes for place markers. If it were put in by one
    // arg() and another followed, a "%2" inside the path would be replaced by the next value. The
    // expected texts are made with replace(), which does not look again at what it has put in.
    const QString odd = QStringLiteral("/tmp/a%1b%2c%3/%L1 100%/Ly.lib");
    Open_Problem problem;
    problem.m_Path = odd;
    QTest::newRow("too large: the path with %1, %2 and %3 in it stands as it is")
        << int(Open_Fault::Too_Large) << odd
        << QStringLiteral("the library %1 holds 67108865 bytes, more than the 67108864 bytes that are read")
               .replace(QStringLiteral("%1"), odd);
    QTest::newRow("not regular: the path with %1 and %2 in it stands as it is")
        << int(Open_Fault::Not_Regular) << odd
        << QStringLiteral("the library %1 is a directory, not a regular file; only a regular file is read")
               .replace(QStringLiteral("%1"), odd);
    // The expected text stops at the colon. The reason after it comes from the error number and is
    // left unchecked, which is why the test compares beginnings.
    QTest::newRow("cannot open: the path with %1 and %2 in it stands as it is")
        << int(Open_Fault::Cannot_Open) << odd
        << QStringLiteral("cannot open the library %1: ").replace(QStringLiteral("%1"), odd);
}

void Tst_Line_File::explanations_keep_the_path()
{
    QFETCH(int, failure);
    QFETCH(QString, path);
    QFETCH(QString, explanation);

    Open_Problem problem;
    problem.m_Failure = Open_Fault(failure);
    problem.m_Path = path;
    // One record serves the three rows: the size is for the too large one, the mode makes the
    // "directory" of the not regular one, and the error belongs to the one that cannot be opened.
    problem.m_Size = Max_Lib_Bytes + 1;
    problem.m_Mode = S_IFDIR;
    problem.m_Error = ENOENT;
    const QString said = Open_Problem_Explanation(problem);
    QVERIFY2(said.startsWith(explanation), qPrintable(said));
}

// Each who is told of a size beyond its limit is told it in its own words,
// the size left out where it is not known.
void Tst_Line_File::beyond_the_limit_data()
{
    QTest::addColumn<int>("words");
    QTest::addColumn<qint64>("size");
    QTest::addColumn<qint64>("limit");
    QTest::addColumn<QString>("said");

    // 64 MB and 6 MB make 73400320 bytes, which is 70.0 when an MB is 1024 * 1024 bytes.
    const qint64 over = Max_Lib_Bytes + 6 * 1024 * 1024;
    QTest::newRow("a box says both in MB")
        << int(Limit_Words::Box) << over << Max_Lib_Bytes << QStringLiteral("70.0 MB，超过了程序能读入的64.0 MB");
    // A size of -1 stands for one that is not known.
    QTest::newRow("a box of a size not known says the limit alone")
        << int(Limit_Words::Box) << qint64(-1) << Max_Lib_Bytes << QStringLiteral("超过了程序能读入的64.0 MB");
    QTest::newRow("a file read says both in bytes")
        << int(Limit_Words::Read) << over << Max_Lib_Bytes
        << QStringLiteral("73400320 bytes, more than the 67108864 bytes that are read");
    QTest::newRow("a stream, whose size is not known, says the limit alone")
        << int(Limit_Words::Read) << qint64(-1) << qint64(1000)
        << QStringLiteral("more than the 1000 bytes that are read");
    QTest::newRow("a library to be written says the programs read no more")
        << int(Limit_Words::Written) << Max_Lib_Bytes + 1 << Max_Lib_Bytes
        << QStringLiteral("67108865 bytes, more than the 67108864 bytes the programs read");
    QTest::newRow("a settings file says its own limit")
        << int(Limit_Words::Settings) << qint64(2000000) << qint64(1048576)
        << QStringLiteral("2000000 bytes, more than the 1048576 a settings file may");
}

void Tst_Line_File::beyond_the_limit()
{
    QFETCH(int, words);
    QFETCH(qint64, size);
    QFETCH(qint64, limit);
    QFETCH(QString, said);

    QCOMPARE(Beyond_Limit_Text(size, Limit_Words(words), limit), said);
}

void Tst_Line_File::reads_no_further_than_the_size_when_opened()
{
    Lib_Fixture fixture(QByteArray("one\r\ntwo\r\n"));
    Line_File file;
    QVERIFY(file.Open(fixture.Path()));
    // The file grows by a second handle after the reader has opened it. The reader must keep to
    // the ten bytes it found then, for Read_All and for reading by line.
    QFile grower(fixture.Path());
    QVERIFY(grower.open(QIODevice::Append));
    QVERIFY(grower.write("three\r\n") == 7);
    // Closing writes out what QFile has buffered. Without it the new line might not be on disk
    // yet, and the checks below would prove nothing.
    grower.close();
    QCOMPARE(file.Read_All(), QByteArray("one\r\ntwo\r\n"));
    QVERIFY(file.Seek(0));
    QCOMPARE(file.Read_Line(), QByteArray("one"));
    QCOMPARE(file.Read_Line(), QByteArray("two"));
    QVERIFY(file.At_End());

    Line_File missing;
    QVERIFY(!missing.Open(fixture.Path() + "x"));
    QCOMPARE(int(missing.Problem().m_Failure), int(Open_Fault::Cannot_Open));
    // The system's error number is kept, so the explanation can give the reason.
    QCOMPARE(missing.Problem().m_Error, ENOENT);
}

QTEST_GUILESS_MAIN(Tst_Line_File)
#include "tst_line_file.moc"
