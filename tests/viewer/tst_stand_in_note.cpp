/*
 * Checks how a stored note line that gives a character by its code point is made readable: the
 * character itself is put in front and the code point moves into brackets. Lines of another form
 * must come back unchanged.
 */
#include "stand_in_note.h"

#include <QTest>

class Tst_Stand_In_Note : public QObject
{
    Q_OBJECT

private slots:
    void readable_data();
    void readable();
};

void Tst_Stand_In_Note::readable_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");

    QTest::newRow("the character before its code point") << "〓：原字 U+4759"
                                                         << "〓：原字 䝙（U+4759）";
    // This character takes two UTF-16 units in a QString, so a conversion by single QChar would
    // fail here.
    QTest::newRow("a character beyond the first plane") << "〓：原字 U+26D9C"
                                                        << "〓：原字 𦶜（U+26D9C）";
    QTest::newRow("a remark within the same brackets") << "〓：原字 U+4BC4（“騧”的简化字）"
                                                       << "〓：原字 䯄（U+4BC4，“騧”的简化字）";
    QTest::newRow("a remark left open keeps all its text") << "〓：原字 U+4BC4（未完"
                                                           << "〓：原字 䯄（U+4BC4，未完）";
    QTest::newRow("another note line stays") << "又题：夜思"
                                             << "又题：夜思";
    // D800 is a surrogate, a value that stands for no character of its own, so there is nothing to
    // put in front.
    QTest::newRow("a code point that names no character stays") << "〓：原字 U+D800"
                                                                << "〓：原字 U+D800";
    QTest::newRow("lower-case digits are no stand-in's note") << "〓：原字 U+4bc4"
                                                              << "〓：原字 U+4bc4";
}

void Tst_Stand_In_Note::readable()
{
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    QCOMPARE(Readable_Note_Line(stored), shown);
}

QTEST_GUILESS_MAIN(Tst_Stand_In_Note)
#include "tst_stand_in_note.moc"
