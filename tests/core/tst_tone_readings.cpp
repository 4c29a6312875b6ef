/*
 * Checks how characters get their Middle Chinese tones: from a dictionary first, then from
 * Unihan's Tang readings, which fill in tones the dictionary lacks. The tests are data-driven: a
 * function ending in _data lays out the rows, and the function of the same name without that
 * ending runs once for each row. initTestCase loads both sources into one shared object, which the
 * tests on real characters read through Read_Tones with the script converter. The tests of file
 * formats and of failures build their own Tone_Readings from small inputs and leave the shared one
 * alone.
 */
#include "meter_rules.h"
#include "script_converter.h"
#include "special_files.h"
#include "tone_readings.h"
#include "whole_files.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Gives one character for each reading, in the order of the list, so that a test can compare the
// tones and their order as one string: a level reading followed by a departing one gives 平去. An
// empty list gives an empty string.
QString Tones_Text(const QList<Mc_Reading> &readings)
{
    // The number of the tone is the index into this string, so level, rising, departing and
    // entering have to be numbered 0 to 3 in that order.
    static const QString names = QStringLiteral("平上去入");
    QString out;
    for (const Mc_Reading &r : readings)
        out += names[int(r.m_Tone)];
    return out;
}

} // namespace

class Tst_Tone_Readings : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void tone_of_each_character_data();
    void tone_of_each_character();
    void agrees_with_unihan_ktang_data();
    void agrees_with_unihan_ktang();
    void the_dictionary_format_data();
    void the_dictionary_format();
    void what_the_tang_readings_add_data();
    void what_the_tang_readings_add();
    void tang_readings_that_cannot_be_read_data();
    void tang_readings_that_cannot_be_read();
    void only_a_regular_file_is_read_data();
    void only_a_regular_file_is_read();

private:
    // Filled by initTestCase with the dictionary and the Tang readings. A test that needs other
    // contents parses them into a local object instead.
    Tone_Readings m_Readings;
    // Handed to Read_Tones so that a simplified character such as 尽 gets the readings of 盡.
    Script_Converter m_Converter;
};

void Tst_Tone_Readings::initTestCase()
{
    // Qt Test runs no test function once this one has failed, so a missing dictionary shows as one
    // failure with a hint on installing it, not as a wrong tone in row after row.
    QVERIFY2(m_Readings.Load(), qPrintable(m_Readings.Failure() + QStringLiteral(" (scripts/install-deps.sh test)")));
    QString why;
    // Comes after the dictionary, whose readings stay in front: 間 reads 去平, the departing tone of
    // the dictionary before the level one of kTang.
    QVERIFY2(m_Readings.Add_Tang(Default_Tang_Path(), &why), qPrintable(why));
}

void Tst_Tone_Readings::tone_of_each_character_data()
{
    QTest::addColumn<QString>("character");
    QTest::addColumn<QString>("tones");
    // In these rows ○ goes with level readings alone, ● with oblique ones alone and ◐ with both
    // together.
    QTest::addColumn<QString>("mark");

    QTest::newRow("白 brak ends in k: entering, oblique") << "白"
                                                          << "入"
                                                          << "●";
    QTest::newRow("一 qjit ends in t: entering") << "一"
                                                 << "入"
                                                 << "●";
    QTest::newRow("十 zjip ends in p: entering") << "十"
                                                 << "入"
                                                 << "●";
    // Two readings of the same tone are both kept, hence 上上. The mark tells level from oblique and
    // does not depend on how many readings there are.
    QTest::newRow("盡 cinx and zinx end in x: rising, both readings") << "盡"
                                                                      << "上上"
                                                                      << "●";
    QTest::newRow("鸛 kuanh ends in h: departing") << "鸛"
                                                   << "去"
                                                   << "●";
    QTest::newRow("世 sjed ends in d, a rhyme of the departing tone only") << "世"
                                                                           << "去"
                                                                           << "●";
    QTest::newRow("流 liu: level") << "流"
                                   << "平"
                                   << "○";
    QTest::newRow("看 khan and khanh: both tones") << "看"
                                                   << "平去"
                                                   << "◐";
    QTest::newRow("思 si and sih: both tones") << "思"
                                               << "平去"
                                               << "◐";
    QTest::newRow("間 gets from kTang the level reading the dictionary lacks") << "間"
                                                                               << "去平"
                                                                               << "◐";
    QTest::newRow("牕, which only kTang has, is level without a spelling") << "牕"
                                                                           << "平"
                                                                           << "○";
    QTest::newRow("歘, which only kTang has, is entering") << "歘"
                                                           << "入"
                                                           << "●";
    // This row and the next two depend on the converter: each simplified character has to come out
    // with the tones of its traditional form.
    QTest::newRow("尽, simplified, reads as 盡") << "尽"
                                                 << "上上"
                                                 << "●";
    QTest::newRow("鹳, simplified, reads as 鸛") << "鹳"
                                                 << "去"
                                                 << "●";
    QTest::newRow("楼, simplified, reads as 樓") << "楼"
                                                 << "平"
                                                 << "○";
    // Without a reading there is no tone, but the mark is still one full-width space and not an
    // empty string, so the character keeps its place in the row of marks.
    QTest::newRow("逈, a variant the dictionary lacks, is unmarked") << "逈"
                                                                     << ""
                                                                     << "\u3000";
    QTest::newRow("the stand-in mark has no reading") << "〓"
                                                      << ""
                                                      << "\u3000";
}

void Tst_Tone_Readings::tone_of_each_character()
{
    QFETCH(QString, character);
    QFETCH(QString, tones);
    QFETCH(QString, mark);

    // The line holds the one character under test, so front() is that character and Line_Marks
    // gives a single mark.
    const Verse_Line line = Read_Tones({character}, m_Readings, &m_Converter);
    QCOMPARE(Tones_Text(line.front().m_Readings), tones);
    QCOMPARE(Line_Marks(line), mark);
}

void Tst_Tone_Readings::agrees_with_unihan_ktang_data()
{
    // Unihan's kTang (the Tang readings of unicode-data's Unihan_Readings):
    // a final p t k is entering, a grave accent departing, a caron rising.
    // Every tone kTang gives is among those of the readings.
    QTest::addColumn<QString>("character");
    // One space parts the readings. The leading asterisk can stay, since the test looks at final
    // letters and accents alone.
    QTest::addColumn<QString>("ktang");

    QTest::newRow("白 *bhæk") << "白"
                              << "*bhæk";
    QTest::newRow("盡 *dzhǐn") << "盡"
                               << "*dzhǐn";
    QTest::newRow("看 *kɑn kɑ̀n") << "看"
                                 << "*kɑn kɑ̀n";
    QTest::newRow("樓 *lou") << "樓"
                             << "*lou";
    QTest::newRow("鶴 *hɑk") << "鶴"
                             << "*hɑk";
    // Passes thanks to the Tang readings added in initTestCase: kTang has a level tone here, which
    // the dictionary lacks.
    QTest::newRow("間 *gɛn") << "間"
                             << "*gɛn";
    QTest::newRow("雲 *hiuən") << "雲"
                               << "*hiuən";
    QTest::newRow("客 *kæk") << "客"
                             << "*kæk";
    QTest::newRow("思 *sə sə̀") << "思"
                               << "*sə sə̀";
    QTest::newRow("過 *guɑ guɑ̀") << "過"
                                 << "*guɑ guɑ̀";
    QTest::newRow("十 *zhip") << "十"
                              << "*zhip";
    QTest::newRow("上 *zhiɑ̀ng zhiɑ̌ng") << "上"
                                       << "*zhiɑ̀ng zhiɑ̌ng";
}

// Works out level or oblique from each kTang spelling and accepts a mark that says the same or
// says Both, as the readings may hold more tones than kTang. For 看, *kɑn asks for level and kɑ̀n
// for oblique, so Both is the one mark that passes both turns of the loop.
void Tst_Tone_Readings::agrees_with_unihan_ktang()
{
    QFETCH(QString, character);
    QFETCH(QString, ktang);

    const Tone_Mark ours = Read_Tones({character}, m_Readings, &m_Converter).front().m_Mark;
    for (const QString &reading : ktang.split(u' ')) {
        // Parts an accented letter into its base and a combining accent. ǐ can be the single code
        // point U+01D0, in which a search for U+030C would find nothing.
        const QString decomposed = reading.normalized(QString::NormalizationForm_D);
        // Rising, departing and entering are all oblique, so one flag covers a final p, t or k,
        // the grave U+0300 and the caron U+030C. A reading with none of these is level.
        const bool oblique = decomposed.endsWith(u'p') || decomposed.endsWith(u't') || decomposed.endsWith(u'k')
            || decomposed.contains(u'\u0300') || decomposed.contains(u'\u030C');
        QVERIFY2(ours == Tone_Mark::Both || ours == (oblique ? Tone_Mark::Oblique : Tone_Mark::Level),
                 qPrintable(reading));
    }
}

void Tst_Tone_Readings::the_dictionary_format_data()
{
    QTest::addColumn<QByteArray>("dictionary");
    // Entries begin after the line of three dots, so the rows put this header before theirs,
    // except the row that tests the header itself.
    const QByteArray header = "# Rime dictionary\n---\nname: zyenpheng\n...\n\n";
    // replace() works in place, hence the copy. With CR LF the closing line of the header is three
    // dots and a CR, and it still has to be taken as the end of the header, or no entry would be
    // read.
    QByteArray crlf_header = header;
    crlf_header.replace("\n", "\r\n");
    QTest::addColumn<QString>("character");
    QTest::addColumn<QString>("spellings");

    QTest::newRow("a weight after the spelling is left out") << header + "看\tkhan\t10%\n看\tkhanh\n"
                                                             << "看"
                                                             << "khan khanh";
    QTest::newRow("the apostrophes that part syllables are left out") << header + "打\tt'rangx\n"
                                                                      << "打"
                                                                      << "trangx";
    QTest::newRow("lines ending in CR LF") << crlf_header + "白\tbrak\r\n"
                                           << "白"
                                           << "brak";
    // 白 stands above the line of dots and so belongs to the header, though it has the form of an
    // entry.
    QTest::newRow("the header's lines are no entries") << QByteArray("白\tbrak\n...\n流\tliu\n") << "白"
                                                       << "";
    // The reading of a word must not pass to its first character, so 大 stays without one.
    QTest::newRow("an entry of two characters is passed over") << header + "大將\tdad tsiangh\n"
                                                               << "大"
                                                               << "";
    // A refused line does not end the parse: the brak after BRAK is still taken.
    QTest::newRow("a spelling of other letters is passed over") << header + "白\tBRAK\n白\tbrak\n"
                                                                << "白"
                                                                << "brak";
    QTest::newRow("a character beyond the basic plane") << header + "𢰇\tqrai\n"
                                                        << "𢰇"
                                                        << "qrai";
}

void Tst_Tone_Readings::the_dictionary_format()
{
    QFETCH(QByteArray, dictionary);
    QFETCH(QString, character);
    QFETCH(QString, spellings);

    // A fresh object holds nothing but the entries of the row, and Parse works on bytes, so no
    // file is needed.
    Tone_Readings readings;
    readings.Parse(dictionary);
    QStringList found;
    // The lookup takes a whole code point. toUcs4 joins the two UTF-16 units of 𢰇 into one, where
    // the first unit alone would be half a character.
    for (const Mc_Reading &r : readings.Readings_Of(char32_t(character.toUcs4().front())))
        found.append(r.m_Spelling);
    QCOMPARE(found.join(u' '), spellings);
}

void Tst_Tone_Readings::what_the_tang_readings_add_data()
{
    QTest::addColumn<QByteArray>("unihan");
    QTest::addColumn<QString>("tones");
    QTest::addColumn<QString>("spellings");

    // The added spelling is built from the dictionary's and not from kTang's: krenh without its
    // tone letter h is kren, and it goes after the reading that was there.
    QTest::newRow("a level tone the dictionary lacks, spelt without the tone letter")
        << QByteArray("U+9593\tkTang\t*gɛn\n") << "去平"
        << "krenh kren";
    QTest::newRow("a departing tone the dictionary lacks, spelt with h") << QByteArray("U+9593\tkTang\tgàn\n") << "去"
                                                                         << "krenh";
    // gɛ̀n is departing and so is krenh, so the list stays at one reading.
    QTest::newRow("a tone the dictionary has adds nothing") << QByteArray("U+9593\tkTang\t*gɛ̀n\n") << "去"
                                                            << "krenh";
    QTest::newRow("lines of other fields add nothing") << QByteArray("U+9593\tkMandarin\tjiān\n") << "去"
                                                       << "krenh";
}

void Tst_Tone_Readings::what_the_tang_readings_add()
{
    QFETCH(QByteArray, unihan);
    QFETCH(QString, tones);
    QFETCH(QString, spellings);

    QTemporaryDir dir;
    const QString packed = dir.filePath(QStringLiteral("Unihan_Readings.txt.bz2"));
    QVERIFY(Write_File(dir.filePath(QStringLiteral("Unihan_Readings.txt")), unihan));
    // bzip2 replaces the text file with one of the same name plus .bz2, which is the path in
    // packed. Comparing with 0 also catches a bzip2 that cannot be started, since execute() then
    // returns a negative number.
    QCOMPARE(QProcess::execute(QStringLiteral("bzip2"), {dir.filePath(QStringLiteral("Unihan_Readings.txt"))}), 0);
    Tone_Readings readings;
    // Has to come before Add_Tang, as what is added depends on the tones already there: krenh
    // covers the departing tone and leaves the level one open.
    readings.Parse("...\n間\tkrenh\n");
    QString why;
    QVERIFY2(readings.Add_Tang(packed, &why), qPrintable(why));
    QStringList found;
    for (const Mc_Reading &r : readings.Readings_Of(U'間'))
        found.append(r.m_Spelling);
    QCOMPARE(Tones_Text(readings.Readings_Of(U'間')), tones);
    QCOMPARE(found.join(u' '), spellings);
}

void Tst_Tone_Readings::tang_readings_that_cannot_be_read_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("why");

    QTest::newRow("missing") << "missing"
                             << "cannot open the Tang readings";
    QTest::newRow("not compressed") << "plain"
                                    << "are no whole bzip2 file";
    QTest::newRow("cut short") << "truncated"
                               << "are no whole bzip2 file";
    // Opening a FIFO for reading normally blocks until a writer opens it, and here none does.
    // Add_Tang has to refuse it without that wait, or the test would stall instead of failing.
    QTest::newRow("a FIFO is not waited on") << "fifo"
                                             << "is a FIFO (named pipe), not a regular file";
}

void Tst_Tone_Readings::tang_readings_that_cannot_be_read()
{
    QFETCH(QString, kind);
    QFETCH(QString, why);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Unihan_Readings.txt.bz2"));
    // The missing kind writes nothing. The plain file holds a line that would add a level tone if
    // it were read as text. The truncated one is the first 4096 bytes of the installed file, so it
    // begins as a proper bzip2 file and lacks its end; first() needs the installed file to be at
    // least that long.
    if (kind == u"plain")
        QVERIFY(Write_File(path, "U+9593\tkTang\t*gɛn\n"));
    else if (kind == u"truncated")
        QVERIFY(Write_File(path, File_Bytes(Default_Tang_Path()).first(4096)));
    else if (kind == u"fifo")
        QVERIFY(Make_Special(kind, path).isEmpty());
    Tone_Readings readings;
    readings.Parse("...\n間\tkrenh\n");
    QString said;
    QVERIFY(!readings.Add_Tang(path, &said));
    QVERIFY2(said.contains(why), qPrintable(said));
    // A refused file must leave the readings as they were; 去平 here would mean that part of it had
    // been taken in.
    QCOMPARE(Tones_Text(readings.Readings_Of(U'間')), QStringLiteral("去"));
}

void Tst_Tone_Readings::only_a_regular_file_is_read_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("why");

    QTest::newRow("a missing dictionary") << "missing"
                                          << "cannot open the Middle Chinese readings";
    QTest::newRow("a directory") << "directory"
                                 << "is a directory, not a regular file";
    QTest::newRow("a FIFO is not waited on") << "fifo"
                                             << "is a FIFO (named pipe), not a regular file";
    // The kind is the size in bytes that the file is to have, and the same number has to come back
    // in the message.
    QTest::newRow("a file beyond the sane size") << "20000000"
                                                 << "holds 20000000 bytes, more than";
    QTest::newRow("a dictionary without entries") << "empty"
                                                  << "hold no entry";
}

void Tst_Tone_Readings::only_a_regular_file_is_read()
{
    QFETCH(QString, kind);
    QFETCH(QString, why);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("zyenpheng.dict.yaml"));
    // The empty kind has a header with its closing line and nothing after it, so the file can be
    // read and is still refused. The missing kind creates nothing.
    if (kind == u"empty")
        QVERIFY(Write_File(path, "# Rime dictionary\n...\n"));
    else if (kind != u"missing")
        QVERIFY(Make_Special(kind, path).isEmpty());
    Tone_Readings readings;
    QVERIFY(!readings.Load(path));
    // After a failed Load the object has to report itself unavailable and keep the reason in
    // Failure().
    QVERIFY(!readings.Available());
    QVERIFY2(readings.Failure().contains(why), qPrintable(readings.Failure()));
}

// The class with Q_OBJECT is declared in this source file and not in a header, so the output of
// moc has to be included after it.
QTEST_GUILESS_MAIN(Tst_Tone_Readings)
#include "tst_tone_readings.moc"
