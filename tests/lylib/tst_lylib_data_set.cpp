/*
 * Runs the lylib import command on a slice of the 全唐诗 data set and on JSON written on the spot,
 * and checks its exit status, its messages and the library it leaves. Test functions come in
 * pairs: the one ending in _data fills a table, and Qt Test calls its partner once for each row,
 * where QFETCH takes the columns out by name. Each row works in a temporary directory of its own,
 * so Ly.lib does not exist when the first import starts. The library is then read back through
 * Read_Anthology and not from the command's own report. The expected texts shared by several rows
 * stand as constants at the top, so a change of wording or of the slice has to be made there too.
 */
#include "anthology.h"
#include "lylib_run.h"
#include "open_problem.h"
#include "special_files.h"
#include "whole_files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A slice of the open data set's 全唐诗, real records in files named as
// upstream names them (see its README.md): each quirk of the data set once.
const QString Slice = QStringLiteral(LY_FIXTURES_DIR "/quantangshi");

QString Slice_File(const QString &name)
{
    return QDir(Slice).filePath(name);
}

// The slice's poem files as a shell's glob lists them: 10000 before 2000.
QStringList Globbed_Files()
{
    // The order matters: by name "10000" sorts before "2000", and "4000" comes after "33000". An
    // import that kept the order of its arguments would put 杜甫 before 蓋嘉運.
    return {Slice_File("poet.tang.10000.json"), Slice_File("poet.tang.2000.json"), Slice_File("poet.tang.29000.json"),
            Slice_File("poet.tang.33000.json"), Slice_File("poet.tang.4000.json"), Slice_File("poet.tang.50000.json")};
}

QStringList Reversed(const QStringList &list)
{
    return QStringList(list.crbegin(), list.crend());
}

// The poems of a library as the programs read them, "category|title|author"
// each, in file order; the poem and note lines of all go to *lines.
QStringList Poems_In(const QString &path, QStringList *lines = nullptr)
{
    // The headings come back as the result. A caller that passes lines gets text appended to it,
    // not a cleared list: the poem lines of one poem, then its note lines, then those of the next
    // poem.
    QList<Anthology_Poem> poems;
    Open_Problem problem;
    Read_Anthology(path, &poems, &problem);
    QStringList out;
    for (const Anthology_Poem &p : poems) {
        out.append(p.m_Cat + u'|' + p.m_Title + u'|' + p.m_Author);
        if (lines)
            *lines += p.m_Poem_Lines + p.m_Note_Lines;
    }
    return out;
}

// The four poems of the slice that hold characters the library cannot hold,
// as the refusal names them.
const QStringList Unholdable{
    "poet.tang.4000.json: poem 1 at [0] (\"㴩湖山寺\" by \"張說\"): 标题中的字“㴩”（U+3D29）",
    "poet.tang.4000.json: poem 2 at [1] (\"稱心寺\" by \"駱賓王\"): 诗词中的字“𦶜”（U+26D9C）",
    "poet.tang.4000.json: poem 3 at [2] (\"感遇詩三十八首 十\" by \"陳子昂\"): 诗词中的字“㘈”（U+3608）",
    "poet.tang.10000.json: poem 2 at [1] (\"畫鷹\" by \"杜甫\"): 诗词中的字“\uE829”（U+E829）"};

// What --stand-in and the repairs make of the quirks.
const QStringList Repaired_Lines{
    "［揚]子譚經去，淮王載酒過。", "〓：原字 U+3D29", "凝滯蘅〓岸，沿洄樝柚林。", "〓：原字 U+26D9C",
    "讒說相啖食，利害紛〓〓。",    "〓：原字 U+3608", "〓身思狡兔，俱目似愁胡。", "〓：原字 U+E829"};

// The counts follow from the slice and must agree with Repaired_Lines. The 5 characters are
// U+3D29, U+26D9C, U+3608 twice and U+E829. The 4 poems are three of poet.tang.4000.json and one
// of poet.tang.10000.json. The repeated character gets a single note line, though it is counted
// twice.
const QStringList Repair_Summary{"  skipped 2 records whose text is punctuation only (no poem survives)",
                                 "  gave 1 poem without a title the title 失题",
                                 "  began 1 line that began with a marker with its full-width form",
                                 "  stood 〓 in for 5 characters the library cannot hold, in 4 poems, each named in "
                                 "its poem's note"};

} // namespace

// Qt Test finds the private slots through the meta-object and runs them as tests; a slot whose
// name ends in _data is not run as a test but supplies the rows of the slot without that ending.
// The two names must therefore change together.
class Tst_Lylib_Data_Set : public QObject
{
    Q_OBJECT

private slots:
    void slice_with_and_without_each_option_data();
    void slice_with_and_without_each_option();
    void files_in_the_order_of_their_numbers_data();
    void files_in_the_order_of_their_numbers();
    void importing_twice_adds_nothing_data();
    void importing_twice_adds_nothing();
    void own_category_wins_data();
    void own_category_wins();
    void wrong_command_lines_data();
    void wrong_command_lines();
    void unreadable_file_of_a_directory_data();
    void unreadable_file_of_a_directory();
};

// An empty poems column means that the row makes no statement about the order of poems, not that
// the library must be empty. The refused rows leave lines empty too, since they have no library to
// look into.
void Tst_Lylib_Data_Set::slice_with_and_without_each_option_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("status");
    QTest::addColumn<QStringList>("poems"); // in the library made, "category|title|author"
    QTest::addColumn<QStringList>("lines"); // poem or note lines it must hold
    QTest::addColumn<QStringList>("said"); // lines of the output, or parts of the refusals, in order

    // One poem is named and 10 are counted, which gives the 11 poems that the successful rows add.
    // The two records of punctuation only in poet.tang.50000.json are not among them.
    const QStringList no_category{"poet.tang.2000.json: poem 1 at [0] (\"雜曲歌辭 伊州 歌第三\" by \"蓋嘉運\") and 10 "
                                  "more: the source gives no category"};
    QTest::newRow("without options the poems have no category and are refused")
        << QStringList() << int(Exit_Status::Refused) << QStringList() << QStringList() << no_category;
    QTest::newRow("--stand-in alone gives no category either")
        << QStringList{"--stand-in"} << int(Exit_Status::Refused) << QStringList() << QStringList() << no_category;
    // The first poem of Unholdable is refused for a character in its title and the other three for
    // one in their text. Poems of file 4000 are named before the one of file 10000, so the
    // refusals follow the numbers of the files as well.
    QTest::newRow("--category without --stand-in refuses the characters GBK lacks, and only them")
        << QStringList{"--category", "全唐诗"} << int(Exit_Status::Refused) << QStringList() << QStringList()
        << Unholdable;
    QTest::newRow("--by-form without --stand-in refuses them too")
        << QStringList{"--by-form"} << int(Exit_Status::Refused) << QStringList() << QStringList() << Unholdable;
    // The 11 poems are 2 of file 2000, 3 of 4000, 2 of 10000, 3 of 29000 and 1 of 33000; file
    // 50000 adds none. The three poems called 無題 by 李商隱 all stay, so the same category, title and
    // author do not by themselves make two poems the same.
    QTest::newRow("--category with --stand-in puts every poem in the one category, in the order of the files")
        << QStringList{"--category", "全唐诗", "--stand-in"} << int(Exit_Status::Done)
        << QStringList{"全唐诗|雜曲歌辭 伊州 歌第三|蓋嘉運",
                       "全唐诗|雜曲歌辭 崑崙子|不詳",
                       "全唐诗|〓湖山寺|張說",
                       "全唐诗|稱心寺|駱賓王",
                       "全唐诗|感遇詩三十八首 十|陳子昂",
                       "全唐诗|房兵曹胡馬詩|杜甫",
                       "全唐诗|畫鷹|杜甫",
                       "全唐诗|無題|李商隱",
                       "全唐诗|無題|李商隱",
                       "全唐诗|無題|李商隱",
                       "全唐诗|失题|于濆"}
        << Repaired_Lines
        << QStringList{"added 11 poems"} + Repair_Summary + QStringList{"  (--verbose names each poem)"};
    // Within a form the order of the files still holds: 五言古诗 has 感遇詩 of file 4000 first and 失题 of
    // file 33000 last. The summary is given here without its closing hint about --verbose, which
    // is allowed because lines that a row does not list are passed over.
    QTest::newRow("--by-form with --stand-in sorts them by form, each form's category at the top when it is new")
        << QStringList{"--by-form", "--stand-in"} << int(Exit_Status::Done)
        << QStringList{"五言绝句|雜曲歌辭 伊州 歌第三|蓋嘉運",
                       "五言绝句|雜曲歌辭 崑崙子|不詳",
                       "五言律诗|〓湖山寺|張說",
                       "五言律诗|稱心寺|駱賓王",
                       "五言律诗|房兵曹胡馬詩|杜甫",
                       "五言律诗|畫鷹|杜甫",
                       "五言古诗|感遇詩三十八首 十|陳子昂",
                       "五言古诗|無題|李商隱",
                       "五言古诗|失题|于濆",
                       "七言绝句|無題|李商隱",
                       "七言律诗|無題|李商隱"}
        << Repaired_Lines << QStringList{"added 11 poems"} + Repair_Summary;
    QTest::newRow("--verbose names each poem skipped or changed")
        << QStringList{"--by-form", "--stand-in", "--verbose"} << int(Exit_Status::Done) << QStringList()
        << Repaired_Lines
        << QStringList{
               "poet.tang.2000.json: poem 2 at [1] (\"雜曲歌辭 崑崙子\" by \"不詳\"): line 1 of the poem begins with "
               "“［” instead of “[”",
               "poet.tang.4000.json: poem 1 at [0] (\"㴩湖山寺\" by \"張說\"): 〓 stands for “㴩” (U+3D29)",
               "poet.tang.4000.json: poem 3 at [2] (\"感遇詩三十八首 十\" by \"陳子昂\"): 〓 stands for “㘈” (U+3608)",
               "poet.tang.4000.json: poem 3 at [2] (\"感遇詩三十八首 十\" by \"陳子昂\"): 〓 stands for “㘈” (U+3608)",
               "poet.tang.33000.json: poem 1 at [0] (\"\" by \"于濆\"): the empty title became “失题”",
               "poet.tang.50000.json: poem 1 at [0] (\"\" by \"崔湜\"): skipped, its text is punctuation only",
               "poet.tang.50000.json: poem 2 at [1] (\"塞上聽彈胡笳作（幷序）\" by \"李昂\"): skipped, its text is "
               "punctuation only"};
}

// Compares the run with its row in stages: status, existence of the library, messages, and then,
// for a successful import only, the poems and lines read back and a final check command.
void Tst_Lylib_Data_Set::slice_with_and_without_each_option()
{
    QFETCH(QStringList, options);
    QFETCH(int, status);
    QFETCH(QStringList, poems);
    QFETCH(QStringList, lines);
    QFETCH(QStringList, said);

    QTemporaryDir dir;
    const QString lib = QDir(dir.path()).filePath("Ly.lib");
    // The row's options come after the source and --into. The whole directory is given as the
    // source, so the choice of files in it is left to the import.
    const Lylib_Run run = Run(QStringList{"import", Slice, "--into", lib} + options);
    QCOMPARE(int(run.m_Status), status);
    // A refusal must leave no library behind, not even an empty one or one with the poems that
    // could be held.
    QCOMPARE(QFile::exists(lib), status == int(Exit_Status::Done));
    // What was said, in order, each a part of a line of its own.
    const QStringList out = QString::fromUtf8(status == int(Exit_Status::Done) ? run.m_Out : run.m_Err).split(u'\n');
    // The position only moves forward, so a part that is said too early is not found and the row
    // fails. Lines between two parts do not matter here. When a part is missing, at runs to the
    // end of the output and the failure message shows all of it.
    qsizetype at = 0;
    for (const QString &part : said) {
        while (at < out.size() && !out[at].contains(part))
            ++at;
        QVERIFY2(at < out.size(),
                 qPrintable(part + QStringLiteral(" is not said, in its place, in:\n") + out.join(u'\n')));
    }
    // Here extra lines do matter. For the row that expects the four refusals of Unholdable, out
    // must have 6 entries: the 4 refusals, the closing line, and the empty string that split
    // leaves after the last line break. A fifth refused poem would make it 7.
    if (status != int(Exit_Status::Done)) {
        QCOMPARE(out.size(), said.size() + 2); // and the closing line, then the end of the last line
        return;
    }
    QStringList held;
    const QStringList made = Poems_In(lib, &held);
    // Without this condition the --verbose row, which gives no list of poems, would fail against
    // the poems it did add.
    if (!poems.isEmpty())
        QCOMPARE(made, poems);
    for (const QString &line : lines)
        QVERIFY2(held.contains(line), qPrintable(line));
    // A library just made by import must also pass the command's own check; the output of a second
    // run serves as the failure message.
    QVERIFY2(Run({"check", lib}).m_Status == Exit_Status::Done, Run({"check", lib}).m_Out.constData());
}

// The three rows give the same files in three ways and share the expected order of poems in the
// test function. Only what is said besides differs, so that is the one other column.
void Tst_Lylib_Data_Set::files_in_the_order_of_their_numbers_data()
{
    QTest::addColumn<QStringList>("sources");
    QTest::addColumn<QStringList>("said"); // parts of lines of the output

    QTest::newRow("the directory") << QStringList{Slice} << QStringList();
    QTest::newRow("the files as a shell's glob lists them") << Globbed_Files() << QStringList();
    // The list of poets stands in front of the poem files to show that it is told apart from them:
    // the poems still number 11, and its 2 poets are reported for Ly.poets.
    QTest::newRow("the files from last to first, the list of poets among them read into the poets file")
        << QStringList{Slice_File("authors.tang.json")} + Reversed(Globbed_Files())
        << QStringList{"/Ly.poets: 2 new, 0 updated, 0 unchanged"};
}

void Tst_Lylib_Data_Set::files_in_the_order_of_their_numbers()
{
    QFETCH(QStringList, sources);
    QFETCH(QStringList, said);

    QTemporaryDir dir;
    const QString lib = QDir(dir.path()).filePath("Ly.lib");
    // The sources are spliced in between the command and its options, so a row may give one
    // directory or many files. A single category is used because --by-form would regroup the poems
    // and hide the order of the files.
    const Lylib_Run run
        = Run(QStringList{"import"} + sources + QStringList{"--into", lib, "--category", "全唐诗", "--stand-in"});
    QCOMPARE(run.m_Status, Exit_Status::Done);
    const QStringList poems = Poems_In(lib);
    // The count comes first because the indexes below need it: reading past the end of a list is
    // not allowed, and QCOMPARE leaves the function when the sizes differ.
    QCOMPARE(poems.size(), 11);
    // Each at the start of the category, in the order of the files: 2000, 4000, 10000, 29000, 33000.
    QCOMPARE(poems.front(), "全唐诗|雜曲歌辭 伊州 歌第三|蓋嘉運");
    // Index 2 is the first poem after the 2 of file 2000. With the order of the shell's glob, the
    // poems of file 10000 would come before both.
    QCOMPARE(poems[2], "全唐诗|〓湖山寺|張說");
    // Index 5 follows from 2 poems of file 2000 and 3 of file 4000.
    QCOMPARE(poems[5], "全唐诗|房兵曹胡馬詩|杜甫");
    // The last poem is from file 33000 although file 50000 has a higher number, because both
    // records of that one are skipped.
    QCOMPARE(poems.back(), "全唐诗|失题|于濆");
    for (const QString &part : said)
        QVERIFY2(QString::fromUtf8(run.m_Out).contains(part), run.m_Out.constData());
}

// The first column makes the library and the second is imported into it. Whatever second names
// must already be covered by first, or the expected count of 0 added poems would be wrong.
void Tst_Lylib_Data_Set::importing_twice_adds_nothing_data()
{
    QTest::addColumn<QStringList>("first");
    QTest::addColumn<QStringList>("second");

    QTest::newRow("the directory again") << QStringList{Slice} << QStringList{Slice};
    QTest::newRow("one file of it again") << QStringList{Slice} << QStringList{Slice_File("poet.tang.29000.json")};
    // Covers duplicates inside one run as well: the second mention of the file meets poems that
    // the same run has just taken in, not poems of an existing library.
    QTest::newRow("the same file twice in one run, and then again")
        << QStringList{Slice_File("poet.tang.29000.json"), Slice_File("poet.tang.29000.json")}
        << QStringList{Slice_File("poet.tang.29000.json")};
}

// Holds the library to the same bytes after the second import, which is stricter than the same
// poems: a rewrite with another order or layout would fail too.
void Tst_Lylib_Data_Set::importing_twice_adds_nothing()
{
    QFETCH(QStringList, first);
    QFETCH(QStringList, second);

    QTemporaryDir dir;
    const QString lib = QDir(dir.path()).filePath("Ly.lib");
    const QStringList options{"--into", lib, "--by-form", "--stand-in"};
    QCOMPARE(Run(QStringList{"import"} + first + options).m_Status, Exit_Status::Done);
    const QByteArray once = File_Bytes(lib);
    // Counted from the library and not written down, because the rows differ in it: the directory
    // gives 11 poems, the one file 3.
    const int poems = int(Poems_In(lib).size());
    const Lylib_Run again = Run(QStringList{"import"} + second + options);
    QCOMPARE(again.m_Status, Exit_Status::Done);
    QVERIFY(File_Bytes(lib) == once);
    // For the directory this reads "added 0 poems to", the path, and "(11 poems before, 11
    // after)". Both places marked %2 take the one count. Giving both arguments in a single call to
    // arg keeps a percent sign in the path from being taken for a place marker.
    QVERIFY2(again.m_Out.startsWith(QStringLiteral("added 0 poems to %1 (%2 poems before, %2 after)")
                                        .arg(lib, QString::number(poems))
                                        .toUtf8()),
             again.m_Out.constData());
    QVERIFY2(again.m_Out.contains(" that the library holds already or the sources gave before\n"),
             again.m_Out.constData());
}

// The rows set an option against sources that name a category themselves. The source is the JSON
// text itself, which the test function writes to a file before the import.
void Tst_Lylib_Data_Set::own_category_wins_data()
{
    QTest::addColumn<QByteArray>("source");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QStringList>("poems");
    QTest::addColumn<bool>("kept_said"); // the summary counts a category kept

    // In this nested shape the category is not a field of the poem: 山行 gets 七言绝句 from the type of
    // the group that holds it.
    const QByteArray three_hundred = R"({"title": "唐诗三百首", "content": [{"type": "七言绝句", "content": [
        {"chapter": "山行", "author": "杜牧", "paragraphs": ["远上寒山石径斜，白云生处有人家。", "停车坐爱枫林晚，霜叶红于二月花。"]}]}]})";
    // A flat list with one poem that has a category and one that has none, so a single import
    // shows both the keeping and the giving of a category.
    const QByteArray export_shape = R"([{"category": "乐府", "title": "长干行", "author": "崔颢",
        "paragraphs": ["君家何处住，妾住在横塘。", "停船暂借问，或恐是同乡。"]},
        {"title": "春晓", "author": "孟浩然", "paragraphs": ["春眠不觉晓，处处闻啼鸟。", "夜来风雨声，花落知多少。"]}])";
    QTest::newRow("--category does not move 山行 out of the 七言绝句 its source gives it")
        << three_hundred << QStringList{"--category", "五言绝句"} << QStringList{"七言绝句|山行|杜牧"} << true;
    // The option and the source agree, so there is no difference to report and the summary must be
    // silent about a category kept.
    QTest::newRow("--category of the poem's own category is no change")
        << three_hundred << QStringList{"--category", "七言绝句"} << QStringList{"七言绝句|山行|杜牧"} << false;
    // Both poems have four lines of five characters. 春晓 has no category and is sorted to 五言绝句,
    // while 长干行 stays in 乐府.
    QTest::newRow("--by-form keeps a poem's own category and sorts only a poem without one")
        << export_shape << QStringList{"--by-form"} << QStringList{"乐府|长干行|崔颢", "五言绝句|春晓|孟浩然"} << true;
    QTest::newRow("--category gives its name only to a poem without a category")
        << export_shape << QStringList{"--category", "唐诗"} << QStringList{"乐府|长干行|崔颢", "唐诗|春晓|孟浩然"}
        << true;
}

void Tst_Lylib_Data_Set::own_category_wins()
{
    QFETCH(QByteArray, source);
    QFETCH(QStringList, options);
    QFETCH(QStringList, poems);
    QFETCH(bool, kept_said);

    QTemporaryDir dir;
    const QString lib = QDir(dir.path()).filePath("Ly.lib");
    const QString json = QDir(dir.path()).filePath("poems.json");
    Write_File(json, source);
    const Lylib_Run run = Run(QStringList{"import", json, "--into", lib} + options);
    QCOMPARE(run.m_Status, Exit_Status::Done);
    QCOMPARE(Poems_In(lib), poems);
    // Compares in both directions: the line must be there when kept_said is true and must be
    // absent when it is false. The count is fixed at 1 poem, so a row that keeps more than one
    // category would need another text.
    QCOMPARE(run.m_Out.contains("  kept the source's own category of 1 poem, not the option's\n"), kept_said);
}

// The message column holds a part of what is said on standard error, so the last row can stop
// before the end of its list of file names.
void Tst_Lylib_Data_Set::wrong_command_lines_data()
{
    QTest::addColumn<QStringList>("arguments"); // after "import --into LIB"
    QTest::addColumn<QString>("message");

    QTest::newRow("--by-form and --category") << QStringList{Slice, "--by-form", "--category", "唐诗"}
                                              << "lylib: import takes --category NAME or --by-form, not both";
    QTest::newRow("an empty --category") << QStringList{Slice, "--category", ""}
                                         << "lylib: import --category takes a NAME that is not empty";
    QTest::newRow("no source") << QStringList{"--by-form"} << "lylib: import takes at least one SOURCE";
    QTest::newRow("standard input beside a file")
        << QStringList{"-", Slice} << "lylib: standard input ('-') is read only as the one source";
    // The slice lies in a directory below this one and does hold poem files, so the row also shows
    // that directories below the source are not searched.
    QTest::newRow("a directory without poem files")
        << QStringList{LY_FIXTURES_DIR}
        << "is a directory without poem files (poet.tang.*.json, poet.song.*.json, ci.song.*.json, yuanqu.json";
}

// Checks that a wrong command line ends with the status Unreadable and makes no library, even
// where a valid source stands beside the mistake.
void Tst_Lylib_Data_Set::wrong_command_lines()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);

    QTemporaryDir dir;
    const QString lib = QDir(dir.path()).filePath("Ly.lib");
    const Lylib_Run run = Run(QStringList{"import", "--into", lib} + arguments);
    QCOMPARE(run.m_Status, Exit_Status::Unreadable);
    QVERIFY2(QString::fromUtf8(run.m_Err).contains(message), run.m_Err.constData());
    QVERIFY(!QFile::exists(lib));
}

// A poem file of a directory that cannot be read fails the whole import,
// as it does when it is named, instead of being left out.
void Tst_Lylib_Data_Set::unreadable_file_of_a_directory_data()
{
    QTest::addColumn<QString>("kind"); // a kind of Make_Special, or "dangling link", "link loop"
    QTest::addColumn<QString>("said");

    QTest::newRow("a FIFO of the name fails the import") << "fifo"
                                                         << "is a FIFO (named pipe), not a regular file";
    QTest::newRow("a socket of the name fails the import") << "socket"
                                                           << "is a socket, not a regular file";
    QTest::newRow("a directory of the name fails the import") << "directory"
                                                              << "is a directory, not a regular file";
    // A broken link leads to no file whose kind could be named, so this row and the next expect
    // the failure to open instead.
    QTest::newRow("a link to nothing fails the import") << "dangling link"
                                                        << "cannot open the source";
    QTest::newRow("a link to itself fails the import") << "link loop"
                                                       << "cannot open the source";
}

void Tst_Lylib_Data_Set::unreadable_file_of_a_directory()
{
    QFETCH(QString, kind);
    QFETCH(QString, said);

    QTemporaryDir dir;
    const QString source = QDir(dir.path()).filePath("tang");
    QVERIFY(QDir().mkdir(source));
    // A good poem file, numbered before the unreadable one, gives the import something it could
    // add. Were the bad file merely left out, the run would succeed and a library would appear.
    QVERIFY(Write_File(QDir(source).filePath("poet.tang.0.json"),
                       R"([{"title": "静夜思", "author": "李白", "paragraphs": ["床前明月光，疑是地上霜。"]}])"));
    const QString unreadable = QDir(source).filePath("poet.tang.1000.json");
    // The two kinds of link are made here because Make_Special does not know them. The first
    // points to a name that is never created; the second has its own path as its target, so
    // following it never arrives at a file.
    if (kind == u"dangling link")
        QVERIFY(QFile::link(QDir(dir.path()).filePath("gone.json"), unreadable));
    else if (kind == u"link loop")
        QVERIFY(QFile::link(unreadable, unreadable));
    else
        QCOMPARE(Make_Special(kind, unreadable), QString());
    const QString lib = QDir(dir.path()).filePath("Ly.lib");
    // Through the directory, and named (where a directory is read as a source directory).
    for (const QString &named : {source, unreadable}) {
        const Lylib_Run run = Run({"import", named, "--into", lib, "--category", "唐诗"});
        QCOMPARE(run.m_Status, Exit_Status::Unreadable);
        const QString err = QString::fromUtf8(run.m_Err);
        // The path of the bad file must be named in both runs, but the reason is compared only
        // when the import came through the directory. Named directly, a directory is taken as a
        // source of its own and fails for another reason.
        QVERIFY2(err.contains(unreadable) && (named == unreadable || err.contains(said)), run.m_Err.constData());
        QVERIFY(run.m_Out.isEmpty());
        QVERIFY(!QFile::exists(lib));
    }
}

// Supplies main with a QCoreApplication, so the test needs no display. The moc include after it is
// needed because the class with Q_OBJECT is defined in a source file and not in a header.
QTEST_GUILESS_MAIN(Tst_Lylib_Data_Set)
#include "tst_lylib_data_set.moc"
