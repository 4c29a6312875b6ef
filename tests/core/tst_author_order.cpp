/*
 * Checks that Sort_Authors reorders a list of names in place into pinyin order. A row gives a list
 * and the order expected of it: an empty entry comes first, and names sharing a first syllable go
 * by the next one (bai, qi, shang).
 */
#include "author_order.h"

#include <QTest>

class Tst_Author_Order : public QObject
{
    Q_OBJECT

private slots:
    void sorted_data();
    void sorted();
};

void Tst_Author_Order::sorted_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("sorted");

    QTest::newRow("by pinyin") << QStringList{"王维", "杜甫", "李白", "白居易"}
                               << QStringList{"白居易", "杜甫", "李白", "王维"};
    QTest::newRow("empty entry first") << QStringList{"孟浩然", "", "贺知章"} << QStringList{"", "贺知章", "孟浩然"};
    QTest::newRow("same first syllable") << QStringList{"李商隐", "李白", "李颀"}
                                         << QStringList{"李白", "李颀", "李商隐"};
}

void Tst_Author_Order::sorted()
{
    QFETCH(QStringList, names);
    QFETCH(QStringList, sorted);
    Sort_Authors(names);
    QCOMPARE(names, sorted);
}

QTEST_GUILESS_MAIN(Tst_Author_Order)
#include "tst_author_order.moc"
