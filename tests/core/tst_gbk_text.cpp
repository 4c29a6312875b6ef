#include "gbk_text.h"

#include <QTest>

#include <iconv.h>

namespace {

// True when glibc's GBK decoder, a strict reader, takes these bytes.
bool Iconv_Reads(const QByteArray &bytes)
{
    const iconv_t cd = iconv_open("UTF-8", "GBK");
    if (cd == iconv_t(-1))
        return false;
    QByteArray in = bytes;
    char out[64];
    char *in_at = in.data();
    char *out_at = out;
    size_t in_left = size_t(in.size());
    size_t out_left = sizeof out;
    const bool read = iconv(cd, &in_at, &in_left, &out_at, &out_left) != size_t(-1) && in_left == 0;
    iconv_close(cd);
    return read;
}

} // namespace

class Tst_Gbk_Text : public QObject
{
    Q_OBJECT

private slots:
    void decode_data();
    void decode();
    void encode_data();
    void encode();
    void every_unit_round_trips();
    void first_refused_data();
    void first_refused();
    void every_character_stored_is_read_by_strict_readers();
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

void Tst_Gbk_Text::first_refused_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("refused");
    QTest::addColumn<int>("why");

    const int none = int(Gbk_Refusal::None);
    const int missing = int(Gbk_Refusal::Not_In_Gbk);
    const int not_portable = int(Gbk_Refusal::Not_Portable);
    QTest::newRow("chinese and ascii are stored") << QStringLiteral("静夜思 a\\b") << QString() << none;
    QTest::newRow("a character outside GBK is missing") << QStringLiteral("白\u4759首") << "\u4759" << missing;
    QTest::newRow("a character beyond the BMP is missing") << QStringLiteral("字\U0002A6A2") << "\U0002A6A2" << missing;
    QTest::newRow("the euro sign, the single byte 0x80, is refused") << QStringLiteral("价€五") << "€" << not_portable;
    QTest::newRow("the first private use character, user-defined AAA1, is refused")
        << QStringLiteral("字\uE000") << "\uE000" << not_portable;
    QTest::newRow("the last character of user-defined area 2, FEFE, is refused")
        << QStringLiteral("\uE4C5") << "\uE4C5" << not_portable;
    QTest::newRow("a character of user-defined area 3, A140, is refused")
        << QStringLiteral("\uE4C6") << "\uE4C6" << not_portable;
    QTest::newRow("a private use character on an unassigned code, A2AB, is refused")
        << QStringLiteral("\uE766") << "\uE766" << not_portable;
    QTest::newRow("a byte order mark at the start is refused")
        << QStringLiteral("\uFEFF床前") << QStringLiteral("\uFEFF") << not_portable;
    QTest::newRow("a byte order mark in the middle is refused")
        << QStringLiteral("床\uFEFF前") << QStringLiteral("\uFEFF") << not_portable;
    QTest::newRow("the first refused character is named") << QStringLiteral("€\u4759") << "€" << not_portable;
}

void Tst_Gbk_Text::first_refused()
{
    QFETCH(QString, text);
    QFETCH(QString, refused);
    QFETCH(int, why);

    const Refused_Char found = First_Refused(text);
    QCOMPARE(found.Char, refused);
    QCOMPARE(int(found.Why), why);
}

// Whatever the manager stores, a strict GBK reader reads back.
void Tst_Gbk_Text::every_character_stored_is_read_by_strict_readers()
{
    int stored = 0;
    for (char32_t c = 0x80; c <= 0xFFFF; ++c) {
        if (c >= 0xD800 && c <= 0xDFFF)
            continue;
        const QString text = QString::fromUcs4(&c, 1);
        if (First_Refused(text).Why != Gbk_Refusal::None)
            continue;
        ++stored;
        QByteArray bytes;
        QVERIFY(Gbk_Encode(text, &bytes));
        QVERIFY2(Iconv_Reads(bytes), qPrintable(QStringLiteral("U+%1").arg(uint(c), 4, 16, QChar(u'0'))));
    }
    // GBK's 21886 characters, less the euro sign's single byte.
    QVERIFY(stored > 21000);
}

QTEST_GUILESS_MAIN(Tst_Gbk_Text)
#include "tst_gbk_text.moc"
