#include "gbk_text.h"

#include <QTest>

class Tst_Gbk_Text : public QObject
{
    Q_OBJECT

private slots:
    void decode_data();
    void decode();
    void encode_data();
    void encode();
    void every_unit_round_trips();
};

void Tst_Gbk_Text::decode_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");

    const QString bad(QChar::ReplacementCharacter);
    QTest::newRow("ascii") << QByteArray("(Author X)") << QStringLiteral("(Author X)");
    QTest::newRow("two-byte characters") << QByteArray("\xc0\xee\xb0\xd7") << QStringLiteral("李白");
    QTest::newRow("trail byte that is a backslash") << QByteArray("\x81\x5c") << QStringLiteral("乗");
    QTest::newRow("lead byte cut off at the end") << QByteArray("\xc0\xee\xb0") << QStringLiteral("李") + bad;
    QTest::newRow("lead byte before ascii") << QByteArray("\xc0 A") << bad + QStringLiteral(" A");
    QTest::newRow("lead byte before a control byte") << QByteArray("\x81\x7f") << bad + QChar(0x7f);
    QTest::newRow("two broken units") << QByteArray("\xb0\x20\xb0") << bad + u' ' + bad;
    QTest::newRow("empty") << QByteArray() << QString();
}

void Tst_Gbk_Text::decode()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QCOMPARE(Gbk_Decode(bytes), text);
}

void Tst_Gbk_Text::encode_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("encodable");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("first_unencodable");

    QTest::newRow("chinese") << QStringLiteral("静夜思") << true << QByteArray("\xbe\xb2\xd2\xb9\xcb\xbc") << QString();
    QTest::newRow("ascii") << QStringLiteral("a\\b") << true << QByteArray("a\\b") << QString();
    QTest::newRow("character outside gbk")
        << QStringLiteral("白\u4759首") << false << QByteArray() << QStringLiteral("\u4759");
    QTest::newRow("character beyond the bmp")
        << QStringLiteral("字\U0002A6A2") << false << QByteArray() << QStringLiteral("\U0002A6A2");
    QTest::newRow("replacement character")
        << QString(QChar::ReplacementCharacter) << false << QByteArray() << QString(QChar::ReplacementCharacter);
}

void Tst_Gbk_Text::encode()
{
    QFETCH(QString, text);
    QFETCH(bool, encodable);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, first_unencodable);

    QByteArray out;
    QCOMPARE(Gbk_Encode(text, &out), encodable);
    if (encodable) {
        QCOMPARE(out, bytes);
        QCOMPARE(Gbk_Decode(out), text);
    }
    QCOMPARE(First_Unencodable(text), first_unencodable);
}

// The poem-text search compares bytes: that is exact only while every
// character unit decodes to one character and encodes back to its bytes.
void Tst_Gbk_Text::every_unit_round_trips()
{
    QList<QByteArray> units;
    for (int first = 0; first < 256; ++first) {
        const char probe[2] = {char(first), '\x40'};
        if (Gbk_Unit_Width(QByteArrayView(probe, 2), 0) == 1) {
            units.append(QByteArray(1, char(first)));
            continue;
        }
        for (int second = 0x40; second <= 0xFE; ++second) {
            const char pair[2] = {char(first), char(second)};
            if (second != 0x7F)
                units.append(QByteArray(pair, 2));
        }
    }
    QCOMPARE(units.size(), 256 - 126 + 126 * 190);
    for (const QByteArray &unit : units) {
        QCOMPARE(Gbk_Unit_Width(unit, 0), unit.size());
        const QString text = Gbk_Decode(unit);
        QVERIFY2(text.size() == 1 && text != QChar(QChar::ReplacementCharacter), unit.toHex().constData());
        QByteArray again;
        QVERIFY(Gbk_Encode(text, &again));
        QCOMPARE(again, unit);
    }
}

QTEST_GUILESS_MAIN(Tst_Gbk_Text)
#include "tst_gbk_text.moc"
