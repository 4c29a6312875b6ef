/*
 * Checks the text form of a library: how a line's first byte tells its kind, how the brackets come
 * off, and how poem records and category headers are written. Most tests are driven by tables: Qt
 * Test runs the slot ending in _data first, then the slot of the same name once for each row. The
 * writing tests chain two steps, building the lines as text and then encoding them to GBK, and
 * compare the bytes that come out.
 */
#include "gbk_text.h"
#include "lib_fixture.h"
#include "lib_format.h"

#include <QTest>

class Tst_Lib_Format : public QObject
{
    Q_OBJECT

private slots:
    void kind_of_data();
    void kind_of();
    void strip_data();
    void strip();
    void write_poem_data();
    void write_poem();
    void write_poem_refuses_unencodable();
    void write_cat_header();
};

void Tst_Lib_Format::kind_of_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<int>("kind");

    QTest::newRow("header") << QByteArray("[Category A]") << int(Line_Kind::Cat_Header);
    QTest::newRow("title") << QByteArray("<Title>") << int(Line_Kind::Title);
    QTest::newRow("author") << QByteArray("(Author)") << int(Line_Kind::Author);
    QTest::newRow("note") << QByteArray("/") << int(Line_Kind::Note_Start);
    // The first byte alone decides, so text after the backslash does not turn the line into poem
    // text.
    QTest::newRow("end with trailing text") << QByteArray("\\ rest") << int(Line_Kind::End);
    QTest::newRow("empty line") << QByteArray() << int(Line_Kind::Text);
    // GBK bytes as they lie in a library; the first, 0xb4, is none of the markers.
    QTest::newRow("chinese text") << QByteArray("\xb4\xb2\xc7\xb0") << int(Line_Kind::Text);
    QTest::newRow("marker not first") << QByteArray(" [x]") << int(Line_Kind::Text);
}

void Tst_Lib_Format::kind_of()
{
    QFETCH(QByteArray, line);
    QFETCH(int, kind);
    QCOMPARE(int(Kind_Of(line)), kind);
}

void Tst_Lib_Format::strip_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("both");
    QTest::addColumn<QString>("first");

    QTest::newRow("ascii") << QStringLiteral("<Title One>") << QStringLiteral("Title One")
                           << QStringLiteral("Title One>");
    QTest::newRow("chinese counts characters")
        << QStringLiteral("<静夜思>") << QStringLiteral("静夜思") << QStringLiteral("静夜思>");
    // Strip_Both takes off the first and last characters without looking at what they are: here
    // the last is the space, so the closing bracket stays.
    QTest::newRow("space after the bracket")
        << QStringLiteral("[五言] ") << QStringLiteral("五言]") << QStringLiteral("五言] ");
    // Once the first character is gone there is nothing left to cut at the end, and the result has
    // to be empty.
    QTest::newRow("one character") << QStringLiteral("(") << QString() << QString();
    QTest::newRow("two characters") << QStringLiteral("()") << QString() << QStringLiteral(")");
}

void Tst_Lib_Format::strip()
{
    QFETCH(QString, line);
    QFETCH(QString, both);
    QFETCH(QString, first);
    QCOMPARE(Strip_Both(line), both);
    QCOMPARE(Strip_First(line), first);
}

void Tst_Lib_Format::write_poem_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("author");
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("note");
    QTest::addColumn<QByteArray>("bytes");

    // Offset 142 is where the second poem's title line starts, so mid(142) is the fixture from
    // there to its end, and the record must match it byte for byte.
    QTest::newRow("the second poem of the example")
        << QStringLiteral("Title Two") << QStringLiteral("Author Y") << QStringLiteral("Only line of poem two")
        << QStringLiteral("Note on poem two") << Fixture_Bytes(QStringLiteral("example.lib")).mid(142);
    QTest::newRow("empty note is a lone slash") << QStringLiteral("T") << QStringLiteral("A") << QStringLiteral("b")
                                                << QString() << QByteArray("<T>\r\n(A)\r\nb\r\n/\r\n\\\r\n");
    QTest::newRow("lines of body and note")
        << QStringLiteral("T") << QStringLiteral("A") << QStringLiteral("b1\r\nb2") << QStringLiteral("n1\r\nn2")
        << QByteArray("<T>\r\n(A)\r\nb1\r\nb2\r\n/n1\r\nn2\r\n\\\r\n");
    // The body's own line end is kept and the writer adds one more, which leaves an empty line
    // before the slash.
    QTest::newRow("body ending with a line end gives an empty line")
        << QStringLiteral("T") << QStringLiteral("A") << QStringLiteral("b\r\n") << QString()
        << QByteArray("<T>\r\n(A)\r\nb\r\n\r\n/\r\n\\\r\n");
    // The title line is a bracket, three characters of two bytes each, a bracket and CR LF: 1 + 6
    // + 1 + 2 = 10.
    QTest::newRow("chinese title of three characters takes ten bytes")
        << QStringLiteral("静夜思") << QStringLiteral("李白") << QStringLiteral("床前明月光") << QString()
        << QByteArray("<\xbe\xb2\xd2\xb9\xcb\xbc>\r\n(\xc0\xee\xb0\xd7)"
                      "\r\n\xb4\xb2\xc7\xb0\xc3\xf7\xd4\xc2\xb9\xe2\r\n/\r\n\\\r\n");
}

void Tst_Lib_Format::write_poem()
{
    QFETCH(QString, title);
    QFETCH(QString, author);
    QFETCH(QString, body);
    QFETCH(QString, note);
    QFETCH(QByteArray, bytes);

    QByteArray out;
    QVERIFY(Gbk_Encode(Poem_Record_Lines(title, author, body, note), &out));
    QCOMPARE(out, bytes);
}

void Tst_Lib_Format::write_poem_refuses_unencodable()
{
    QByteArray out;
    QVERIFY(!Gbk_Encode(
        Poem_Record_Lines(QStringLiteral("T"), QStringLiteral("A"), QStringLiteral("白\u4759"), QString()), &out));
    // Failure has to be reported by the return value; a question mark in the output would mean the
    // character was quietly replaced.
    QVERIFY(!out.contains('?'));
}

void Tst_Lib_Format::write_cat_header()
{
    QByteArray out;
    QVERIFY(Gbk_Encode(Cat_Header_Lines(QStringLiteral("Category A")), &out));
    QCOMPARE(out, QByteArray("[Category A]\r\n"));
}

QTEST_GUILESS_MAIN(Tst_Lib_Format)
#include "tst_lib_format.moc"
