/*
 * Checks the mark 〓, which takes the place of a character that cannot be stored in GBK, and the
 * note line that names the original. Put_Stand_Ins makes marks and notes from a text,
 * Stand_In_Original reads one note line, and Stand_In_Originals with Show_Originals puts the
 * characters back. With_Originals does the same for a whole record. Marks and notes are tied by
 * their order alone, so many rows check that one odd note does not shift the pairs after it.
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
    void record_pairing_data();
    void record_pairing();
};

void Tst_Stand_In::note_line_read_data()
{
    QTest::addColumn<QString>("line");
    // Zero means that the line names no usable character, whether it is some other text or a note
    // with a bad number.
    QTest::addColumn<uint>("original");

    QTest::newRow("a note of four digits names its character") << "〓：原字 U+4759" << 0x4759u;
    QTest::newRow("a note of five digits names a character beyond the first plane") << "〓：原字 U+21484" << 0x21484u;
    QTest::newRow("a remark in brackets may follow") << "〓：原字 U+4BC4（“騧”的简化字）" << 0x4BC4u;
    QTest::newRow("the form the note former writes reads back") << Stand_In_Note(0x2AB62) << 0x2AB62u;
    QTest::newRow("another mark is no stand-in note") << "□：原字 U+4759" << 0u;
    QTest::newRow("text after the digits that is no remark is no note") << "〓：原字 U+4759 二字" << 0u;
    QTest::newRow("lower-case digits are no note") << "〓：原字 U+4bc4" << 0u;
    QTest::newRow("three digits are no note") << "〓：原字 U+475" << 0u;
    // The value would be the valid U+21484, so it is the count of digits that is refused.
    QTest::newRow("seven digits are no note") << "〓：原字 U+0021484" << 0u;
    // Unicode ends at U+10FFFF, so this is the first number past it, though its six digits are a
    // permitted length.
    QTest::newRow("a code point beyond Unicode names nothing") << "〓：原字 U+110000" << 0u;
    QTest::newRow("a surrogate names nothing") << "〓：原字 U+D800" << 0u;
    QTest::newRow("a control character names nothing") << "〓：原字 U+000D" << 0u;
    // U+202E reverses the direction of the text after it and has no shape of its own, so showing
    // it for a mark would disturb the line.
    QTest::newRow("a format character names nothing") << "〓：原字 U+202E" << 0u;
    QTest::newRow("a zero-width space names nothing") << "〓：原字 U+200B" << 0u;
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
    // The repeated character gets a second note of its own. Three marks need three notes, or the
    // third mark would be paired wrongly.
    QTest::newRow("each character GBK lacks gets its mark and a note, in order")
        << "封狼生䝙䝙生𡒄" << QStringList{"又题：韩碑"} << "封狼生〓〓生〓"
        << QStringList{"又题：韩碑", "〓：原字 U+4759", "〓：原字 U+4759", "〓：原字 U+21484"};
    QTest::newRow("a character strict GBK readers refuse gets a mark too")
        << QString("歐元\u20AC") << QStringList{} << "歐元〓" << QStringList{"〓：原字 U+20AC"};
    // The character takes two UTF-16 units but gets one mark, so the text has to be walked by code
    // points.
    QTest::newRow("a character beyond the first plane gets one mark and one note")
        << QString("床前\U00020000月") << QStringList{} << "床前〓月" << QStringList{"〓：原字 U+20000"};
    QTest::newRow("a character of plane 16 gets its mark too")
        << QString("静\U00100000") << QStringList{} << "静〓" << QStringList{"〓：原字 U+100000"};
    QTest::newRow("a format character GBK lacks gets no mark, which would show nothing in its place")
        << QString("床\u200B前\uFEFF月\u202E光") << QStringList{} << QString("床\u200B前\uFEFF月\u202E光")
        << QStringList{};
    QTest::newRow("a control character GBK lacks gets no mark")
        << QString("床\u0085前") << QStringList{} << QString("床\u0085前") << QStringList{};
    // The half pair is added as a QChar because a string literal cannot name a surrogate by its
    // number.
    QTest::newRow("a lone surrogate gets no mark") << QString("床") + QChar(0xD800) + "前" << QStringList{}
                                                   << QString("床") + QChar(0xD800) + "前" << QStringList{};
}

void Tst_Stand_In::stand_ins_put()
{
    QFETCH(QString, text);
    QFETCH(QStringList, notes_before);
    QFETCH(QString, stored);
    QFETCH(QStringList, notes_after);
    // Put_Stand_Ins adds to the list it is given, after the lines already there, so it works on a
    // copy.
    QStringList notes = notes_before;
    QCOMPARE(Put_Stand_Ins(text, notes), stored);
    QCOMPARE(notes, notes_after);
}

void Tst_Stand_In::originals_shown_data()
{
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QStringList>("note");
    QTest::addColumn<QStringList>("shown");

    QTest::newRow("the notes fill the marks of the texts in turn")
        << QStringList{"韩〓", "封狼生〓〓生罴", "〓金伐鼓"}
        << QStringList{"〓：原字 U+4759", "又题：一", "〓：原字 U+4759", "〓：原字 U+21484", "〓：原字 U+2AB62"}
        << QStringList{"韩䝙", "封狼生䝙𡒄生罴", "𪭢金伐鼓"};
    QTest::newRow("marks beyond the notes stay marks")
        << QStringList{"〓〓", "〓"} << QStringList{"〓：原字 U+4759"} << QStringList{"䝙〓", "〓"};
    QTest::newRow("notes beyond the marks are left unused")
        << QStringList{"封狼"} << QStringList{"〓：原字 U+4759"} << QStringList{"封狼"};
    // The bad note still uses up its turn: the first mark stays and the second gets U+4BC4. If the
    // bad note were dropped, the first mark would wrongly get that character.
    QTest::newRow("a note naming a character the mark cannot stand for keeps its mark, and the next note the next")
        << QStringList{"〓生〓"} << QStringList{"〓：原字 U+D800", "〓：原字 U+4BC4"} << QStringList{"〓生䯄"};
}

void Tst_Stand_In::originals_shown()
{
    QFETCH(QStringList, texts);
    QFETCH(QStringList, note);
    QFETCH(QStringList, shown);
    const Originals originals = Stand_In_Originals(note);
    // Show_Originals moves this on past the originals it has used, so each text goes on where the
    // one before it stopped. Starting again at zero would give every text the first original.
    qsizetype next = 0;
    QStringList got;
    for (const QString &text : texts)
        got.append(Show_Originals(text, originals, next));
    QCOMPARE(got, shown);
}

// The page pairs the n-th mark of the title, the author line and the poem
// lines (then the note's own) with the n-th stand-in note, and shows the
// mark as it is wherever the pairing does not hold.
void Tst_Stand_In::record_pairing_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("body");
    QTest::addColumn<QStringList>("note");
    QTest::addColumn<QString>("shown_title");
    QTest::addColumn<QStringList>("shown_body");

    QTest::newRow("a note naming U+200B keeps its mark, and the next mark shows its own character")
        << "静夜思" << QStringList{"床〓前〓月光"} << QStringList{"〓：原字 U+200B", "〓：原字 U+20000"} << "静夜思"
        << QStringList{"床〓前\U00020000月光"};
    QTest::newRow("the title's marks come first, then the author's, then the poem's")
        << "韩〓" << QStringList{"封狼生〓〓", "〓金伐鼓"}
        << QStringList{"又题：一", "〓：原字 U+4759", "〓：原字 U+21484", "〓：原字 U+4BC4", "〓：原字 U+2AB62"}
        << "韩䝙" << QStringList{"封狼生𡒄䯄", "𪭢金伐鼓"};
    QTest::newRow("a mark of the note counts, its note after the poem's")
        << "韩碑" << QStringList{"封狼生〓"} << QStringList{"又题〓", "〓：原字 U+4759", "〓：原字 U+4BC4"} << "韩碑"
        << QStringList{"封狼生䝙"};
    // Three marks face two notes, so it is unclear which mark lacks its note. None is filled, not
    // even the first, whereas Show_Originals by itself fills as many as it can.
    QTest::newRow("more marks than notes: every mark stays as it is")
        << "韩〓" << QStringList{"封狼生〓〓"} << QStringList{"〓：原字 U+4759", "〓：原字 U+4759"} << "韩〓"
        << QStringList{"封狼生〓〓"};
    QTest::newRow("fewer marks than notes: every mark stays as it is")
        << "韩碑" << QStringList{"封狼生〓"} << QStringList{"〓：原字 U+4759", "〓：原字 U+21484"} << "韩碑"
        << QStringList{"封狼生〓"};
    QTest::newRow("a mark without any stand-in note stays as it is")
        << "〓" << QStringList{"〓字"} << QStringList{"注"} << "〓" << QStringList{"〓字"};
    // A note with an unusable number still counts, so two notes match two marks and the second
    // mark gets its character.
    QTest::newRow("a note naming a code point beyond Unicode keeps its mark and the pairing after it")
        << "韩碑" << QStringList{"〓生〓"} << QStringList{"〓：原字 U+110000", "〓：原字 U+4759"} << "韩碑"
        << QStringList{"〓生䝙"};
}

void Tst_Stand_In::record_pairing()
{
    QFETCH(QString, title);
    QFETCH(QStringList, body);
    QFETCH(QStringList, note);
    QFETCH(QString, shown_title);
    QFETCH(QStringList, shown_body);

    Poem_Record poem;
    poem.m_Title = title;
    poem.m_Author = QStringLiteral("李商隐");
    poem.m_Body_Lines = body;
    // A record holds its poem both as lines and as one text joined by CR LF. Both are filled here,
    // since both are compared after the marks are replaced.
    poem.m_Body = body.join(QStringLiteral("\r\n"));
    poem.m_Note_Lines = note;
    poem.m_Note = note.join(QStringLiteral("\r\n"));
    const Poem_Record shown = With_Originals(poem);
    QCOMPARE(shown.m_Title, shown_title);
    QCOMPARE(shown.m_Author, poem.m_Author);
    QCOMPARE(shown.m_Body_Lines, shown_body);
    QCOMPARE(shown.m_Body, shown_body.join(QStringLiteral("\r\n")));
    // The note lines come back as they were, even where a mark among them has a note of its own.
    QCOMPARE(shown.m_Note_Lines, note);
}

QTEST_GUILESS_MAIN(Tst_Stand_In)
#include "tst_stand_in.moc"
