/*
 * Checks how characters that GBK lacks are replaced by the mark 〓 and brought back from notes.
 * Put_Stand_Ins swaps each such character for the mark and appends a note with its code point.
 * Stand_In_Originals collects the code points from the notes, and Show_Originals puts them back
 * into the marks. Marks and notes are paired by order alone, so the order must hold across all
 * texts of a poem.
 */
#include "stand_in.h"

#include <QTest>

using Originals = QList<char32_t>;

class Tst_Stand_In : public QObject
{
    Q_OBJECT

private slots:
    void note_line_read_data();
    void note_line_read();
    void stand_ins_put_data();
    void stand_ins_put();
    void originals_shown_data();
    void originals_shown();
};

void Tst_Stand_In::note_line_read_data()
{
    QTest::addColumn<QString>("line");
    // Zero means that the line names no character, which is also why it cannot be a valid
    // original.
    QTest::addColumn<uint>("original");

    QTest::newRow("a note of four digits names its character") << "〓：原字 U+4759" << 0x4759u;
    QTest::newRow("a note of five digits names a character beyond the first plane") << "〓：原字 U+21484" << 0x21484u;
    QTest::newRow("a remark in brackets may follow") << "〓：原字 U+4BC4（“騧”的简化字）" << 0x4BC4u;
    // Keeps writer and reader in step: a change to the form made by Stand_In_Note fails here
    // unless Stand_In_Original follows.
    QTest::newRow("the form the note former writes reads back") << Stand_In_Note(0x2AB62) << 0x2AB62u;
    QTest::newRow("another mark is no stand-in note") << "□：原字 U+4759" << 0u;
    QTest::newRow("text after the digits that is no remark is no note") << "〓：原字 U+4759 二字" << 0u;
    QTest::newRow("lower-case digits are no note") << "〓：原字 U+4bc4" << 0u;
    QTest::newRow("three digits are no note") << "〓：原字 U+475" << 0u;
    // The value would be 0x21484, which is accepted above with five digits, so it is the number of
    // digits that rules this line out.
    QTest::newRow("seven digits are no note") << "〓：原字 U+0021484" << 0u;
    QTest::newRow("a code point beyond Unicode names nothing") << "〓：原字 U+110000" << 0u;
    QTest::newRow("a surrogate names nothing") << "〓：原字 U+D800" << 0u;
    QTest::newRow("a control character names nothing") << "〓：原字 U+000D" << 0u;
    QTest::newRow("a format character names nothing") << "〓：原字 U+202E" << 0u;
    QTest::newRow("an ordinary note line is no note") << "明年：一作年年" << 0u;
}

void Tst_Stand_In::note_line_read()
{
    QFETCH(QString, line);
    QFETCH(uint, original);
    QCOMPARE(uint(Stand_In_Original(line)), original);
}

void Tst_Stand_In::stand_ins_put_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("notes_before");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QStringList>("notes_after");

    QTest::newRow("a text GBK holds is kept")
        << "封狼生貙貙生罴" << QStringList{"又题：韩碑"} << "封狼生貙貙生罴" << QStringList{"又题：韩碑"};
    // The repeated character gets two equal notes, not one, because each mark uses up one note
    // when the text is read back. Notes already in the list stay in front.
    QTest::newRow("each character GBK lacks gets its mark and a note, in order")
        << "封狼生䝙䝙生𡒄" << QStringList{"又题：韩碑"} << "封狼生〓〓生〓"
        << QStringList{"又题：韩碑", "〓：原字 U+4759", "〓：原字 U+4759", "〓：原字 U+21484"};
    QTest::newRow("a character strict GBK readers refuse gets a mark too")
        << QString("歐元\u20AC") << QStringList{} << "歐元〓" << QStringList{"〓：原字 U+20AC"};
}

void Tst_Stand_In::stand_ins_put()
{
    QFETCH(QString, text);
    QFETCH(QStringList, notes_before);
    QFETCH(QString, stored);
    QFETCH(QStringList, notes_after);
    // Put_Stand_Ins appends to the list it is given, so it works on a copy of the fetched one.
    QStringList notes = notes_before;
    QCOMPARE(Put_Stand_Ins(text, notes), stored);
    QCOMPARE(notes, notes_after);
}

void Tst_Stand_In::originals_shown_data()
{
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QStringList>("note");
    QTest::addColumn<QStringList>("shown");

    // The three texts start at originals 0, 1 and 3, since they hold one, two and one marks. The
    // ordinary note between the others takes no place in the count.
    QTest::newRow("the notes fill the marks of the texts in turn")
        << QStringList{"韩〓", "封狼生〓〓生罴", "〓金伐鼓"}
        << QStringList{"〓：原字 U+4759", "又题：一", "〓：原字 U+4759", "〓：原字 U+21484", "〓：原字 U+2AB62"}
        << QStringList{"韩䝙", "封狼生䝙𡒄生罴", "𪭢金伐鼓"};
    QTest::newRow("marks beyond the notes stay marks")
        << QStringList{"〓〓", "〓"} << QStringList{"〓：原字 U+4759"} << QStringList{"䝙〓", "〓"};
    QTest::newRow("notes beyond the marks are left unused")
        << QStringList{"封狼"} << QStringList{"〓：原字 U+4759"} << QStringList{"封狼"};
    // The surrogate is dropped from the list and leaves no gap, so the first mark gets U+4BC4.
    QTest::newRow("a note that names nothing fills no mark")
        << QStringList{"〓生"} << QStringList{"〓：原字 U+D800", "〓：原字 U+4BC4"} << QStringList{"䯄生"};
}

void Tst_Stand_In::originals_shown()
{
    QFETCH(QStringList, texts);
    QFETCH(QStringList, note);
    QFETCH(QStringList, shown);
    const Originals originals = Stand_In_Originals(note);
    // One counter runs through all texts. Starting it anew for each text would give the second
    // text the first original again.
    qsizetype next = 0;
    QStringList got;
    for (const QString &text : texts)
        got.append(Show_Originals(text, originals, next));
    QCOMPARE(got, shown);
}

QTEST_GUILESS_MAIN(Tst_Stand_In)
#include "tst_stand_in.moc"
