/*
 * Checks the GBK text functions against independent readers: Qt's encoder, glibc's iconv and, for
 * the lookup tables, the project's own decoder. Rows of chosen bytes fix the edges of the code
 * areas, and loops over whole ranges of bytes or characters show that the fast lookups give what
 * decoding or encoding gives. A unit is one byte, or a lead byte 81 to FE with a trail byte 40 to
 * FE other than 7F. The verdict on a unit is Read, Refused when it decodes but strict readers
 * reject it, or Broken when it is no GBK.
 */
#include "gbk_text.h"
#include "visible_text.h"

#include <QHash>
#include <QStringEncoder>
#include <QTest>

#include <iconv.h>

namespace {

// True when glibc's GBK decoder, a strict reader, takes these bytes.
bool Iconv_Reads(const QByteArray &bytes)
{
    // The arguments go target first, then source. If the conversion cannot be opened the answer is
    // false, so the test that relies on it fails instead of passing unchecked.
    const iconv_t cd = iconv_open("UTF-8", "GBK");
    if (cd == iconv_t(-1))
        return false;
    // iconv takes a pointer to writable input and moves it along, so it works on a copy that the
    // caller's bytes do not share.
    QByteArray in = bytes;
    // Room for a single character, which is what the caller passes. Longer input could fill it,
    // and iconv would then report an error although the bytes are fine.
    char out[64];
    char *in_at = in.data();
    char *out_at = out;
    size_t in_left = size_t(in.size());
    size_t out_left = sizeof out;
    // A result other than -1 is success even when it is not 0, as iconv returns a count of inexact
    // conversions. The rest of the condition makes sure that no byte is left unread.
    const bool read = iconv(cd, &in_at, &in_left, &out_at, &out_left) != size_t(-1) && in_left == 0;
    iconv_close(cd);
    return read;
}

// The verdict that what the decoder makes of a unit gives: U+FFFD is no
// GBK, and so is 0xFF, which code page 936 alone reads (as U+F8F5).
Gbk_Verdict Decoders_Verdict(const QByteArray &unit)
{
    // A line feed after the unit keeps a lone lead byte from ending the input.
    const QChar shown = Gbk_Decode(unit + '\n').at(0);
    // Broken has to be settled first, since the test below only tells Read from Refused. B0 alone
    // shows as U+FFFD and is Broken, 80 shows as the euro sign and is Refused, and B0 A1 shows as
    // 啊 and is Read.
    if (shown == QChar::ReplacementCharacter || unit == "\xff")
        return Gbk_Verdict::Broken;
    return Strictly_Rejected(shown) ? Gbk_Verdict::Refused : Gbk_Verdict::Read;
}

} // namespace

// Two kinds of test stand side by side: rows that name a single boundary, so a failure says what
// went wrong, and loops that cover a range in full, so that nothing between the rows is missed.
class Tst_Gbk_Text : public QObject
{
    Q_OBJECT

private slots:
    void decode_data();
    void decode();
    void encode_data();
    void encode();
    void every_character_encodes_as_the_encoder_gives_it();
    void every_unit_round_trips();
    void every_unit_is_looked_up_as_decoded();
    void strictly_rejected_data();
    void strictly_rejected();
    void user_defined_areas_are_strictly_rejected();
    void every_character_stored_is_read_by_strict_readers();
    void verdict_data();
    void verdict();
    void every_verdict_is_the_decoders();
};

void Tst_Gbk_Text::decode_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");

    const QString bad(QChar::ReplacementCharacter);
    QTest::newRow("ascii") << QByteArray("(Author X)") << QStringLiteral("(Author X)");
    QTest::newRow("two-byte characters") << QByteArray("\xc0\xee\xb0\xd7") << QStringLiteral("李白");
    // The byte 5C belongs to the character here. A decoder that looked for backslashes byte by
    // byte would split the pair.
    QTest::newRow("trail byte that is a backslash") << QByteArray("\x81\x5c") << QStringLiteral("乗");
    QTest::newRow("lead byte cut off at the end") << QByteArray("\xc0\xee\xb0") << QStringLiteral("李") + bad;
    // A broken lead byte costs itself alone: C0 becomes U+FFFD and the space after it is kept,
    // since 20 is no trail byte.
    QTest::newRow("lead byte before ascii") << QByteArray("\xc0 A") << bad + QStringLiteral(" A");
    QTest::newRow("lead byte before a control byte") << QByteArray("\x81\x7f") << bad + QChar(0x7f);
    // Both broken bytes give a mark of their own, one before a space and one at the end of the
    // input, and the space between them survives.
    QTest::newRow("two broken units") << QByteArray("\xb0\x20\xb0") << bad + u' ' + bad;
    QTest::newRow("empty") << QByteArray() << QString();
}

void Tst_Gbk_Text::decode()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QCOMPARE(Gbk_Decode(bytes), text);
    // The second decoder must agree with the first on damaged input too, in the number of
    // replacement marks as well as in the characters.
    QCOMPARE(Gbk_Decode_Units(bytes), text);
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
    // This character takes two QChars, and the answer has to hold both. Half of the pair would not
    // be a character.
    QTest::newRow("character beyond the bmp")
        << QStringLiteral("字\U0002A6A2") << false << QByteArray() << QStringLiteral("\U0002A6A2");
    // Decoding damaged bytes yields this mark, but it has no GBK code, so a text with such damage
    // is refused instead of being encoded as something else.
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
    // The output bytes are compared for successful encoding alone; what a refused text leaves in
    // them is not settled here.
    if (encodable) {
        QCOMPARE(out, bytes);
        QCOMPARE(Gbk_Decode(out), text);
    }
    // Both functions must give the same verdict: the expected string is empty exactly in the rows
    // where encoding succeeds.
    QCOMPARE(First_Unencodable(text), first_unencodable);
}

// Most texts are encoded through a table of codes made from the encoder:
// each character of the first plane, alone and among others, gets the
// encoder's own bytes, or is refused as the encoder refuses it.
void Tst_Gbk_Text::every_character_encodes_as_the_encoder_gives_it()
{
    // The counter is wider than 16 bits, so that it can reach 0x10000 and end the loop. Lone
    // surrogates are included, and Gbk_Encode has to refuse them as the encoder does.
    for (char32_t c = 0; c < 0x10000; ++c) {
        // Made anew for each character, because hasError stays set once a character has failed and
        // would spoil the verdict on those after it.
        QStringEncoder encoder("GBK", QStringEncoder::Flag::Stateless);
        const QString text = QStringLiteral("诗a") + QChar(c) + QStringLiteral("句");
        // The encoder returns an object that converts when it is turned into bytes. Naming
        // QByteArray as the type makes that happen here, before hasError is asked.
        const QByteArray expected = encoder.encode(text);
        QByteArray out;
        const bool encoded = Gbk_Encode(text, &out);
        // Exactly one of the two may be true: either the text was encoded or the encoder met an
        // error.
        QVERIFY2(encoded != encoder.hasError(), qPrintable(Code_Point(c)));
        if (encoded)
            QVERIFY2(out == expected, qPrintable(Code_Point(c)));
    }
}

// The poem-text search compares bytes: that is exact only while every
// character unit decodes to one character and encodes back to its bytes.
void Tst_Gbk_Text::every_unit_round_trips()
{
    QList<QByteArray> units;
    for (int first = 0; first < 256; ++first) {
        // 40 is a valid trail byte, so a width of 1 for this pair means that the first byte cannot
        // be a lead byte and is a unit by itself.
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
    // There are 126 lead bytes, 81 to FE, which leaves 130 single bytes. Trail bytes 40 to FE less
    // 7F make 190, so the list holds 130 + 23940 = 24070 units. The count guards against a wrong
    // width quietly shortening the list.
    QCOMPARE(units.size(), 256 - 126 + 126 * 190);
    for (const QByteArray &unit : units) {
        QCOMPARE(Gbk_Unit_Width(unit, 0), unit.size());
        const QString text = Gbk_Decode(unit);
        QVERIFY2(text.size() == 1 && text != QChar(QChar::ReplacementCharacter), unit.toHex().constData());
        QByteArray again;
        QVERIFY(Gbk_Encode(text, &again));
        // Getting the same bytes back also proves that no two units decode to the same character,
        // without which equal text could hide behind different bytes.
        QCOMPARE(again, unit);
    }
}

// The table the check judges bytes by gives what the decoder gives, for
// every single byte and every pair of a lead and a trail byte.
void Tst_Gbk_Text::every_unit_is_looked_up_as_decoded()
{
    QList<QByteArray> units;
    // All 256 bytes are tried alone, lead bytes included, which the round trip above leaves out
    // because they decode to U+FFFD.
    for (int b = 0; b < 0x100; ++b)
        units.append(QByteArray(1, char(b)));
    for (int lead = 0x81; lead <= 0xFE; ++lead) {
        for (int trail = 0x40; trail <= 0xFE; ++trail) {
            if (trail != 0x7F)
                units.append(QByteArray(1, char(lead)) + char(trail));
        }
    }
    for (const QByteArray &unit : units) {
        // A line feed after the unit keeps a lone lead byte from ending the input.
        const QString decoded = Gbk_Decode(unit + '\n');
        // The decoded text is the unit's character and the line feed. The lookup gets the unit
        // without the line feed, so a lone lead byte is also tried at the very end of its input.
        QVERIFY2(decoded.size() == 2 && Gbk_Unit_Char(unit, 0) == decoded[0], unit.toHex().constData());
    }
}

void Tst_Gbk_Text::strictly_rejected_data()
{
    // Each row is one complete unit, a requirement that the test checks before it looks at the
    // character.
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("rejected");

    QTest::newRow("a common character is read everywhere") << QByteArray("\xc0\xee") << false;
    QTest::newRow("the middle dot is read everywhere") << QByteArray("\xa1\xa4") << false;
    QTest::newRow("a small roman numeral is read everywhere") << QByteArray("\xa2\xa1") << false;
    QTest::newRow("the last level-two character is read everywhere") << QByteArray("\xf7\xfe") << false;
    // The byte 80 decodes to the euro sign, but strict GBK readers do not know it, so decoding
    // well is not enough to be accepted.
    QTest::newRow("the euro byte is refused") << QByteArray("\x80") << true;
    QTest::newRow("the first user-defined code is refused") << QByteArray("\xaa\xa1") << true;
    QTest::newRow("the last user-defined code is refused") << QByteArray("\xfe\xfe") << true;
    QTest::newRow("a code of the lower user-defined area is refused") << QByteArray("\xa1\x40") << true;
    QTest::newRow("an unassigned symbol code is refused") << QByteArray("\xa2\xab") << true;
}

void Tst_Gbk_Text::strictly_rejected()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, rejected);
    const QString text = Gbk_Decode(bytes);
    // Has to come before the index below, which needs a text that is not empty.
    QCOMPARE(text.size(), 1);
    QCOMPARE(Strictly_Rejected(text[0]), rejected);
    // 春 is accepted, so the search must go on past the first character and return the refused one,
    // or an empty string when there is none.
    QCOMPARE(First_Strictly_Rejected(QStringLiteral("春") + text), rejected ? text : QString());
}

void Tst_Gbk_Text::user_defined_areas_are_strictly_rejected()
{
    // Checks a rectangle of codes with all four bounds included. A failing QVERIFY2 returns from
    // this lambda alone, so the areas after it are still checked.
    const auto check = [](int lead_low, int lead_high, int trail_low, int trail_high) {
        for (int lead = lead_low; lead <= lead_high; ++lead) {
            for (int trail = trail_low; trail <= trail_high; ++trail) {
                // 7F is never a trail byte, so a pair with it is no character and would decode to
                // more than one.
                if (trail == 0x7F)
                    continue;
                const char pair[2] = {char(lead), char(trail)};
                const QString text = Gbk_Decode(QByteArrayView(pair, 2));
                QVERIFY2(text.size() == 1 && Strictly_Rejected(text[0]), QByteArray(pair, 2).toHex().constData());
            }
        }
    };
    // The areas hold 6 × 94 = 564 and 7 × 94 = 658 codes, and the lower one 7 × 96 = 672, as its
    // trails 40 to A0 skip 7F.
    check(0xAA, 0xAF, 0xA1, 0xFE);
    check(0xF8, 0xFE, 0xA1, 0xFE);
    check(0xA1, 0xA7, 0x40, 0xA0);
}

// Every character that GBK encodes and Strictly_Rejected lets through, a
// strict GBK reader reads back.
void Tst_Gbk_Text::every_character_stored_is_read_by_strict_readers()
{
    // Counts the characters that really reach iconv. Without it the loop could skip everything,
    // for instance if encoding always failed, and still pass.
    int stored = 0;
    for (char32_t c = 0x80; c <= 0xFFFF; ++c) {
        // Surrogates are halves of a pair and not characters, so they have no text of their own to
        // encode.
        if (c >= 0xD800 && c <= 0xDFFF)
            continue;
        const QString text = QString::fromUcs4(&c, 1);
        QByteArray bytes;
        if (!Gbk_Encode(text, &bytes) || bytes.isEmpty() || Strictly_Rejected(text[0]))
            continue;
        ++stored;
        QVERIFY2(Iconv_Reads(bytes), qPrintable(QStringLiteral("U+%1").arg(uint(c), 4, 16, QChar(u'0'))));
    }
    // GBK's 21886 characters, less the euro sign's single byte.
    QVERIFY(stored > 21000);
}

void Tst_Gbk_Text::verdict_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("verdict");

    // The column type is int, so the enum values are cast once here and the results are cast in
    // verdict().
    const int read = int(Gbk_Verdict::Read);
    const int refused = int(Gbk_Verdict::Refused);
    const int broken = int(Gbk_Verdict::Broken);
    QTest::newRow("a delete byte is read") << QByteArray("\x7f") << read;
    QTest::newRow("the euro byte is refused") << QByteArray("\x80") << refused;
    // 80 is no lead byte, so the 40 after it is a character of its own. The table is asked with
    // both bytes and must give the same answer as for 80 alone.
    QTest::newRow("the euro byte is refused before a trail byte") << QByteArray("\x80\x40") << refused;
    QTest::newRow("the first code is read") << QByteArray("\x81\x40") << read;
    // This row and the ones after it close in on the trail range from outside: 3F lies just below
    // 40, 7F is the gap inside, and FF lies just above FE.
    QTest::newRow("a lead byte before 0x3F is broken") << QByteArray("\x81\x3f") << broken;
    QTest::newRow("a lead byte before 0x7F is broken") << QByteArray("\x81\x7f") << broken;
    QTest::newRow("a lead byte before 0xFF is broken") << QByteArray("\x81\xff") << broken;
    QTest::newRow("a lead byte at the end of the text is broken") << QByteArray("\x81") << broken;
    QTest::newRow("the trail 0x7E is read") << QByteArray("\x81\x7e") << read;
    QTest::newRow("the trail 0x80 is read") << QByteArray("\x81\x80") << read;
    QTest::newRow("the trail 0xFE is read") << QByteArray("\x81\xfe") << read;
    QTest::newRow("the byte 0xFF is broken") << QByteArray("\xff\x40") << broken;
    QTest::newRow("the ideographic space is read") << QByteArray("\xa1\xa1") << read;
    QTest::newRow("the stand-in mark is read") << QByteArray("\xa1\xfe") << read;
    // The area is a rectangle, not a run of codes from A140 to A7A0: A1A1 lies between the two in
    // number but its trail is above A0, and it is read.
    QTest::newRow("the lower user-defined area begins at A140") << QByteArray("\xa1\x40") << refused;
    QTest::newRow("the lower user-defined area ends at A7A0") << QByteArray("\xa7\xa0") << refused;
    QTest::newRow("the code after the lower user-defined area is read") << QByteArray("\xa8\x40") << read;
    QTest::newRow("the code before an unassigned block is read") << QByteArray("\xa2\xaa") << read;
    QTest::newRow("an unassigned block begins at A2AB") << QByteArray("\xa2\xab") << refused;
    QTest::newRow("an unassigned block ends at A2B0") << QByteArray("\xa2\xb0") << refused;
    QTest::newRow("the code after an unassigned block is read") << QByteArray("\xa2\xb1") << read;
    QTest::newRow("a lone unassigned code is refused") << QByteArray("\xa6\xf3") << refused;
    QTest::newRow("the code before the first user-defined area is read") << QByteArray("\xa9\xef") << read;
    // The upper areas begin at trail A1, so AAA0 is an ordinary character although AAA1, the next
    // code, is refused.
    QTest::newRow("the trail A0 of the first user-defined lead is read") << QByteArray("\xaa\xa0") << read;
    QTest::newRow("the first user-defined area begins at AAA1") << QByteArray("\xaa\xa1") << refused;
    QTest::newRow("the first user-defined area ends at AFFE") << QByteArray("\xaf\xfe") << refused;
    QTest::newRow("the first level-one character is read") << QByteArray("\xb0\xa1") << read;
    QTest::newRow("the last level-one character is read") << QByteArray("\xd7\xf9") << read;
    QTest::newRow("the codes after the last level-one character are refused") << QByteArray("\xd7\xfa") << refused;
    QTest::newRow("the last level-two character is read") << QByteArray("\xf7\xfe") << read;
    QTest::newRow("the second user-defined area begins at F8A1") << QByteArray("\xf8\xa1") << refused;
    QTest::newRow("the trail A0 of the second user-defined lead is read") << QByteArray("\xf8\xa0") << read;
    QTest::newRow("the last assigned code of the last lead is read") << QByteArray("\xfe\x4f") << read;
    QTest::newRow("the last lead's unassigned codes begin at FE50") << QByteArray("\xfe\x50") << refused;
    // The run that begins at FE50 is interrupted by the trail 7F, which makes a broken pair. This
    // row checks that refusal resumes on the other side of the gap.
    QTest::newRow("the last lead's unassigned codes go on after FE7F") << QByteArray("\xfe\x80") << refused;
    QTest::newRow("the last code is refused") << QByteArray("\xfe\xfe") << refused;
}

void Tst_Gbk_Text::verdict()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, verdict);
    // A single byte is looked up as if 0 followed it. 0 is no trail byte, so a lead byte at the
    // end of a text gets the verdict Broken, as it would before any other byte that cannot
    // complete it.
    const int next = bytes.size() > 1 ? uchar(bytes[1]) : 0;
    // The first byte is the high half of the index: 81 40 gives 0x8140, or 33088. The casts to
    // uchar matter because a char may be signed, and 81 would then turn into a huge index.
    QCOMPARE(int(Gbk_Verdict_Table()[size_t(uchar(bytes[0])) << 8 | size_t(next)]), verdict);
    // The decoder is given the unit alone. For 80 40 that is 80, and for 81 3F it is 81, since in
    // both the second byte belongs to what follows.
    QCOMPARE(int(Decoders_Verdict(bytes.first(Gbk_Unit_Width(bytes, 0)))), verdict);
}

// The check judges bytes by the table alone: it must take every unit as
// the decoder takes it, for every byte and every byte after it; and a
// unit it reads is never a control character, so that a name of such
// units holds none.
void Tst_Gbk_Text::every_verdict_is_the_decoders()
{
    // Remembers the verdict for each unit, because many pairs share one: the loops visit 65536
    // pairs but only 24196 units, 256 single bytes and 23940 full pairs. Decoding again for each
    // pair would repeat the slow part.
    QHash<QByteArray, Gbk_Verdict> decoders;
    for (int first = 0; first < 0x100; ++first) {
        for (int next = 0; next < 0x100; ++next) {
            const QByteArray pair = QByteArray(1, char(first)) + char(next);
            // Cuts off the second byte when it is not part of the unit, so that all pairs with the
            // same first unit are held to one verdict.
            const QByteArray unit = pair.first(Gbk_Unit_Width(pair, 0));
            if (!decoders.contains(unit))
                decoders.insert(unit, Decoders_Verdict(unit));
            const Gbk_Verdict verdict = Gbk_Verdict_Table()[size_t(first) << 8 | size_t(next)];
            QVERIFY2(verdict == decoders.value(unit), pair.toHex().constData());
            // Limited to units of two bytes, because single control bytes such as 7F have the
            // verdict Read as well. What this proves is that a control character cannot hide in a
            // pair.
            if (unit.size() == 2 && verdict == Gbk_Verdict::Read)
                QVERIFY2(First_Control(Gbk_Decode(unit)).isNull(), unit.toHex().constData());
        }
    }
}

QTEST_GUILESS_MAIN(Tst_Gbk_Text)
#include "tst_gbk_text.moc"
