/*
 * Tests the library check in two ways: by calling it on bytes held in memory, and by running the
 * check command on a file. Most tables pair a library, named or written out line by line, with the
 * problems, figures or report lines it must give, and the slot of the same name works through the
 * rows. The figures of the check are held against those of the programs' own scan, so the two
 * cannot count differently unnoticed. The command tests add what only a run shows: exit status,
 * output stream, path and warnings.
 */
#include "hostile_libraries.h"
#include "lib_check.h"
#include "lib_fixture.h"
#include "lib_reader.h"
#include "lylib_run.h"
#include "open_problem.h"
#include "two_categories.h"
#include "whole_files.h"

#include <QDir>
#include <QTemporaryDir>

#include <QTest>

// The problems a library must give, each as "LINE: phrase" or
// "LINE:COLUMN: phrase", the phrase a part of its message ("…" between
// parts of it).
using Expected = QStringList;

namespace {

// The figures of the programs' own scan of a library.
Lib_Counts Scanned(const QByteArray &library)
{
    Ly_Library lib;
    // The bytes are handed over directly, so no file is written for a row; the scan must follow
    // before the index holds any figures.
    lib.Hold_Lib(QString(), library);
    lib.Scan_Lib();
    const Lib_Index &index = lib.Index();
    // The order matters, as the values fill the struct by position: poems, authors, categories.
    return {index.Poem_Count(), index.Author_Count(), index.Cat_Count()};
}

} // namespace

// Qt Test pairs each slot with the one of the same name ending in _data: that one fills the table,
// then the test runs once per row. A column's name and type must agree with the QFETCH that reads
// it. A new test needs both slots declared here.
class Tst_Lib_Check : public QObject
{
    Q_OBJECT

private slots:
    void diagnostics_data();
    void diagnostics();
    void figures_data();
    void figures();
    void the_command_data();
    void the_command();
    void warnings_across_the_scripts_data();
    void warnings_across_the_scripts();
    void information_leaves_the_exit_status_data();
    void information_leaves_the_exit_status();
};

// Each row lists all the problems of its library, in the order the check returns them, which is by
// line. An empty list means that nothing at all may be told, not even information.
void Tst_Lib_Check::diagnostics_data()
{
    QTest::addColumn<QByteArray>("library");
    QTest::addColumn<Expected>("expected");

    // The name selects the library, so it has to match an entry of the hostile libraries exactly;
    // the row's own text is free.
    const auto hostile = [](const char *row, const char *name, const Expected &expected) {
        QTest::newRow(row) << Hostile_Library(QString::fromUtf8(name)) << expected;
    };
    const auto fixture = [](const char *row, const char *name, const Expected &expected) {
        QTest::newRow(row) << Fixture_Bytes(QString::fromUtf8(name)) << expected;
    };

    fixture("a library as the manager writes it has no problem", "example.lib", {});
    hostile("an empty library has no problem", "empty file", {});
    hostile("empty lines outside the records are no problem", "only CR LF", {});
    // Line ends of this kind are told once, at the first such line, and the rest are only counted:
    // one told and 12 more make 13 lines.
    hostile("LF line ends are told once, with how many there are", "LF-only lines",
            {"1:7: the line ends with LF alone, not CR LF…(12 more lines after it end the same way)"});
    hostile("a lone CR inside a line is told at its column", "lone CR inside a line", {"4:5: a CR without an LF"});
    fixture("a lone CR at the end of the file is told, and the text it ends", "lone_cr_at_end.lib",
            {"7: text outside any poem record", "7:4: a CR without an LF"});
    hostile("bytes that are not GBK are told at their columns", "invalid GBK bytes",
            {"4:5: byte FF is not GBK", "4:12: byte 81 is not GBK (the first byte of a two-byte character"});
    fixture("characters strict GBK readers refuse are told at their columns", "strict_gbk.lib",
            {"4:3: byte 80 is the euro sign", "5:2: bytes AA A1 are a user-defined"});
    // A missing end line is told at the title line, where the record starts, not at the end of the
    // file where it is noticed.
    hostile("a record that runs to the end of the file", "no end line at the end",
            {"2: the record of \"静夜思\" has no end line"});
    fixture("a missing end line lets the next poem become part of the record", "missing_end_line.lib",
            {"6: a line beginning with \"<\" inside the record of \"静夜思\" (line 2)"});
    // A line of one character has nothing after its opening character. It is told as an empty name
    // only, without a second problem for the closing character it lacks.
    hostile("one-character lines give empty names", "one-character lines",
            {"1: the category is empty", "2: the title is empty", "3: the author is empty"});
    fixture("lines that do not end with their closing character lose their last one", "bad_names.lib",
            {"1: the category line does not end with \"]\"", "2: the title is empty", "3: the author is empty",
             "7: the title line does not end with \">\""});
    hostile("52 categories are no fault", "52 categories", {});
    hostile("152 authors are no fault", "152 authors", {});
    hostile("502 poems are no fault", "502 poems", {});
    hostile("a poem before the first header", "poem before the first header",
            {"1: the poem \"静夜思\" stands before the first category header"});
    hostile("an author line in the poem and a title line in the note", "marker characters at line starts",
            {"5: a poem line of \"静夜思\" begins with \"(\"",
             "8: a line beginning with \"<\" inside the record of \"静夜思\"",
             "8: the record of \"注二\" has no author line: the programs show it without an author",
             "9: the record of \"注二\" has no note line"});
    fixture("a poem line beginning with \"[\" and a note line beginning with \"/\"", "marker_lines.lib",
            {"4: a line beginning with \"[\" inside the record of \"静夜思\" (line 2)",
             "6: a note line of \"静夜思\" begins with \"/\""});
    fixture(
        "a header between the title and the author line", "header_before_author.lib",
        {"3: a line beginning with \"[\" inside the record of \"a\" (line 2): the programs start the category \"c\" "
         "here and pass over it"});
    fixture("a header hidden in a note", "header_in_hidden_note.lib",
            {"3: a line between the title and the author line of \"a\"", "4:2: the line ends with LF alone",
             "5: a line beginning with \"[\" inside the record of \"a\"", "6: a note line of \"a\" begins with \"(\""});
    fixture("lines outside the records and a header given twice", "outside_records.lib",
            {"7: text outside any poem record", "8: an author line outside any poem record",
             "9: a note line outside any poem record", "11: info: an end line outside any record",
             "12: the category \"五言\" again (first at line 1)"});
    fixture("records without a note line or poem lines, a line before the author", "incomplete_records.lib",
            {"5: the record of \"静夜思\" has no note line (\"/\"): the programs show it without a note",
             "6: the poem \"春晓\" has no poem lines",
             "11: a line between the title and the author line of \"登鹳雀楼\""});
    // For libraries short enough to read in place: each string is one line, encoded as GBK and
    // ended with CR LF, so the line numbers expected are positions in the list, counted from 1.
    const auto lines = [](const char *row, const QStringList &library, const Expected &expected) {
        QTest::newRow(row) << Gbk_Lines(library) << expected;
    };
    lines("the end line a save of the last record leaves after it is told as information",
          {"[类一]", "<静夜思>", "(李白)", "床前明月光", "/N0", "\\", "\\"},
          {"7: info: an end line outside any record: the programs pass over it (a save of the library's last "
           "record leaves one after it)"});
    lines("a category without poems, before another and at the end, is told as information",
          {"[类一]", "[类二]", "<静夜思>", "(李白)", "床前明月光", "/", "\\", "[类三]"},
          {"1: info: the category \"类一\" holds no poem: the programs list it, and a search in it finds nothing",
           "8: info: the category \"类三\" holds no poem"});
    lines("control characters in a title, an author and a category are told",
          {"[五言\x07]", "<静\x1b]0;夜思>", "(李\x07白)", "床前明月光", "/", "\\"},
          {"1: the category holds the control character U+0007 (\\x07)",
           "2: the title holds the control character U+001B (\\x1b): the programs show it as an unreadable mark",
           "3: the author holds the control character U+0007 (\\x07)"});
    lines("stand-in marks and notes that pair are no problem, a mark of the note counted",
          {"[古诗]", "<韩〓>", "(李商隐)", "封狼生〓", "/又题〓", "〓：原字 U+4759", "〓：原字 U+4BC4",
           "〓：原字 U+4BC4（“騧”的简化字）", "\\"},
          {});
    lines("more stand-in marks than notes are told",
          {"[古诗]", "<韩碑>", "(李商隐)", "封狼生〓〓", "/〓：原字 U+4759", "\\"},
          {"2: the record of \"韩碑\" holds 2 stand-in marks 〓 and 1 stand-in notes…cannot tell which note is "
           "for which mark"});
    lines("a note line that begins anew drops the stand-in notes before it, as the reader drops them",
          {"[古诗]", "<韩碑>", "(李商隐)", "封狼生〓", "/〓：原字 U+4759", "/注", "\\"},
          {"2: the record of \"韩碑\" holds the stand-in mark 〓 without a note",
           "6: a note line of \"韩碑\" begins with \"/\""});
    lines("a mark without any stand-in note is told as information",
          {"[古诗]", "<韩碑>", "(李商隐)", "封狼生〓", "/", "\\"},
          {"2: info: the record of \"韩碑\" holds the stand-in mark 〓 without a note naming what it stands for"});
    // Two marks and two notes still agree in number, so the unusable U+200B is the only thing
    // told, and no problem of unpaired marks comes with it.
    lines("a stand-in note naming a format character is told, and still pairs with its mark",
          {"[古诗]", "<静夜思>", "(李白)", "床〓前〓月光", "/〓：原字 U+200B", "〓：原字 U+20000", "\\"},
          {"5: the stand-in note \"〓：原字 U+200B\" of \"静夜思\" names U+200B, a format character, which shows "
           "nothing: the mark 〓 cannot stand for it, and the programs show its mark as it is"});
    // Each "#" of the lines replaced by the bytes given.
    const auto with_bytes
        = [](const char *row, const QStringList &library, const QByteArray &bytes, const Expected &expected) {
              // The bytes go in after the encoding, since text could not carry bytes that are not
              // GBK. Replacing "#" cannot split a character: it is byte 23, and the second byte of
              // a GBK character is 40 or higher.
              QTest::newRow(row) << Gbk_Lines(library).replace('#', bytes) << expected;
          };
    // Columns count bytes from 1, not characters: "疑是" takes four bytes, so the FF after it is at
    // column 5.
    with_bytes("a byte that is not GBK in a poem line is told at its line and column",
               {"[类一]", "<静夜思>", "(李白)", "床前明月光", "疑是#地上霜", "/", "\\"}, "\xff",
               {"5:5: byte FF is not GBK: the programs show the private-use character U+F8F5 in its place"});
    with_bytes("a refused code in a title is told, and the title's other checks still made",
               {"[类一]", "<静夜#>", "(李白)", "床前明月光", "/", "\\"}, "\xaa\xa1",
               {"2:6: bytes AA A1 are a user-defined or unassigned GBK code, which the programs show as the "
                "private-use character U+E000"});
    // Byte 81 could begin a two-byte character, but the ")" after it is no valid second byte, so
    // 81 stands alone. Its column is 4, after "(" and the two bytes of "李". That both lines give
    // one author is checked by the comparison with the scan's figures.
    with_bytes("a broken author line is told in every poem it stands in, and is one author",
               {"[类一]", "<静夜思>", "(李#)", "床前明月光", "/", "\\", "<春晓>", "(李#)", "春眠不觉晓", "/", "\\"},
               "\x81",
               {"3:4: byte 81 is not GBK (the first byte of a two-byte character, without its second byte)",
                "8:4: byte 81 is not GBK (the first byte"});
    QTest::newRow("the same poem with its lines ended once by CR LF and once by LF alone is one poem twice")
        << Gbk_Lines({"[类一]", "<静夜思>", "(李白)", "床前明月光", "疑是地上霜", "/", "\\", "<静夜思>", "(李白)"})
            + Gbk_Lines({"床前明月光", "疑是地上霜"}).replace("\r\n", "\n") + Gbk_Lines({"/", "\\"})
        << Expected{"8: the poem \"静夜思\" by \"李白\" again, with the same lines (first at line 2)",
                    "10:11: the line ends with LF alone…(1 more lines after it end the same way)"};
    // Twelve characters four times over make 48, and index 24 is the first of the second half. The
    // two lines thus agree in their first 24 characters and their last 23, so a comparison of the
    // beginnings and ends alone would take them for the same.
    const QString long_line = QStringLiteral("三十六陂春水白头想见江南").repeated(4);
    QString middle_apart = long_line;
    middle_apart[24] = u'绿';
    lines("long poem lines apart only in their middle are another poem; alike, the same poem twice",
          {"[类一]", "<江南>", "(王安石)", long_line, "/", "\\", "<江南>", "(王安石)", middle_apart, "/", "\\",
           "<江南>", "(王安石)", long_line, "/", "\\"},
          {"12: the poem \"江南\" by \"王安石\" again, with the same lines (first at line 2)"});
    fixture("the same poem in another category; one title twice in a category with other lines, or in two forms, "
            "is fine",
            "same_poem_twice.lib",
            {"13: the poem \"静夜思\" by \"李白\" again, with the same lines (first at line 2)"});
}

// Compares the figures first, then the number of problems, then each problem with the expected one
// at the same place.
void Tst_Lib_Check::diagnostics()
{
    QFETCH(QByteArray, library);
    QFETCH(Expected, expected);

    Lib_Counts counts;
    const QList<Lib_Problem> problems = Check_Lib(library, &counts);
    // The figures of the one pass are the programs' own.
    const Lib_Counts programs = Scanned(library);
    QCOMPARE(counts.m_Poems, programs.m_Poems);
    QCOMPARE(counts.m_Authors, programs.m_Authors);
    QCOMPARE(counts.m_Cats, programs.m_Cats);
    // Each problem is written in the form the rows use, the column left out when there is none.
    // The texts go into one arg call, which fills the places in a single pass, so a "%1" inside a
    // message stays as it is.
    QStringList got;
    for (const Lib_Problem &p : problems)
        got << QStringLiteral("%1%2: %3%4")
                   .arg(QString::number(p.m_Line), p.m_Column > 0 ? u':' + QString::number(p.m_Column) : QString(),
                        p.m_Info ? QStringLiteral("info: ") : QString(), p.m_Message);
    // Must come before the loop, which reads both lists by one index. On failure it prints all
    // that was told.
    QVERIFY2(problems.size() == expected.size(), qPrintable(got.join(u'\n')));
    for (qsizetype i = 0; i < expected.size(); ++i) {
        // The place runs up to the first space and keeps its colon, as "4:5:" or "7:". Together
        // with the space added below, "7:" does not match a problem told at "7:4:".
        const QString where = expected[i].section(u' ', 0, 0);
        // A row that means information must say "info: " here, as the phrase is only looked for
        // within the message.
        const QString phrase = expected[i].section(u' ', 1);
        QVERIFY2(got[i].startsWith(where + u' '), qPrintable(got[i]));
        for (const QString &part : phrase.split(u'…'))
            QVERIFY2(got[i].contains(part), qPrintable(got[i] + QStringLiteral("\nlacks: ") + part));
    }
}

// The check counts a library's poems, authors and categories as the
// programs' scan counts them.
void Tst_Lib_Check::figures_data()
{
    QTest::addColumn<QByteArray>("library");
    QTest::addColumn<QList<int>>("counts"); // poems, authors, categories

    QTest::newRow("two categories of four poems by three poets") << Base << QList<int>{4, 3, 2};
    QTest::newRow("an empty library") << QByteArray() << QList<int>{0, 0, 0};
    // The "(B)" stands where a poem line would, yet it counts as an author: one poem, two authors.
    QTest::newRow("a stray author line counts as the scan counts it")
        << Gbk_Blocks({H5, {"<T>", "(A)", "(B)", "/", "\\"}}) << QList<int>{1, 2, 1};
    QTest::newRow("names differing in case are two authors")
        << Gbk_Blocks({H5, {"<T>", "(Li)", "x", "/", "\\", "<U>", "(li)", "y", "/", "\\"}}) << QList<int>{2, 2, 1};
    QTest::newRow("empty categories count") << Gbk_Blocks({H5, H7, {"[乐府]"}}) << QList<int>{0, 0, 3};
}

void Tst_Lib_Check::figures()
{
    QFETCH(QByteArray, library);
    QFETCH(QList<int>, counts);

    Lib_Counts checked;
    Check_Lib(library, &checked);
    // The inner parentheses keep the commas of the braced list from being read as separate macro
    // arguments.
    QCOMPARE((QList<int>{checked.m_Poems, checked.m_Authors, checked.m_Cats}), counts);
    // The scan is held against the written figures too, so the check and the scan cannot pass by
    // being wrong in the same way.
    const Lib_Counts scanned = Scanned(library);
    QCOMPARE((QList<int>{scanned.m_Poems, scanned.m_Authors, scanned.m_Cats}), counts);
}

// The check command reports what the programs refuse: a library beyond the
// size limit they read is refused as they refuse it, whatever its lines
// hold; a path stands in its report as it is.
void Tst_Lib_Check::the_command_data()
{
    QTest::addColumn<QString>("dir_name");
    // How far the file's size lies from the limit: 0 is exactly the limit, 1 is one byte more, and
    // a negative value leaves the example library at its own size.
    QTest::addColumn<qint64>("padding");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("said");

    QTest::newRow("a library of the limit's size is no problem for its size")
        << "lib" << qint64(0) << int(Exit_Status::Done) << ": no problems: 2 poems, 2 authors, 2 categories";
    QTest::newRow("a library one byte beyond the limit is refused, as the programs refuse it")
        << "lib" << qint64(1) << int(Exit_Status::Unreadable) << "holds 67108865 bytes, more than the 67108864 bytes";
    // A report that put the path into its text first and filled further places afterwards would
    // replace the "%1" and "%2" of the directory's name.
    QTest::newRow("a path holding %1 and %2 stands in the figures as it is")
        << "a%1b%2c" << qint64(-1) << int(Exit_Status::Done) << "a%1b%2c/Ly.lib: no problems: 2 poems";
}

void Tst_Lib_Check::the_command()
{
    QFETCH(QString, dir_name);
    QFETCH(qint64, padding);
    QFETCH(int, status);
    QFETCH(QString, said);

    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(dir_name));
    const QString path = QDir(dir.path()).filePath(dir_name + QStringLiteral("/Ly.lib"));
    QByteArray library = Fixture_Bytes(QStringLiteral("example.lib"));
    // Takes off the closing end line, three bytes, so that what is added next still belongs to the
    // last record's note. This relies on the example library ending with that line.
    if (padding >= 0) {
        // A last note line as long as it takes to reach the size.
        library.chop(QByteArray("\\\r\n").size());
        // The 5 is the length of what follows the filling: CR LF, the backslash and CR LF. With
        // padding 1 the sum is 67108864 + 1 = 67108865 bytes, the number the refusal must name.
        library += QByteArray(Max_Lib_Bytes + padding - library.size() - 5, 'a') + "\r\n\\\r\n";
        QCOMPARE(library.size(), Max_Lib_Bytes + padding);
    }
    QVERIFY(Write_File(path, library));
    const Lylib_Run run = Run({QStringLiteral("check"), path});
    QCOMPARE(int(run.m_Status), status);
    // A refusal to read the library is told on the error stream, the report of a check on the
    // ordinary output.
    const QByteArray told = run.m_Status == Exit_Status::Unreadable ? run.m_Err : run.m_Out;
    QVERIFY2(QString::fromUtf8(told).contains(said), told.constData());
}

void Tst_Lib_Check::warnings_across_the_scripts_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("warnings");

    QTest::newRow("one poem in both scripts")
        << QStringList{"[五言]",       "<靜夜思>", "(李白)", "床前明月光，", "/", "\\", "<静夜思>", "(李白)",
                       "床前明月光，", "/",        "\\"}
        << QStringList{"warning: poem 2 “静夜思” (李白) repeats “靜夜思” (李白) when the scripts are folded"};
    // Both copies are in traditional characters, so the folding has to join variants such as 鴈 and
    // 雁 as well, not only the two scripts.
    QTest::newRow("one poem with a variant character")
        << QStringList{"[五言]",       "<聞鴈>", "(韋應物)", "高齋聞鴈來。", "/", "\\", "<聞雁>", "(韋應物)",
                       "高齋聞雁來。", "/",      "\\"}
        << QStringList{"warning: poem 2 “聞雁” (韋應物) repeats “聞鴈” (韋應物) when the scripts are folded"};
    // The two poems differ, so only the poet is told, once, with the forms listed in the order
    // they appear.
    QTest::newRow("one poet in both scripts")
        << QStringList{"[五言]",       "<鹿柴>", "(王維)", "空山不見人，", "/", "\\", "<送別>", "(王维)",
                       "山中相送罢，", "/",      "\\"}
        << QStringList{"warning: the poet 王維 is written in 2 forms: 王維, 王维"};
    // Folding the scripts does not join 看 and 明, so the lines stay different and nothing is told.
    QTest::newRow("two versions apart by a character are no repeat")
        << QStringList{"[五言]",       "<靜夜思>", "(李白)", "牀前看月光，", "/", "\\", "<静夜思>", "(李白)",
                       "床前明月光，", "/",        "\\"}
        << QStringList{};
}

// Warnings, not problems: the status stays that of a sound library.
void Tst_Lib_Check::warnings_across_the_scripts()
{
    QFETCH(QStringList, lines);
    QFETCH(QStringList, warnings);

    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("Ly.lib"));
    QVERIFY(Write_File(path, Gbk_Lines(lines)));
    const Lylib_Run run = Run({QStringLiteral("check"), path});
    QCOMPARE(run.m_Status, Exit_Status::Done);
    QStringList said;
    for (const QString &line : QString::fromUtf8(run.m_Out).split(u'\n')) {
        // Other lines of the report are passed over. Cutting the path and the two characters ": "
        // leaves text that starts with "warning: ", as the rows have it.
        if (line.startsWith(path + QStringLiteral(": warning: ")))
            said.append(line.mid(path.size() + 2));
    }
    QCOMPARE(said, warnings);
}

// Information is said on its own lines and changes no exit status; the
// figures still end a report without problems.
void Tst_Lib_Check::information_leaves_the_exit_status_data()
{
    QTest::addColumn<QStringList>("library");
    QTest::addColumn<int>("status");
    QTest::addColumn<QStringList>("report"); // after "LIB:"

    // Lines about a place follow "LIB:" without a space, as "LIB:1: info:", while the figures come
    // after a space, which is why their text begins with one. The empty category is counted among
    // the two.
    QTest::newRow("an empty category and an end line a save left: no problems, and the figures")
        << QStringList{"[类二]", "[类一]", "<静夜思>", "(李白)", "床前明月光", "/N0", "\\", "\\"}
        << int(Exit_Status::Done)
        << QStringList{"1: info: the category \"类二\" holds no poem", "8: info: an end line outside any record",
                       " no problems: 1 poems, 1 authors, 2 categories"};
    QTest::newRow("information beside a problem: the problem decides, and no figures")
        << QStringList{"[类二]", "[类一]", "<静夜思>", "(李白)", "床前明月光", "\\"} << int(Exit_Status::Refused)
        << QStringList{"1: info: the category \"类二\" holds no poem", "6: the record of \"静夜思\" has no note line"};
}

void Tst_Lib_Check::information_leaves_the_exit_status()
{
    QFETCH(QStringList, library);
    QFETCH(int, status);
    QFETCH(QStringList, report);

    Lib_Fixture fixture(Gbk_Lines(library));
    const Lylib_Run run = Run({QStringLiteral("check"), fixture.Path()});
    QCOMPARE(int(run.m_Status), status);
    const QStringList lines = QString::fromUtf8(run.m_Out).split(u'\n', Qt::SkipEmptyParts);
    // The number of lines is settled first: it keeps the index within both lists and catches any
    // line too many, such as figures after a problem.
    QCOMPARE(lines.size(), report.size());
    for (qsizetype i = 0; i < report.size(); ++i)
        QVERIFY2(lines[i].startsWith(fixture.Path() + u':' + report[i]), qPrintable(lines[i]));
}

// Runs the tests with a core application, without Qt Gui. The moc output is included after it
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(Tst_Lib_Check)
#include "tst_lib_check.moc"
