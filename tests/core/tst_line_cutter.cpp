/*
 * Checks how bytes are cut into lines. For a table row, a cursor walks the bytes to their end
 * while texts, line ends and start positions are gathered in three parallel lists, compared with
 * the row's afterwards. Another test calls the cutting function directly, to compare a search
 * begun at the line's start with one begun further in.
 */
#include "line_cutter.h"

#include <QTest>

using Texts = QList<QByteArray>;
using Ends = QList<Line_End>;
using Positions = QList<Lib_Pos>;

Q_DECLARE_METATYPE(Line_End)

class Tst_Line_Cutter : public QObject
{
    Q_OBJECT

private slots:
    void cuts_lines_data();
    void cuts_lines();
    void a_search_from_inside_the_line_finds_the_same_end();
};

void Tst_Line_Cutter::cuts_lines_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<Texts>("lines");
    QTest::addColumn<Ends>("ends");
    QTest::addColumn<Positions>("starts");

    QTest::newRow("CR LF ends a line and belongs to no text")
        << QByteArray("ab\r\ncd\r\n") << Texts{"ab", "cd"} << Ends{Line_End::Cr_Lf, Line_End::Cr_Lf} << Positions{0, 4};
    QTest::newRow("an LF alone ends a line too")
        << QByteArray("ab\ncd\n") << Texts{"ab", "cd"} << Ends{Line_End::Lf, Line_End::Lf} << Positions{0, 3};
    QTest::newRow("a last line without a line end is a line")
        << QByteArray("ab\r\ncd") << Texts{"ab", "cd"} << Ends{Line_End::Cr_Lf, Line_End::None} << Positions{0, 4};
    QTest::newRow("a CR inside a line is text")
        << QByteArray("a\rb\r\n") << Texts{"a\rb"} << Ends{Line_End::Cr_Lf} << Positions{0};
    QTest::newRow("a CR at the very end, with no LF after it, is text")
        << QByteArray("ab\r") << Texts{"ab\r"} << Ends{Line_End::None} << Positions{0};
    // The first line is bytes 0 and 1, so the second starts at 2 and its text is empty as well.
    QTest::newRow("empty lines are lines")
        << QByteArray("\r\n\n") << Texts{"", ""} << Ends{Line_End::Cr_Lf, Line_End::Lf} << Positions{0, 2};
    QTest::newRow("no bytes are no lines") << QByteArray() << Texts{} << Ends{} << Positions{};
}

void Tst_Line_Cutter::cuts_lines()
{
    QFETCH(QByteArray, bytes);
    QFETCH(Texts, lines);
    QFETCH(Ends, ends);
    QFETCH(Positions, starts);

    Texts got;
    Ends got_ends;
    Positions got_starts;
    Line_Cursor cursor(bytes);
    while (!cursor.At_End()) {
        // The position is taken before the read, which moves the cursor on; the kind of line end
        // is asked for after it, as it belongs to the line just read.
        got_starts.append(cursor.Pos());
        got.append(cursor.Read_Line().toByteArray());
        got_ends.append(cursor.Last_End());
    }
    QCOMPARE(got, lines);
    QCOMPARE(got_ends, ends);
    QCOMPARE(got_starts, starts);
}

void Tst_Line_Cutter::a_search_from_inside_the_line_finds_the_same_end()
{
    const QByteArray bytes("abc\r\nd");
    const Line_Cut from_start = Cut_Line(bytes, 0);
    // Byte 4 is the LF itself. The search starts past the CR at 3, which must still count as part
    // of the line end.
    const Line_Cut from_inside = Cut_Line(bytes, 0, 4);
    QCOMPARE(from_inside.m_Text_End, from_start.m_Text_End);
    QCOMPARE(from_inside.m_Next, from_start.m_Next);
    QCOMPARE(from_inside.m_End, Line_End::Cr_Lf);
}

QTEST_GUILESS_MAIN(Tst_Line_Cutter)
#include "tst_line_cutter.moc"
