/*
 * Runs the import command on small made-up poem sources and checks what it leaves behind: the exit
 * status, the text it prints and the library's exact bytes. Most tests take their rows from the
 * _data slot of the same name, build an Import_Case in a temporary directory, call Run with the
 * command's arguments and compare the outcome. The save test instead calls Save_Lib directly, so
 * that it can choose the state of the library between reading and saving. Before any test runs,
 * main tries to give the process private mounts and leaves the reason for a failure in No_Mounts,
 * which the full-disk test reads to decide whether to skip.
 */
#include "capacity_library.h"
#include "file_ops.h"
#include "lib_fixture.h"
#include "lib_lock.h"
#include "lib_reader.h"
#include "locked_save.h"
#include "lylib_run.h"
#include "open_problem.h"
#include "private_mounts.h"
#include "special_files.h"
#include "stand_in.h"
#include "verse_form.h"
#include "verse_marks.h"
#include "whole_files.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Where a library for a test comes from: "none" when there is none yet.
QByteArray Library_Bytes(const QString &name)
{
    // The capacity library is built by code; a name other than this and "none" is taken as the
    // name of a fixture.
    if (name == u"capacity")
        return Capacity_Library();
    return name == u"none" ? QByteArray() : Fixture_Bytes(name);
}

// A source of one poem object in the export's shape.
QByteArray One_Poem(const QString &cat, const QString &title, const QString &author, const QString &lines,
                    const QString &notes = QString())
{
    return QStringLiteral(R"([{"category": "%1", "title": "%2", "author": "%3", "paragraphs": [%4], "notes": [%5]}])")
        .arg(cat, title, author, lines, notes)
        .toUtf8();
}

// Loaded during static initialization, before main and the application object. Tests that start
// from example.lib compare with it to show that the library is untouched.
const QByteArray Example = Fixture_Bytes("example.lib");

// Why this process has no mounts of its own; empty when it has.
QString No_Mounts;

// A program directory with a library (or none) and a source file.
struct Import_Case
{
    // Prepares the directory in full before a command runs. The library name is one that
    // Library_Bytes knows, and the source is written byte for byte, so it may be broken JSON.
    Import_Case(const QString &library, const QByteArray &source)
        : m_Lib_Path(QDir(m_Dir.path()).filePath("Ly.lib")), m_Source_Path(QDir(m_Dir.path()).filePath("source.json"))
    {
        // Kept for the later comparison with Lib_Bytes. For "none" it is empty, which is also what
        // the tests expect Lib_Bytes to give while no library has been created.
        m_Before = Library_Bytes(library);
        // No file at all is written for "none": a missing library is a different case from an
        // empty one.
        if (library != u"none")
            Write_File(m_Lib_Path, m_Before);
        Write_File(m_Source_Path, source);
    }
    // Reads the disk anew at each call, so it shows the library as the command left it.
    QByteArray Lib_Bytes() const { return File_Bytes(m_Lib_Path); }
    // Must stay ahead of the two paths: members are initialized in the order of their declaration,
    // and both paths are built from this directory. It also deletes the directory with its files
    // when the case goes out of scope.
    QTemporaryDir m_Dir;
    QString m_Lib_Path;
    QString m_Source_Path;
    QByteArray m_Before;
};

} // namespace

// Qt Test finds the private slots through the moc output included at the end and runs them in the
// order they are declared. A slot whose name ends in _data is no test of its own: it fills the
// table for the slot without that ending, which then runs once per row.
class Tst_Lylib_Import : public QObject
{
    Q_OBJECT

private slots:
    void adds_data();
    void adds();
    void stand_ins_data();
    void stand_ins();
    void refusals_leave_the_library_alone_data();
    void refusals_leave_the_library_alone();
    void dry_run_writes_nothing();
    void the_help_names_the_forms_and_marks_of_their_tables();
    void unreadable_sources_data();
    void unreadable_sources();
    void save_only_onto_the_library_read_data();
    void save_only_onto_the_library_read();
    void inputs_that_are_no_regular_file_data();
    void inputs_that_are_no_regular_file();
    void beyond_the_size_limit_nothing_is_written();
    void a_link_to_nothing_is_no_place_for_a_library();
    void a_full_disk_is_told_as_one();
    void doubles_across_the_scripts_data();
    void doubles_across_the_scripts();
};

void Tst_Lylib_Import::adds_data()
{
    // Each row gives the starting library, the source, the category option and the complete
    // library expected afterwards, not just the part added.
    QTest::addColumn<QString>("library");
    QTest::addColumn<QByteArray>("source");
    QTest::addColumn<QString>("category"); // --category, when not empty
    QTest::addColumn<QByteArray>("expected");

    // The blocks from here to poem_two, joined as head_a, poem_one, head_b, poem_two, spell out
    // the content of example.lib. Rows splice new poems between them to show where an import puts
    // them.
    const QStringList head_a{"[Category A]"};
    const QStringList poem_one{
        "<Title One>",      "(Author X)", "First line of poem one", "Second line of poem one", "/Note on poem one",
        "More of the note", "\\"};
    const QStringList head_b{"[Category B]"};
    const QStringList poem_two{"<Title Two>", "(Author Y)", "Only line of poem two", "/Note on poem two", "\\"};
    // A record is the title, the author, the poem's lines, a note that starts with a slash and a
    // closing backslash. A poem without a note still has the bare slash line; the next one, with
    // the note 注, has "/注".
    const QStringList jing{"<静夜思>", "(李白)", "床前明月光", "疑是地上霜", "/", "\\"};
    const QStringList chun{"<春晓>", "(孟浩然)", "春眠不觉晓", "/注", "\\"};
    const QStringList deng{"<登鹳雀楼>", "(王之涣)", "白日依山尽", "/", "\\"};

    QTest::newRow("poems of a category go to its start, in the order of the source")
        << "example.lib"
        << QByteArray(
               R"([{"category": "Category B", "title": "静夜思", "author": "李白", "paragraphs": ["床前明月光", "疑是地上霜"]},
                        {"category": "Category B", "title": "春晓", "author": "孟浩然", "paragraphs": ["春眠不觉晓"], "notes": ["注"]}])")
        << QString() << Gbk_Lines(head_a + poem_one + head_b + jing + chun + poem_two);
    // Categories keep the order in which the source first names them: 五言, then 乐府. The third poem
    // is 五言 again, so it joins 静夜思 under the first heading instead of opening a second one.
    QTest::newRow("new categories go to the top, each with its poems, though the source mixes them")
        << "example.lib"
        << QByteArray(
               R"([{"category": "五言", "title": "静夜思", "author": "李白", "paragraphs": ["床前明月光", "疑是地上霜"]},
                        {"category": "乐府", "title": "春晓", "author": "孟浩然", "paragraphs": ["春眠不觉晓"], "notes": ["注"]},
                        {"category": "五言", "title": "登鹳雀楼", "author": "王之涣", "paragraphs": ["白日依山尽"]}])")
        << QString()
        << Gbk_Lines(QStringList{"[五言]"} + jing + deng + QStringList{"[乐府]"} + chun + head_a + poem_one + head_b
                     + poem_two);
    // The source has no category of its own, so 唐诗 comes from the option; the id numbers leave no
    // trace in the library.
    QTest::newRow("the open-data list with --category, into a library not there yet")
        << "none"
        << QByteArray(R"([{"id": 7, "title": "静夜思", "author": "李白", "paragraphs": ["床前明月光", "疑是地上霜"]},
                        {"id": 8, "title": "登鹳雀楼", "author": "王之涣", "paragraphs": ["白日依山尽"]}])")
        << "唐诗" << Gbk_Lines(QStringList{"[唐诗]"} + jing + deng);
    // Here the type becomes the category, chapter the title and subchapter the alternative title.
    // 夜思 gives the note "/又题：夜思", while the null of 春晓 adds nothing and its note stays "/注". The
    // title of the whole collection is not stored.
    QTest::newRow("groups of poems by type; an alternative title opens the note")
        << "none" << QByteArray(R"({"title": "唐诗三百首", "content": [
                          {"type": "五言绝句", "content": [{"chapter": "静夜思", "subchapter": "夜思", "author": "李白",
                                                         "paragraphs": ["床前明月光", "疑是地上霜"]}]},
                          {"type": "乐府", "content": [{"chapter": "春晓", "subchapter": null, "author": "孟浩然",
                                                     "paragraphs": ["春眠不觉晓"], "notes": ["注"]}]}]})")
        << QString()
        << Gbk_Lines({"[五言绝句]", "<静夜思>", "(李白)", "床前明月光", "疑是地上霜", "/又题：夜思", "\\", "[乐府]",
                      "<春晓>", "(孟浩然)", "春眠不觉晓", "/注", "\\"});
    // Stored as it is, such a line could be read back as a heading, an author, a note or the end
    // of the record. Just the first character changes: "[举]头望明月" keeps its closing bracket. The
    // doubled backslash is a JSON escape for one.
    QTest::newRow("a poem line that begins with a marker begins with its full-width form")
        << "none"
        << One_Poem("五言", "静夜思", "李白", R"("床前明月光", "(疑是地上霜", "[举]头望明月", "/低头", "\\思故乡")")
        << QString()
        << Gbk_Lines({"[五言]", "<静夜思>", "(李白)", "床前明月光", "（疑是地上霜", "［举]头望明月", "／低头",
                      "＼思故乡", "/", "\\"});
    // The first note line is written after the slash, so its own < does not stand at the start of
    // a line and can stay. The next two do start a line and are changed.
    QTest::newRow("a later note line that begins with a marker too, the first stays behind its slash")
        << "none" << One_Poem("五言", "静夜思", "李白", R"("床前明月光")", R"("<注一", "\\注二", "<注三")") << QString()
        << Gbk_Lines({"[五言]", "<静夜思>", "(李白)", "床前明月光", "/<注一", "＼注二", "＜注三", "\\"});
    QTest::newRow("an empty title becomes 失题")
        << "none" << One_Poem("五言", "", "李白", R"("床前明月光")") << QString()
        << Gbk_Lines({"[五言]", "<失题>", "(李白)", "床前明月光", "/", "\\"});
    // The first record also has an empty title, yet it does not turn up as 失题: without real text
    // there is no poem to name.
    QTest::newRow("a record whose text is punctuation only is skipped, and so is one without text")
        << "none" << QByteArray(R"([{"category": "五言", "title": "", "author": "崔湜", "paragraphs": ["。"]},
                        {"category": "五言", "title": "题", "author": "李昂", "paragraphs": []},
                        {"category": "五言", "title": "静夜思", "author": "李白", "paragraphs": ["床前明月光", "疑是地上霜"]}])")
        << QString() << Gbk_Lines(QStringList{"[五言]"} + jing);
    // The first poem is in the library already and the third repeats the second, so one poem of
    // three is added, and the command still succeeds.
    QTest::newRow("a poem the library holds already is skipped, also one the source repeats")
        << "example.lib"
        << QByteArray(
               R"([{"category": "Category B", "title": "Title Two", "author": "Author Y", "paragraphs": ["Only line of poem two"]},
                        {"category": "Category B", "title": "静夜思", "author": "李白", "paragraphs": ["床前明月光", "疑是地上霜"]},
                        {"category": "Category B", "title": "静夜思", "author": "李白", "paragraphs": ["床前明月光", "疑是地上霜"]}])")
        << QString() << Gbk_Lines(head_a + poem_one + head_b + jing + poem_two);
    // The second poem lacks the second line and is otherwise the same, so equal title and author
    // alone do not make a double.
    QTest::newRow("titles that repeat are kept when the texts differ")
        << "none"
        << QByteArray(
               R"([{"category": "五言", "title": "静夜思", "author": "李白", "paragraphs": ["床前明月光", "疑是地上霜"]},
                        {"category": "五言", "title": "静夜思", "author": "李白", "paragraphs": ["床前明月光"]}])")
        << QString()
        << Gbk_Lines(QStringList{"[五言]"} + jing + QStringList{"<静夜思>", "(李白)", "床前明月光", "/", "\\"});
    // In the raw string \n is a JSON escape, which becomes a line break once parsed. The result
    // must be the same record as from two separate paragraphs.
    QTest::newRow("a line break inside a line of the source starts a new line")
        << "none" << One_Poem("五言", "静夜思", "李白", R"("床前明月光\n疑是地上霜")") << QString()
        << Gbk_Lines(QStringList{"[五言]"} + jing);
    // A new category goes to the top, so the expected file is the new block followed by the old
    // library with not one byte changed.
    QTest::newRow("a 502nd poem by a 152nd author in a 51st category is one more poem")
        << "capacity" << One_Poem("新", "静夜思", "李白", R"("床前明月光", "疑是地上霜")") << QString()
        << Gbk_Lines(QStringList{"[新]"} + jing) + Capacity_Library();
}

void Tst_Lylib_Import::adds()
{
    QFETCH(QString, library);
    QFETCH(QByteArray, source);
    QFETCH(QString, category);
    QFETCH(QByteArray, expected);

    Import_Case c(library, source);
    QStringList arguments{"import", c.m_Source_Path, "--into", c.m_Lib_Path};
    // Without this test, rows with no category would pass the option with an empty name instead of
    // leaving it out.
    if (!category.isEmpty())
        arguments << "--category" << category;
    const Lylib_Run run = Run(arguments);
    // The command's own error text becomes the failure message, so a refused row tells its reason.
    QVERIFY2(run.m_Status == Exit_Status::Done, run.m_Err.constData());
    QCOMPARE(c.Lib_Bytes(), expected);
    // A save writes its bytes to this temporary file next to the library; after a success it must
    // not be left lying there.
    QVERIFY(!QFile::exists(QDir(c.m_Dir.path()).filePath("LyLib.$$$")));
}

// --stand-in stands 〓 only for a character that can show in its place: a
// format character is left out and counted, a control character refused;
// the page then shows each original where its mark stands.
void Tst_Lylib_Import::stand_ins_data()
{
    // An empty page column marks a row that must be refused; the stored column then holds parts of
    // the reasons instead of record lines.
    QTest::addColumn<QByteArray>("lines"); // the "paragraphs" of the one poem, as JSON
    QTest::addColumn<QStringList>("stored"); // the record's poem and note lines, or the reasons it is refused
    QTest::addColumn<QString>("said"); // a line of the summary, with --verbose a line of the details
    QTest::addColumn<QString>("page"); // the poem's first line as the page shows it

    // The escaped pair D840 DC00 is the one character U+20000, which gets 〓 and a line in the
    // note. U+200B gets neither, so the first mark on the page must turn into U+20000 and not into
    // the space that was left out.
    QTest::newRow("a zero-width space is left out, and the next mark shows its own character")
        << QByteArray(R"("床\u200b前\ud840\udc00月光")") << QStringList{"床前〓月光", "/〓：原字 U+20000"}
        << "  left out 1 format character that show nothing (such as U+200B and U+FEFF), which 〓 does not stand for"
        << "床前\U00020000月光";
    // Nothing is stood in for here, so the poem has no 〓 and the note stays a bare slash. The
    // expected line is one of the details that --verbose prints.
    QTest::newRow("a byte order mark and a bidi override are left out, named by their code points")
        << QByteArray(R"("\ufeff床前\u202e明月光")") << QStringList{"床前明月光", "/"}
        << "  source.json: poem 1 at [0] (\"静夜思\" by \"李白\"): the format character U+FEFF of the poem was left out"
        << "床前明月光";
    // The four bytes F4 80 80 80 are the UTF-8 form of U+100000, put into the source directly. The
    // literal is not a raw string because it needs C++ to make those bytes.
    QTest::newRow("U+100000 written in UTF-8 is a character, and gets its mark and note")
        << QByteArray("\"床前\xF4\x80\x80\x80月光\"") << QStringList{"床前〓月光", "/〓：原字 U+100000"}
        << "  stood 〓 in for 1 character the library cannot hold, in 1 poem, each named in its poem's note"
        << "床前\U00100000月光";
    QTest::newRow("U+100000 beside a lone surrogate is still a character; the surrogate is refused by its code point")
        << QByteArray("\"床前\xF4\x80\x80\x80月光\\udc05\"") << QStringList{"the poem holds the lone surrogate U+DC05"}
        << QString() << QString();
    QTest::newRow("a control character GBK lacks is refused, not stood in for")
        << QByteArray(R"("床前\u0085明月光")") << QStringList{"诗词中的字“\\x85”（U+0085）"} << QString() << QString();
}

void Tst_Lylib_Import::stand_ins()
{
    QFETCH(QByteArray, lines);
    QFETCH(QStringList, stored);
    QFETCH(QString, said);
    QFETCH(QString, page);

    Import_Case c("none", One_Poem("五言", "静夜思", "李白", QString::fromUtf8(lines)));
    // The details that some rows look for are printed only with --verbose, so it is given for all
    // of them.
    const Lylib_Run run = Run({"import", c.m_Source_Path, "--into", c.m_Lib_Path, "--stand-in", "--verbose"});
    if (page.isEmpty()) {
        QCOMPARE(run.m_Status, Exit_Status::Refused);
        const QStringList reasons = QString::fromUtf8(run.m_Err).split(u'\n', Qt::SkipEmptyParts);
        // The extra line is the closing one, which says that nothing was imported.
        QCOMPARE(reasons.size(), stored.size() + 1);
        for (qsizetype i = 0; i < stored.size(); ++i)
            QVERIFY2(reasons[i].contains(stored[i]), qPrintable(reasons[i]));
        // The case started without a library, and a refusal must not create one.
        QVERIFY(!QFile::exists(c.m_Lib_Path));
        return;
    }
    QVERIFY2(run.m_Status == Exit_Status::Done, run.m_Err.constData());
    QCOMPARE(c.Lib_Bytes(), Gbk_Lines(QStringList{"[五言]", "<静夜思>", "(李白)"} + stored + QStringList{"\\"}));
    // The temporary directory has another name in each run, so its path is replaced by the short
    // name the rows use.
    const QStringList out = QString::fromUtf8(run.m_Out).replace(c.m_Source_Path, "source.json").split(u'\n');
    QVERIFY2(out.contains(said), run.m_Out.constData());
    // Looks for the four characters \x00 as text, the form an escaped null character would take in
    // the output, not for a null byte.
    QVERIFY(!run.m_Out.contains("\\x00"));

    // Reads the new library back through the library class, to show that the marks and the note
    // are understood there too. Open_Lib is given the directory, not the file, and the scan comes
    // before the first poem is read.
    Ly_Library lib;
    QVERIFY(lib.Open_Lib(c.m_Dir.path()));
    lib.Scan_Lib();
    std::optional<Poem_Record> read = lib.Read_Poem(0);
    QVERIFY(read);
    // With_Originals puts the characters named in the note back where the marks stand. value(0)
    // gives an empty text for a record without lines, so that case fails the comparison instead of
    // reading past the end.
    QCOMPARE(With_Originals(*read).m_Body_Lines.value(0), page);
}

void Tst_Lylib_Import::refusals_leave_the_library_alone_data()
{
    // The test expects as many reasons as the list has entries, so an extra reason fails a row
    // just as a missing one does.
    QTest::addColumn<QString>("library");
    QTest::addColumn<QByteArray>("source");
    QTest::addColumn<QStringList>("reasons"); // a part of each reason given, in order

    // 䝙 stands twice in the line but is reported once. Messages count poems from 1 and give the
    // place in the source from 0, hence "poem 1 at [0]".
    QTest::newRow("a character GBK lacks")
        << "example.lib" << One_Poem("五言", "韩碑", "李商隐", R"("封狼生䝙䝙生罴")")
        << QStringList{"poem 1 at [0] (\"韩碑\" by \"李商隐\"): 诗词中的字“䝙”（U+4759）"};
    QTest::newRow("a character strict GBK readers refuse")
        << "example.lib" << One_Poem("五言", "价", "无名", R"("一斗十€")")
        << QStringList{"poem 1 at [0] (\"价\" by \"无名\"): 诗词中的字“€”（U+20AC）"};
    QTest::newRow("a user-defined character") << "example.lib" << One_Poem("五言", "题\uE000", "无名", R"("一行")")
                                              << QStringList{"标题中的字“\uE000”（U+E000）"};
    QTest::newRow("an empty author") << "example.lib" << One_Poem("五言", "静夜思", "", R"("床前明月光")")
                                     << QStringList{"作者不能为空"};
    // Two of the three poems lack a category, and they share one line: the first is named and the
    // other counted as "1 more".
    QTest::newRow("poems without a category, and no --category, in one reason")
        << "none" << QByteArray(R"([{"title": "静夜思", "author": "李白", "paragraphs": ["床前明月光"]},
                        {"category": "五言", "title": "春晓", "author": "孟浩然", "paragraphs": ["春眠不觉晓"]},
                        {"title": "登鹳雀楼", "author": "王之涣", "paragraphs": ["白日依山尽"]}])")
        << QStringList{"poem 1 at [0] (\"静夜思\" by \"李白\") and 1 more: the source gives no category; name one "
                       "with --category NAME, or sort the poems by their form with --by-form"};
    QTest::newRow("a title that is not a text")
        << "example.lib"
        << QByteArray(R"([{"category": "五言", "title": 7, "author": "李白", "paragraphs": ["床前明月光"]}])")
        << QStringList{"\"title\" is not a text"};
    // Poems 1 and 3 are good, but two refusals keep them out as well. Poem 4 is refused for the
    // line break in its category; the < that starts its text gives no second reason.
    QTest::newRow("every poem refused is listed, in the order of the source")
        << "example.lib"
        << QByteArray(R"([{"category": "五言", "title": "甲", "author": "李白", "paragraphs": ["一行"]},
                        {"category": "五言", "title": "乙", "author": "", "paragraphs": ["一行"]},
                        {"category": "五言", "title": "丙", "author": "李白", "paragraphs": ["一行"]},
                        {"category": "五言\n", "title": "丁", "author": "李白", "paragraphs": ["<一行"]}])")
        << QStringList{"poem 2 at [1]", "poem 4 at [3] (\"丁\" by \"李白\"): 格律只能有一行"};
    // The doubled backslashes leave JSON escapes in the source, so the real control characters
    // appear only after parsing. The message must show them as the texts \x1b and \x07.
    QTest::newRow("a control character in the title, which would retitle a terminal, with the poem's place")
        << "example.lib" << One_Poem("五言", "静\\u001b]0;PWNED\\u0007", "李白", R"("床前明月光")")
        << QStringList{"poem 1 at [0] (\"静\\x1b]0;PWNED\\x07\" by \"李白\"): the title holds the control character "
                       "U+001B (\\x1b)"};
    QTest::newRow("a bidi override in the title, which would turn the terminal's line around, is named")
        << "example.lib" << One_Poem("五言", "静\\u202e夜思", "李白", R"("床前明月光")")
        << QStringList{"poem 1 at [0] (\"静<U+202E>夜思\" by \"李白\"): 标题中的字“<U+202E>”（U+202E）"};
    QTest::newRow("a bell in the author")
        << "example.lib" << One_Poem("五言", "静夜思", "李\\u0007白", R"("床前明月光")")
        << QStringList{"the author holds the control character U+0007 (\\x07)"};
    QTest::newRow("an escape in the category")
        << "example.lib" << One_Poem("五\\u001b[2J言", "静夜思", "李白", R"("床前明月光")")
        << QStringList{"the category holds the control character U+001B"};
    QTest::newRow("a lone high surrogate is named by its own code point")
        << "example.lib" << One_Poem("五言", "静\\ud800", "李白", R"("床前明月光")")
        << QStringList{"the title holds the lone surrogate U+D800"};
    QTest::newRow("a lone low surrogate is named by its own code point")
        << "example.lib" << One_Poem("五言", "静夜思", "\\udc00李白", R"("床前明月光")")
        << QStringList{"the author holds the lone surrogate U+DC00"};
    QTest::newRow("a surrogate pair is the one character it makes")
        << "example.lib" << One_Poem("五言", "静\\ud840\\udc00", "李白", R"("床前明月光")") << QStringList{"U+20000"};
    QTest::newRow("nothing is created when the poems are refused")
        << "none" << One_Poem("五言", "韩碑", "李商隐", R"("封狼生䝙䝙生罴")") << QStringList{"U+4759"};
}

void Tst_Lylib_Import::refusals_leave_the_library_alone()
{
    QFETCH(QString, library);
    QFETCH(QByteArray, source);
    QFETCH(QStringList, reasons);

    Import_Case c(library, source);
    // A dry run must refuse with the same status and reasons as a real one. Both passes can share
    // the case, since neither may change the library.
    for (const bool dry_run : {false, true}) {
        QStringList arguments{"import", c.m_Source_Path, "--into", c.m_Lib_Path};
        if (dry_run)
            arguments << "--dry-run";
        const Lylib_Run run = Run(arguments);
        QCOMPARE(run.m_Status, Exit_Status::Refused);
        const QStringList lines = QString::fromUtf8(run.m_Err).split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), reasons.size() + 1);
        for (qsizetype i = 0; i < reasons.size(); ++i) {
            // Each reason starts with the path of the source, so the line says on its own which
            // file it is about.
            QVERIFY2(lines[i].startsWith(c.m_Source_Path + ": "), qPrintable(lines[i]));
            QVERIFY2(lines[i].contains(reasons[i]), qPrintable(lines[i]));
        }
        QVERIFY(lines.last().startsWith("lylib: nothing was imported"));
        // Quoted text shows its control characters as escapes.
        QVERIFY(!run.m_Err.contains('\x1b') && !run.m_Err.contains('\x07'));
        // The character is searched for by its UTF-8 bytes; a message may contain its name, as in
        // <U+202E>, but not the character itself.
        QVERIFY(!run.m_Err.contains("\u202E"));
        // The bytes alone would not tell a library that is still missing from one created empty,
        // so existence is checked on its own.
        QCOMPARE(QFile::exists(c.m_Lib_Path), library != u"none");
        QVERIFY(c.Lib_Bytes() == c.m_Before);
    }
}

// --by-form's help lists the forms and the marks that part verse lines as
// their tables hold them.
void Tst_Lylib_Import::the_help_names_the_forms_and_marks_of_their_tables()
{
    const Lylib_Run run = Run({"import", "--help"});
    QCOMPARE(run.m_Status, Exit_Status::Done);
    // The help's lines are wrapped at spaces: each word stands whole.
    const QString help = QString::fromUtf8(run.m_Out).simplified();
    QVERIFY2(help.contains(QStringLiteral("between the marks %1 or").arg(Verse_Mark_Text())), run.m_Out.constData());
    // Goes through the forms by number up to Verse_Form_Count, so a form added to the table must
    // also appear in the help. The rule is simplified like the help text; otherwise differing
    // spaces would spoil the match.
    for (int f = 0; f < Verse_Form_Count; ++f)
        QVERIFY2(help.contains(Form_Name(Verse_Form(f)) + QStringLiteral(" (") + Form_Rule(Verse_Form(f)).simplified()),
                 qPrintable(Form_Name(Verse_Form(f))));
}

void Tst_Lylib_Import::dry_run_writes_nothing()
{
    Import_Case c("example.lib", One_Poem("乐府", "静夜思", "李白", R"("床前明月光")"));
    const Lylib_Run run = Run({"import", c.m_Source_Path, "--into", c.m_Lib_Path, "--dry-run"});
    QCOMPARE(run.m_Status, Exit_Status::Done);
    QCOMPARE(c.Lib_Bytes(), Example);
    // The complete output is compared, so a change to the wording or the indentation shows up
    // here. example.lib holds two poems and the source adds one, hence 2 before and 3 after.
    QCOMPARE(QString::fromUtf8(run.m_Out),
             QStringLiteral("would add 1 poem to %1 (2 poems before, 3 after)\n"
                            "  new category \"乐府\", at the top of the library:\n"
                            "    静夜思 (李白)\n")
                 .arg(c.m_Lib_Path));
}

void Tst_Lylib_Import::unreadable_sources_data()
{
    QTest::addColumn<QByteArray>("source");
    QTest::addColumn<QString>("message");

    QTest::newRow("not JSON") << QByteArray("[{\"title\": ") << "not JSON";
    // This is valid JSON, so it gets past the parser and must fail on its shape, with a different
    // message from the row above.
    QTest::newRow("JSON in no known shape") << QByteArray(R"({"poems": []})") << "neither a list of poems";
}

void Tst_Lylib_Import::unreadable_sources()
{
    QFETCH(QByteArray, source);
    QFETCH(QString, message);

    Import_Case c("example.lib", source);
    const Lylib_Run run = Run({"import", c.m_Source_Path, "--into", c.m_Lib_Path});
    QCOMPARE(run.m_Status, Exit_Status::Unreadable);
    QVERIFY2(QString::fromUtf8(run.m_Err).contains(message), run.m_Err.constData());
    QCOMPARE(c.Lib_Bytes(), Example);
    // A source that does not exist ends with the same status as one that cannot be understood.
    const Lylib_Run missing = Run({"import", c.m_Source_Path + ".gone", "--into", c.m_Lib_Path});
    QCOMPARE(missing.m_Status, Exit_Status::Unreadable);
}

void Tst_Lylib_Import::save_only_onto_the_library_read_data()
{
    // Together with the now column this plays out what can happen between reading and saving:
    // existed says whether the import had read Example or found nothing, and now is what lies on
    // the disk when Save_Lib is called.
    QTest::addColumn<bool>("existed"); // when the import read it
    QTest::addColumn<QByteArray>("now"); // the library when it is saved; empty: none
    QTest::addColumn<bool>("read_only");
    QTest::addColumn<int>("outcome");
    // A library manager's save holds the lock while the import saves.
    QTest::addColumn<bool>("manager_saving");

    // A lone heading is enough, as it only has to differ from Example.
    const QByteArray other = Gbk_Lines({"[乐府]"});
    QTest::newRow("the library as read is replaced")
        << true << Example << false << int(Lib_Save_Outcome::Saved) << false;
    QTest::newRow("a library changed since it was read is left alone")
        << true << other << false << int(Lib_Save_Outcome::Changed) << false;
    QTest::newRow("a library made since the import found none is left alone")
        << false << other << false << int(Lib_Save_Outcome::Changed) << false;
    QTest::newRow("a library marked read-only is left alone")
        << true << Example << true << int(Lib_Save_Outcome::Read_Only) << false;
    QTest::newRow("a library that is not there yet is created")
        << false << QByteArray() << false << int(Lib_Save_Outcome::Saved) << false;
    QTest::newRow("a library a manager is saving is left alone")
        << true << Example << false << int(Lib_Save_Outcome::Busy) << true;
}

void Tst_Lylib_Import::save_only_onto_the_library_read()
{
    QFETCH(bool, existed);
    QFETCH(QByteArray, now);
    QFETCH(bool, read_only);
    QFETCH(int, outcome);
    QFETCH(bool, manager_saving);

    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath("Ly.lib");
    if (!now.isEmpty())
        Write_File(path, now);
    if (read_only)
        QFile::setPermissions(path, QFileDevice::ReadOwner);
    const QByteArray bytes = Gbk_Lines({"[新]"});
    Posix_File_Ops ops;
    Lib_Lock manager;
    // The lock is taken through a second Lib_Lock, which lives to the end of the test and so still
    // holds it while Save_Lib runs.
    if (manager_saving)
        QCOMPARE(manager.Lock_Save(ops, path), Save_Lock::Taken);
    Lib_Lock importer;
    // Save_Lib gets both the bytes the import read and whether there was a library at all, and
    // compares that with the disk before it replaces anything. With existed true and now changed,
    // for instance, the outcome must be Changed.
    const Lib_Save_Result result = Save_Lib(ops, importer, path, existed ? Example : QByteArray(), true, bytes,
                                            existed ? Lib_Was::Read : Lib_Was::Missing);
    QCOMPARE(int(result.m_Outcome), outcome);
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    // Only Saved may leave the new bytes; with each other outcome the file must still hold what
    // was there before the call.
    QCOMPARE(file.readAll(), result.m_Outcome == Lib_Save_Outcome::Saved ? bytes : now);
}

void Tst_Lylib_Import::inputs_that_are_no_regular_file_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("as_source"); // else as the library
    QTest::addColumn<QString>("said");
    // Each kind of file is tried in both roles, since the command opens the source and the library
    // alike.
    for (const bool source : {true, false}) {
        const char *role = source ? "source" : "library";
        const QString what = source ? "the source " : "the library ";
        // SPECIAL is a placeholder: the real path lies in a temporary directory that does not
        // exist until the test runs, and the test fills it in.
        QTest::addRow("a FIFO as the %s, which would block", role) << "fifo" << source << what + "SPECIAL is a FIFO";
        QTest::addRow("a link to /dev/zero as the %s, which never ends", role)
            << "/dev/zero" << source << "is a character device";
        QTest::addRow("a link to /dev/urandom as the %s", role) << "/dev/urandom" << source << "is a character device";
        QTest::addRow("a directory as the %s", role) << "directory" << source << "is a directory";
        // A kind that is a number asks Make_Special for a file of that many bytes.
        QTest::addRow("a file one byte over the limit as the %s, refused before it is read", role)
            << QString::number(Max_Lib_Bytes + 1) << source << QString::number(Max_Lib_Bytes + 1) + " bytes, more than";
    }
}

void Tst_Lylib_Import::inputs_that_are_no_regular_file()
{
    QFETCH(QString, kind);
    QFETCH(bool, as_source);
    QFETCH(QString, said);
    // With the special file as the library, the usual library path stays unused: m_Before is then
    // empty, and the last check shows that nothing was created there.
    Import_Case c(as_source ? "example.lib" : "none", One_Poem("五言", "静夜思", "李白", R"("床前明月光")"));
    const QString special = QDir(c.m_Dir.path()).filePath("special");
    // Make_Special returns the reason for a failure, so an empty text means that the file is in
    // place.
    QCOMPARE(Make_Special(kind, special), QString());
    const Lylib_Run run = as_source ? Run({"import", special, "--into", c.m_Lib_Path})
                                    : Run({"import", c.m_Source_Path, "--into", special});
    QCOMPARE(run.m_Status, Exit_Status::Unreadable);
    said.replace("SPECIAL", special);
    // Most rows expect only a phrase such as "is a directory", so the path is checked separately:
    // the message must say which file it means.
    QVERIFY2(QString::fromUtf8(run.m_Err).contains(said) && run.m_Err.contains(QFile::encodeName(special)),
             run.m_Err.constData());
    QCOMPARE(c.Lib_Bytes(), c.m_Before);
}

void Tst_Lylib_Import::beyond_the_size_limit_nothing_is_written()
{
    // 50 MB of library and 18 MB more from the source: each within the
    // limit, their sum beyond it.
    const QByteArray line = QByteArray("\xD2\xBB").repeated(25'000'000); // 一 in GBK
    // The two bytes of 一 repeated 25,000,000 times make 50,000,000 bytes, below the limit of
    // 67,108,864.
    const QByteArray library = Gbk_Lines({"[五言]", "<长诗>", "(无名)"}) + line + "\r\n" + Gbk_Lines({"/", "\\"});
    // 二 takes three bytes in UTF-8 and two in GBK, so the 9,000,000 characters are 27,000,000
    // bytes as a source but add only 18,000,000 to the library. The sum of 68,000,000 is what goes
    // over the limit.
    const QByteArray source = One_Poem("五言", "又一长诗", "无名", u'"' + QString(9'000'000, QChar(u'二')) + u'"');
    QVERIFY(library.size() < Max_Lib_Bytes && source.size() < Max_Lib_Bytes);
    Import_Case c("none", source);
    // Import_Case takes libraries by name only, so this one is written after the case has been set
    // up without any.
    Write_File(c.m_Lib_Path, library);
    // The second value only stands for a real run: --into is among the arguments already, and
    // nothing is added for it.
    for (const char *dry_run : {"--dry-run", "--into"}) {
        QStringList arguments{"import", c.m_Source_Path, "--into", c.m_Lib_Path};
        if (qstrcmp(dry_run, "--dry-run") == 0)
            arguments << dry_run;
        const Lylib_Run run = Run(arguments);
        QCOMPARE(run.m_Status, Exit_Status::Refused);
        QVERIFY2(run.m_Err.contains("more than the 67108864 bytes the programs read"), run.m_Err.left(400).constData());
        QVERIFY(c.Lib_Bytes() == library);
        // The list must hold just these two names, which also shows that no temporary file was
        // left behind.
        QCOMPARE(QDir(c.m_Dir.path()).entryList(QDir::Files), (QStringList{"Ly.lib", "source.json"}));
    }
}

void Tst_Lylib_Import::a_link_to_nothing_is_no_place_for_a_library()
{
    Import_Case c("none", One_Poem("五言", "静夜思", "李白", R"("床前明月光")"));
    // The directory gone is never made, so the link points to a place where no file could be
    // created either.
    const QString gone = QDir(c.m_Dir.path()).filePath("gone/Ly.lib");
    QVERIFY(QFile::link(gone, c.m_Lib_Path));
    const Lylib_Run run = Run({"import", c.m_Source_Path, "--into", c.m_Lib_Path});
    QCOMPARE(run.m_Status, Exit_Status::Unwritable);
    QVERIFY2(run.m_Err.contains("is a symbolic link to " + QFile::encodeName(gone) + ", which does not exist"),
             run.m_Err.constData());
    // The command must not follow the link and create its target.
    QVERIFY(!QFileInfo::exists(gone));
}

void Tst_Lylib_Import::a_full_disk_is_told_as_one()
{
    // Mounting a small disk needs the private mounts from main. Where the system does not allow
    // them, the test is skipped, not failed.
    if (!No_Mounts.isEmpty())
        QSKIP(qPrintable("no mount namespace of our own: " + No_Mounts));
    Small_Disk disk(QStringLiteral("size=64k"));
    if (!disk.Failure().isEmpty())
        QSKIP(qPrintable("no small file system here: " + disk.Failure()));
    const QString lib = disk.Path("Ly.lib");
    // The library has to be written before the disk is filled, or there would be no room for it.
    Write_File(lib, Example);
    QVERIFY(disk.Fill(0));
    // The source lies in the case's own directory, so it takes no room on the full disk.
    Import_Case c("none", One_Poem("五言", "静夜思", "李白", R"("床前明月光")"));
    const Lylib_Run run = Run({"import", c.m_Source_Path, "--into", lib});
    QCOMPARE(run.m_Status, Exit_Status::Unwritable);
    QVERIFY2(run.m_Err.contains("writing the temporary file " + QFile::encodeName(disk.Path("LyLib.$$$"))
                                + " failed (no space left on the device)"),
             run.m_Err.constData());
    QFile file(lib);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The new bytes go to the temporary file first, so running out of space there leaves the old
    // library whole.
    QCOMPARE(file.readAll(), Example);
}

void Tst_Lylib_Import::doubles_across_the_scripts_data()
{
    QTest::addColumn<QByteArray>("source");
    QTest::addColumn<bool>("added");
    QTest::addColumn<QString>("summary");

    // The source is in simplified characters and the library in traditional ones; the import has
    // to see 静夜思 and 靜夜思 as the same poem.
    QTest::newRow("a poem the library holds in the other script is skipped and counted")
        << One_Poem("五言绝句", "静夜思", "李白", R"("床前明月光，疑是地上霜。", "举头望明月，低头思故乡。")") << false
        << "  skipped 1 poem that the library holds in the other script";
    // The category plays no part in the comparison, so 唐诗 does not make this a new poem.
    QTest::newRow("so is one in another category")
        << One_Poem("唐诗", "静夜思", "李白", R"("床前明月光，疑是地上霜。", "举头望明月，低头思故乡。")") << false
        << "  skipped 1 poem that the library holds in the other script";
    // 看 stands for 明 in the first line and 山 for 明 in the second. Such a difference in wording
    // must not be taken for one of script. The empty summary means that no line of the output is
    // looked for.
    QTest::newRow("a poem one character apart is another version and is added")
        << One_Poem("五言绝句", "静夜思", "李白", R"("床前看月光，疑是地上霜。", "举头望山月，低头思故乡。")") << true
        << "";
}

// The traditional library holds 靜夜思; the same poem in simplified
// characters is no new poem.
void Tst_Lylib_Import::doubles_across_the_scripts()
{
    QFETCH(QByteArray, source);
    QFETCH(bool, added);
    QFETCH(QString, summary);

    Import_Case c(QStringLiteral("traditional.lib"), source);
    const Lylib_Run run = Run({"import", c.m_Source_Path, "--into", c.m_Lib_Path});
    QVERIFY2(run.m_Status == Exit_Status::Done, run.m_Err.constData());
    // Checks only whether the file changed, not what it holds: it must change exactly when the row
    // says the poem is added.
    QCOMPARE(c.Lib_Bytes() != c.m_Before, added);
    if (!summary.isEmpty())
        QVERIFY2(QString::fromUtf8(run.m_Out).split(u'\n').contains(summary), run.m_Out.constData());
}

int main(int argc, char **argv)
{
    // Before the application object: a user namespace takes a process of
    // one thread.
    No_Mounts = Enter_Private_Mounts();
    QCoreApplication app(argc, argv);
    Tst_Lylib_Import test;
    // The result becomes the exit status of the program, zero only when no test failed.
    return QTest::qExec(&test, argc, argv);
}
#include "tst_lylib_import.moc"
