/*
 * Imports a whole archive of Tang poems with the lylib program and checks that searches on it find
 * well-known poems across simplified, traditional and variant characters. initTestCase does the
 * slow work once: it unpacks the archive, runs the import and opens the result, and the tests then
 * share that library. The searches fill a Find_State and call Run_Filters, which leaves the exact
 * hits at the front of the hit list and the near ones behind them. The last test skips the search
 * and checks the folding of characters on the text of the library file itself.
 */
#include "find_state.h"
#include "gbk_text.h"
#include "lib_reader.h"
#include "lylib_run.h"
#include "script_fold.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The open data set's 全唐诗 beside the source tree, as ../shared/data holds it.
const QString Archive = QStringLiteral(LY_SOURCE_DIR "/../shared/data/quantangshi.tar.xz");

// A character of GB 2312's Han rows, the standard simplified characters.
bool Is_Standard(QChar c)
{
    // ASCII encodes to one byte and is turned away by the size, as is a character GBK does not
    // hold.
    QByteArray bytes;
    if (!Gbk_Encode(QString(c), &bytes) || bytes.size() != 2)
        return false;
    const auto lead = uchar(bytes[0]);
    const auto trail = uchar(bytes[1]);
    // The Han rows of GB 2312 run from 0xB0 to 0xF7, beginning with 啊 at B0 A1. GBK puts further
    // characters under the same lead bytes with trail bytes below 0xA1, so the lead alone does not
    // decide. Row 0xD7 ends at trail 0xF9, and its last five places are empty.
    return lead >= 0xB0 && lead <= 0xF7 && trail >= 0xA1 && !(lead == 0xD7 && trail >= 0xFA);
}

} // namespace

// The whole of Tang poetry imported as the README says, then searched as a
// reader searches it for the poems everyone knows.
class Tst_Whole_Archive_Search : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void famous_pieces_find_their_poems_data();
    void famous_pieces_find_their_poems();
    void a_variant_finds_every_poem_of_its_standard_character();
    void no_standard_character_folds_to_another();

private:
    // Declared before the library so that it is destroyed after it: the directory goes when the
    // library no longer uses the file in it.
    QTemporaryDir m_Dir;
    Ly_Library m_Library;
};

void Tst_Whole_Archive_Search::initTestCase()
{
    // A skip in initTestCase skips all the tests of the class, so a tree without the archive does
    // not fail.
    if (!QFileInfo(Archive).isFile())
        QSKIP("no ../shared/data/quantangshi.tar.xz beside the source tree");
    QProcess tar;
    tar.start(QStringLiteral("tar"), {"-xJf", Archive, "-C", m_Dir.path()});
    // No time limit, as unpacking an archive of this size can outlast the default of 30 seconds.
    QVERIFY(tar.waitForFinished(-1));
    QCOMPARE(tar.exitCode(), 0);
    const QString lib = QDir(m_Dir.path()).filePath(QStringLiteral("Ly.lib"));
    const Lylib_Run import = Run({"import", QDir(m_Dir.path()).filePath(QStringLiteral("quantangshi")), "--by-form",
                                  "--stand-in", "--into", lib});
    // Passes on the program's own error output, which says more than the status does.
    QVERIFY2(import.m_Status == Exit_Status::Done, import.m_Err.constData());
    // The import wrote Ly.lib into this same directory, so it has to be finished before the
    // library is opened. The count below is read after the scan.
    QVERIFY(m_Library.Open_Lib(m_Dir.path()));
    m_Library.Scan_Lib();
    // A lower bound and not an exact number; it catches an import that stopped early, which would
    // make the later searches fail for the wrong reason.
    QVERIFY(m_Library.Index().Poem_Count() > 57000);
}

void Tst_Whole_Archive_Search::famous_pieces_find_their_poems_data()
{
    QTest::addColumn<QString>("author");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("line");
    // The title a hit has to show; an empty one means that only the number of hits is checked.
    QTest::addColumn<QString>("wanted");
    // True if the wanted poem has to be among the near hits, false if it has to be an exact one.
    QTest::addColumn<bool>("near");
    QTest::addColumn<int>("at_least");

    QTest::newRow("静夜思 in simplified finds 靜夜思") << ""
                                                       << "静夜思"
                                                       << ""
                                                       << "靜夜思" << false << 1;
    QTest::newRow("白日依山尽 finds 登鸛雀樓") << ""
                                               << ""
                                               << "白日依山尽"
                                               << "登鸛雀樓" << false << 1;
    QTest::newRow("君不见黄河之水天上来 finds 將進酒") << ""
                                                       << ""
                                                       << "君不见黄河之水天上来"
                                                       << "將進酒" << false << 1;
    // The stored line has 看 where the searched one has 明, a different word and not another way to
    // write it, so folding alone cannot make the two equal.
    QTest::newRow("床前明月光 finds 靜夜思 by 李白, stored 牀前看月光, as near") << "李白"
                                                                                 << ""
                                                                                 << "床前明月光"
                                                                                 << "靜夜思" << true << 1;
    QTest::newRow("床前明月光 alone finds 靜夜思 too") << ""
                                                       << ""
                                                       << "床前明月光"
                                                       << "靜夜思" << true << 1;
    QTest::newRow("琵琶行 finds 白居易's 琵琶引 as near") << "白居易"
                                                          << "琵琶行"
                                                          << ""
                                                          << "琵琶引" << true << 1;
    QTest::newRow("琵琶行 alone finds 琵琶引 too") << ""
                                                   << "琵琶行"
                                                   << ""
                                                   << "琵琶引" << true << 1;
    // An author alone, with no title wanted: the least number of hits shows that 王维 reaches the
    // poems stored under 王維.
    QTest::newRow("王维 in simplified finds the 400 poems under 王維") << "王维"
                                                                       << ""
                                                                       << ""
                                                                       << "" << false << 400;
    QTest::newRow("韩愈 in simplified finds the 438 poems under 韓愈") << "韩愈"
                                                                       << ""
                                                                       << ""
                                                                       << "" << false << 438;
    QTest::newRow("雁 finds the poems that write 鴈") << ""
                                                      << ""
                                                      << "雁"
                                                      << "" << false << 100;
    QTest::newRow("㴩湖 finds 㴩湖山寺, shown with 㴩") << ""
                                                        << "㴩湖"
                                                        << ""
                                                        << "㴩湖山寺" << false << 1;
}

// Builds one search from the row, checks the number of hits, then looks for the wanted title and
// for which part of the hit list it lies in.
void Tst_Whole_Archive_Search::famous_pieces_find_their_poems()
{
    QFETCH(QString, author);
    QFETCH(QString, title);
    QFETCH(QString, line);
    QFETCH(QString, wanted);
    QFETCH(bool, near);
    QFETCH(int, at_least);

    Find_State find;
    // Set just for rows that name an author; the others keep the default of Find_State.
    if (!author.isEmpty())
        find.m_Find_Author = 0;
    find.m_Find_Author_Text = author;
    find.m_Find_Title = title;
    find.m_Find_Line = line;
    Run_Filters(find, m_Library);
    QVERIFY2(find.m_Hit_List.size() >= at_least, qPrintable(QString::number(find.m_Hit_List.size())));
    if (wanted.isEmpty())
        return;
    qsizetype found = -1;
    // Stops at the first hit with the title. Exact hits come first, so a poem with this title
    // among them is taken before a near one.
    for (qsizetype i = 0; i < find.m_Hit_List.size() && found < 0; ++i) {
        if (Shown_Title(m_Library.Index(), find.m_Hit_List[i]) == wanted)
            found = i;
    }
    QVERIFY2(found >= 0, qPrintable(wanted));
    // The first m_Exact_Count places hold the exact hits. With 3 of them, places 0 to 2 are exact
    // and a poem at place 3 or later is near.
    QCOMPARE(found >= find.m_Exact_Count, near);
}

// Every poem whose text writes the variant 鴈 is found by the standard 雁,
// and so for each variant the fold takes to a standard character.
void Tst_Whole_Archive_Search::a_variant_finds_every_poem_of_its_standard_character()
{
    Find_State find;
    find.m_Find_Line = QStringLiteral("雁");
    Run_Filters(find, m_Library);
    // Near hits are cut off, so the poems with 鴈 have to count as exact matches for 雁.
    const QList<int> by_standard = find.m_Hit_List.first(find.m_Exact_Count);
    Find_State exact;
    // With the scripts kept apart, this search is meant to give the poems that write 鴈 itself, the
    // set to look for among the hits above.
    exact.m_Either_Script = false;
    exact.m_Find_Line = QStringLiteral("鴈");
    Run_Filters(exact, m_Library);
    // Without this check an empty list would let the loop below pass without comparing anything.
    QVERIFY(!exact.m_Hit_List.isEmpty());
    for (int poem : std::as_const(exact.m_Hit_List))
        QVERIFY(by_standard.contains(poem));
}

// The variant step takes only characters outside the standard set, so no
// character of everyday text is ever taken for another, and a folded
// character folds no further.
void Tst_Whole_Archive_Search::no_standard_character_folds_to_another()
{
    // The file that initTestCase imported. Its text gives a wide and real set of characters to
    // fold.
    QFile file(QDir(m_Dir.path()).filePath(QStringLiteral("Ly.lib")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Each character is folded once however often it occurs. The set holds single UTF-16 units,
    // which is also what Folded_Form takes.
    QSet<char16_t> chars;
    for (QChar c : Gbk_Decode(file.readAll()))
        chars.insert(c.unicode());
    int variants = 0;
    int left = 0;
    for (char16_t c : chars) {
        const char16_t folded = Folded_Form(c);
        // Folding twice must equal folding once; otherwise the result would depend on how many
        // times a text had been folded.
        QCOMPARE(Folded_Form(folded), folded);
        // Applies to characters that are standard and already simplified. A traditional character
        // is left out here, as the fold is expected to change it.
        if (Simplified_Form(c) == c && Is_Standard(QChar(c)))
            QCOMPARE(folded, c);
        // A fold that gives just the simplified form is the ordinary step between the scripts and
        // is not counted as a variant. The second count takes Han characters that still lie
        // outside the standard set after folding; it is reported and not checked.
        if (folded != Simplified_Form(c))
            ++variants;
        else if (QChar(c).script() == QChar::Script_Han && !Is_Standard(QChar(folded)))
            ++left;
    }
    qInfo("%d characters of the archive fold as variants; %d outside the standard set stay", variants, left);
    // Shows that the variant step was at work on this text: a fold that did nothing beyond
    // simplifying could pass the comparisons in the loop.
    QVERIFY(variants > 100);
}

QTEST_GUILESS_MAIN(Tst_Whole_Archive_Search)
#include "tst_whole_archive_search.moc"
