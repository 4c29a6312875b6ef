/*
 * Sets the counts of a Lib_Index by hand, without reading a library, and checks that
 * Overflow_Message gives both the counts found and the limits.
 */
#include "lib_reader.h"
#include "messages.h"

#include <QtTest>

// The message about a library beyond the index's capacity names what the
// file holds and what the programs can show.
class Tst_Messages : public QObject
{
    Q_OBJECT

private slots:
    void overflow_message_data();
    void overflow_message();
};

void Tst_Messages::overflow_message_data()
{
    QTest::addColumn<int>("poems");
    QTest::addColumn<int>("authors");
    QTest::addColumn<int>("cats");

    // Each row exceeds just one limit, by one: 51 categories against 50, 502 poems against 501,
    // 152 authors against 151.
    QTest::newRow("51 categories") << 51 << 51 << 51;
    QTest::newRow("502 poems") << 502 << 10 << 1;
    QTest::newRow("152 authors") << 152 << 152 << 1;
}

void Tst_Messages::overflow_message()
{
    QFETCH(int, poems);
    QFETCH(int, authors);
    QFETCH(int, cats);

    Lib_Index index;
    index.Poems_In_File = poems;
    index.Authors_In_File = authors;
    index.Cats_In_File = cats;
    // Confirms that a single count above its limit is enough to overflow the index.
    QVERIFY(index.Overflowed());
    const QString message = Overflow_Message(index);
    const QString found = QStringLiteral("%1首诗、%2位作者、%3种格律").arg(poems).arg(authors).arg(cats);
    QVERIFY2(message.contains(found), qPrintable(message));
    QVERIFY(message.contains(QStringLiteral("最多501首诗、151位作者、50种格律")));
}

QTEST_GUILESS_MAIN(Tst_Messages)
#include "tst_messages.moc"
