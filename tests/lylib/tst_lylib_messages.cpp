/*
 * Checks the escaping at two levels: Visible_Text is called on single strings and its result
 * compared exactly, then Run starts lylib on a library or path that carries control characters. In
 * the second test the expected escape has to occur somewhere in the chosen stream, and both
 * streams are searched for a raw ESC, BEL or right-to-left override. QTest runs a slot once for
 * each row of the _data function of the same name, so column names and QFETCH names must agree.
 */
#include "lib_fixture.h"
#include "lylib_run.h"
#include "visible_text.h"

#include <QTest>

// What lylib prints from a library, a source or a path never reaches a
// terminal as a control sequence: the escapes show instead.
class Tst_Lylib_Messages : public QObject
{
    Q_OBJECT

private slots:
    void visible_text_data();
    void visible_text();
    void printed_texts_show_escapes_data();
    void printed_texts_show_escapes();
};

// Two notations are expected: a control character becomes \x and two lower-case hex digits, a
// character that is invisible, reorders text or is half a pair becomes its upper-case code point
// in angle brackets.
void Tst_Lylib_Messages::visible_text_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    QTest::newRow("a title that retitles the terminal and clears it")
        << QString("静\x1b]0;PWNED\x07\x1b[2J") << QString("静\\x1b]0;PWNED\\x07\\x1b[2J");
    QTest::newRow("line feeds and tabs stay, a lone CR does not")
        << QString("一\t二\n三\r四") << QString("一\t二\n三\\x0d四");
    // U+009B is appended as a QChar: a \x9b byte in the literal is not valid UTF-8, and QString
    // would decode it to the replacement character.
    QTest::newRow("DEL and the C1 controls, which some terminals obey")
        << QString("a\x7f") + QChar(0x9B) + "2J" << QString("a\\x7f\\x9b2J");
    QTest::newRow("Chinese text, a character beyond the first plane and the replacement character pass")
        << QString("床前明月光\U00020000\uFFFD") << QString("床前明月光\U00020000\uFFFD");
    QTest::newRow("a bidi override, which would turn the rest of the line around, is named")
        << QString("静\u202E夜思") << QString("静<U+202E>夜思");
    QTest::newRow("the bidi isolates and marks are named")
        << QString("\u2066一\u2069\u200F") << QString("<U+2066>一<U+2069><U+200F>");
    QTest::newRow("a byte order mark, a zero-width space and a joiner, which show nothing, are named")
        << QString("一\uFEFF床\u200B前\u200D") << QString("一<U+FEFF>床<U+200B>前<U+200D>");
    QTest::newRow("the line and paragraph separators are named")
        << QString("一\u2028二\u2029") << QString("一<U+2028>二<U+2029>");
    // QString holds U+E0001 as the pair DB40 DC01, so the two halves must be joined before the
    // character is named.
    QTest::newRow("a format character beyond the first plane is named")
        << QString("一\U000E0001") << QString("一<U+E0001>");
    QTest::newRow("a lone surrogate is named") << QString("一") + QChar(0xD800) << QString("一<U+D800>");
}

void Tst_Lylib_Messages::visible_text()
{
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QCOMPARE(Visible_Text(text), shown);
}

void Tst_Lylib_Messages::printed_texts_show_escapes_data()
{
    QTest::addColumn<QStringList>("arguments"); // LIB stands for the library
    QTest::addColumn<bool>("to_out"); // printed on the output, else on the error output
    QTest::addColumn<QString>("shown");

    // The quoted name ends before the header's last character, the BEL, so no \x07 is expected
    // here.
    QTest::newRow("check's diagnostics quote the library's text")
        << QStringList{"check", "LIB"} << true << "\"五言\\x1b]0;PWNED\"";
    QTest::newRow("a path in a message") << QStringList{"check", "gone\x1b[2J.lib"} << false << "gone\\x1b[2J.lib";
    QTest::newRow("a path with a bidi override in a message")
        << QStringList{"check", "gone\u202Ebil.lib"} << false << "gone<U+202E>bil.lib";
    QTest::newRow("the text export on a terminal")
        << QStringList{"export", "LIB", "--format", "text"} << true << "床前\\x1b[31m明月光";
}

void Tst_Lylib_Messages::printed_texts_show_escapes()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, to_out);
    QFETCH(QString, shown);
    // A header without its "]" makes check quote the name.
    Lib_Fixture fixture(Gbk_Lines({"[五言\x1b]0;PWNED\x07", "<静夜思>", "(李白)", "床前\x1b[31m明月光", "/", "\\"}));
    arguments.replaceInStrings("LIB", fixture.Path());
    const Lylib_Run run = Run(arguments, true);
    const QByteArray printed = to_out ? run.m_Out : run.m_Err;
    QVERIFY2(QString::fromUtf8(printed).contains(shown), printed.constData());
    // A byte search is exact here, since UTF-8 uses no byte below 0x80 inside a longer character.
    QVERIFY(!run.m_Out.contains('\x1b') && !run.m_Out.contains('\x07'));
    QVERIFY(!run.m_Err.contains('\x1b') && !run.m_Err.contains('\x07'));
    QVERIFY(!run.m_Err.contains("\u202E") && !run.m_Out.contains("\u202E"));
}

QTEST_GUILESS_MAIN(Tst_Lylib_Messages)
#include "tst_lylib_messages.moc"
