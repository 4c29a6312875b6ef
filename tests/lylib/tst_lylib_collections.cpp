/*
 * Puts small samples of each poetry collection into a temporary folder, runs lylib's import,
 * shelf, check and export commands on them, and compares the libraries, poets files and messages
 * that result with expected ones. The JSON constants are paired with paths by Data_Set, written to
 * disk by Lay_Out, taken in by a command through Run, and read back as text by Poems_In or as raw
 * bytes by Files_Of. The last test goes below the commands and calls Write_Poets_File itself.
 * Tests share nothing but the constants: each makes its own temporary directory, so they can run
 * alone or in any order. Changing a constant shifts the counts and titles expected in several
 * tests at once.
 */
#include "anthology.h"
#include "lylib_run.h"
#include "open_problem.h"
#include "poets_file.h"
#include "poets_import.h"
#include "whole_files.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A few records of each collection of the data set, in its folders and
// files as it publishes them, each with the quirks of its shape.
struct Data_File
{
    QString m_Path; // relative to the data set's folder
    // The bytes as they go to disk: nothing parses them on the way, so a test can lay out text
    // that is no valid JSON.
    QByteArray m_Json;
};

// Each record takes another path to its title: none of its own, a prologue before the poem, a tune
// written with the dot ・ that must come out as ·, and a title given outright. The two poems by one
// author keep the tune and first phrase, not the author, as what tells them apart.
const QByteArray Songci = R"([
 {"author": "苏轼", "paragraphs": ["明月几时有？把酒问青天。", "不知天上宫阙，今夕是何年。"], "rhythmic": "水调歌头"},
 {"author": "苏轼", "paragraphs": ["软草平莎过雨新。", "轻沙走马路无尘。"], "rhythmic": "浣溪沙",
  "prologue": "徐州石潭谢雨，道上作五首。"},
 {"author": "和岘", "paragraphs": ["承宝运，驯致隆平。", "鸣球警夜，银漏初停。"], "rhythmic": "十二时・忆少年"},
 {"author": "李清照", "paragraphs": ["寻寻觅觅，冷冷清清，凄凄惨惨戚戚。"], "rhythmic": "声声慢", "title": "声声慢·秋情"}
])";
// The second poet's description is empty, so a list of two gives one poet held. That is where the
// "1 new" and "1 poets" of the tests below come from.
const QByteArray Songci_Poets = R"([
 {"name": "苏轼", "description": "苏轼：(1037-1101) 北宋文学家。", "short_description": "苏轼"},
 {"name": "和岘", "description": "", "short_description": ""}
])";
// The records differ in what surrounds the ・ in the title. In the third and fourth the part after
// it merely repeats the first line, so it cannot serve as the category; the fourth has nothing
// before it either, and the fifth has no ・ at all.
const QByteArray Yuanqu = R"([
 {"dynasty": "yuan", "author": "关汉卿", "paragraphs": ["半世为人，不曾教大人心困。"], "title": "诈妮子调风月・仙吕/点绛唇"},
 {"dynasty": "yuan", "author": "关汉卿", "paragraphs": ["男儿人若不依本分，一个抢白是非两家分。"], "title": "诈妮子调风月・混江龙"},
 {"dynasty": "yuan", "author": "无名氏", "paragraphs": ["昨日闹垓垓兵临孟水，今日冷清清草满章华。"], "title": "梁州・昨日闹垓垓兵临孟水，今日冷清清草满章华。"},
 {"dynasty": "yuan", "author": "无名氏", "paragraphs": ["觉来时满眼青山，抖擞绿蓑归去。"], "title": "・觉来时满眼青山，抖擞绿蓑归去。"},
 {"dynasty": "yuan", "author": "白朴", "paragraphs": ["黄芦岸白蘋渡口，绿杨堤红蓼滩头。"], "title": "沉醉东风"}
])";
// No record names an author and the lines stand under "content", so the importer has to supply 佚名
// and read another key than for the ci.
const QByteArray Shijing = R"([
 {"title": "关雎", "chapter": "国风", "section": "周南", "content": ["关关雎鸠，在河之洲。窈窕淑女，君子好逑。"]},
 {"title": "鹿鸣", "chapter": "小雅", "section": "鹿鸣之什", "content": ["呦呦鹿鸣，食野之苹。我有嘉宾，鼓瑟吹笙。"]}
])";
const QByteArray Chuci = R"([
 {"title": "离骚", "section": "离骚", "author": "屈原", "content": ["帝高阳之苗裔兮，朕皇考曰伯庸。"]},
 {"title": "招隐士", "section": "招隐士", "author": "淮南小山", "content": ["桂树丛生兮山之幽，偃蹇连蜷兮枝相缭。"]}
])";
const QByteArray Huajianji = R"([
 {"title": "菩萨蛮 其一", "paragraphs": ["小山重叠金明灭，鬓云欲度香腮雪。"], "author": "温庭筠", "rhythmic": "菩萨蛮",
  "notes": ["1.小山--眉的式样。", "2.鬓云欲度--鬓发低垂。"]},
 {"rhythmic": "南乡子", "notes": [], "paragraphs": ["嫩草如烟，石榴花发海南天。"], "author": "欧陽炯", "title": "南乡子·嫩草如烟"}
])";
const QByteArray Preface
    = R"([{"rhythmic": "花间集", "notes": [], "paragraphs": ["镂玉雕琼，拟化工而迥巧。"], "author": "欧陽炯", "title": "花间集序"}])";
const QByteArray Nantang = R"([
 {"rhythmic": "应天长", "notes": ["初月--新月。"], "paragraphs": ["一钩初月临妆镜，蝉鬓凤钗慵不整。"], "author": "李璟", "title": "应天长·一钩初月临妆镜"}
])";
// In a raw string the \n stays a backslash and an n, which JSON then reads as a line break. The
// life therefore has two lines, which the text export in poets_file_round_trip shows.
const QByteArray Nantang_Poets = R"([{"name": "李璟", "desc": "李璟（916－961年），即南唐元宗。\n李璟好读书。"}])";
// An object where the poem files hold an array: the directory import has to name it as left out
// rather than stumble over its shape.
const QByteArray Intro = R"({"title": "南唐二主词", "desc": ["《南唐二主词》，系南唐中主李璟、后主李煜撰。"]})";
// Four paragraphs of two five-character phrases make eight lines of five, the count behind the
// expected form 五言律诗.
const QByteArray Shuimo = R"([
 {"author": "刘禹锡", "title": "蜀先主庙", "paragraphs": ["天地英雄气，千秋尚凛然。", "势分三足鼎，业复五铢钱。", "得相能开国，生儿不象贤。", "凄凉蜀故伎，来舞魏宫前。"],
  "prologue": "此诗歌颂了开国之君刘备的历史功绩。"}
])";
// The first poem's paragraphs end without a full stop and the second names no author; both must
// still import, the second under the collection's poet.
const QByteArray Nalan = R"([
 {"title": "长相思·山一程", "para": ["山一程，水一程，身向榆关那畔行，夜深千帐灯", "风一更，雪一更，聒碎乡心梦不成，故园无此声"], "author": "纳兰性德"},
 {"title": "采桑子", "para": ["谁翻乐府凄凉曲，风也萧萧。雨也萧萧，瘦尽灯花又一宵。"]}
])";
const QByteArray Caocao = R"([
 {"title": "观沧海", "paragraphs": ["东临碣石，以观沧海。", "水何澹澹，山岛竦峙。", "树木丛生，百草丰茂。", "秋风萧瑟，洪波涌起。"]}
])";
// The first poem mixes phrases of three and four characters and so is 杂言 by form; the second has
// four phrases of five and is 五言绝句.
const QByteArray Tang = R"([
 {"author": "佚名", "paragraphs": ["孝於何，通神明。", "漢有丁蘭，唐有師貞。"], "notes": ["（見《太平御覽》卷四一四引《史系》）。"],
  "title": "時人爲劉師貞語", "id": "1"},
 {"author": "孟浩然", "paragraphs": ["春眠不覺曉，處處聞啼鳥。", "夜來風雨聲，花落知多少。"], "title": "春曉", "id": "2"}
])";
// One poet with a life and one with an empty one, so that an import reports "1 new" and "1 given
// without a life".
const QByteArray Tang_Poets
    = R"([{"name": "孟浩然", "desc": "孟浩然，襄州襄陽人。", "id": "a"}, {"name": "佚名", "desc": "", "id": "b"}])";
const QByteArray Song = R"([
 {"author": "宋太祖", "paragraphs": ["欲出未出光辣達，千山萬山如火發。", "須臾走向天上來，逐却殘星趕却月。"], "title": "日詩", "id": "1"}
])";
const QByteArray Song_Poets = R"([{"name": "宋太祖", "desc": "宋太祖趙匡胤（九二七～九七六），涿州人。", "id": "a"}])";

// The data set as its archives unpack; song_folder: where the Song poems
// lie, quansongshi as in the archives, quantangshi as in the npm package.
QList<Data_File> Data_Set(const QString &song_folder)
{
    // The selection 宋词三百首.json holds the same bytes as the ci file. Reading it too would add no
    // poem, so the number of poems cannot show that it was skipped; the tests look for the message
    // that names it instead.
    return {{"quantangshi/poet.tang.0.json", Tang},
            {"quantangshi/authors.tang.json", Tang_Poets},
            {song_folder + "/poet.song.0.json", Song},
            {song_folder + "/authors.song.json", Song_Poets},
            {"songci/ci.song.0.json", Songci},
            {"songci/author.song.json", Songci_Poets},
            {"songci/宋词三百首.json", Songci},
            {"yuanqu/yuanqu.json", Yuanqu},
            {"shijing/shijing.json", Shijing},
            {"chuci/chuci.json", Chuci},
            {"wudaishici/huajianji/huajianji-0-preface.json", Preface},
            {"wudaishici/huajianji/huajianji-1-juan.json", Huajianji},
            {"wudaishici/nantang/poetrys.json", Nantang},
            {"wudaishici/nantang/authors.json", Nantang_Poets},
            {"wudaishici/nantang/intro.json", Intro},
            {"shuimotangshi/shuimotangshi.json", Shuimo},
            {"nalanxingde/纳兰性德诗集.json", Nalan},
            {"caocaoshiji/caocao.json", Caocao}};
}

// Writes the files below root, which need not exist yet. QVERIFY returns from the function it
// stands in, so a failure here is recorded and ends this helper, while the test that called it
// continues.
void Lay_Out(const QString &root, const QList<Data_File> &files)
{
    for (const Data_File &file : files) {
        const QString path = QDir(root).filePath(file.m_Path);
        // The paths are nested up to two folders deep, so the parents are made before the file is
        // written; mkpath also succeeds when they are there already.
        QVERIFY(QDir().mkpath(QFileInfo(path).path()));
        QVERIFY(Write_File(path, file.m_Json));
    }
}

// The poems of a library, "category|title|author" each, in file order; the
// poem and note lines of all go to *lines.
QStringList Poems_In(const QString &path, QStringList *lines = nullptr)
{
    QList<Anthology_Poem> poems;
    Open_Problem problem;
    Read_Anthology(path, &poems, &problem);
    QStringList out;
    for (const Anthology_Poem &p : poems) {
        out.append(p.m_Cat + u'|' + p.m_Title + u'|' + p.m_Author);
        // The "/" is added even for a poem without a note. Two poems A and B without notes give
        // A's lines, "/", B's lines, "/", so an expected run that ends in "/" shows where the
        // poem's own lines stop, not that a note follows.
        if (lines)
            *lines += p.m_Poem_Lines + QStringList{QStringLiteral("/")} + p.m_Note_Lines;
    }
    return out;
}

// Every file of dir with its bytes, the lock files left out.
QMap<QString, QByteArray> Files_Of(const QString &dir)
{
    // Comparing two of these maps finds a file added, removed or altered in one step. QMap sorts
    // by name, so the keys do not depend on the order the directory lists them in. Subfolders are
    // not entered.
    QMap<QString, QByteArray> files;
    for (const QString &name : QDir(dir).entryList(QDir::Files)) {
        if (!name.endsWith(u".lock"))
            files.insert(name, File_Bytes(QDir(dir).filePath(name)));
    }
    return files;
}

// The order is that of the lines shelf prints: the tests match line i with entry i, and use 0 for
// 全唐诗 and 2 for 全宋词 directly. A new collection has to be put in at its place in the output.
const QStringList Shelf_Libraries{"全唐诗.lib",   "全宋诗.lib",   "全宋词.lib", "元曲.lib",
                                  "诗经.lib",     "楚辞.lib",     "花间集.lib", "南唐二主词.lib",
                                  "水墨唐诗.lib", "纳兰性德.lib", "曹操.lib"};

} // namespace

// Qt Test finds the private slots by name and runs one once for each row of the slot with the same
// name plus _data, or a single time where there is none. Renaming one of a pair without the other
// cuts the test off from its rows.
class Tst_Lylib_Collections : public QObject
{
    Q_OBJECT

private slots:
    void each_shape_data();
    void each_shape();
    void directory_gives_its_collection_data();
    void directory_gives_its_collection();
    void shelf_in_either_layout_data();
    void shelf_in_either_layout();
    void shelf_refused_data();
    void shelf_refused();
    void shelf_of_part_of_the_data_set();
    void failed_collection_leaves_the_rest_data();
    void failed_collection_leaves_the_rest();
    void poets_updated_only_when_they_differ();
    void damaged_poets_file_data();
    void damaged_poets_file();
    void poets_file_round_trip();
    void poets_file_changed_meanwhile_data();
    void poets_file_changed_meanwhile();
};

// One row for each collection's shape, with the import options it needs. The columns are fetched
// by name and type in each_shape, so both functions have to change together.
void Tst_Lylib_Collections::each_shape_data()
{
    QTest::addColumn<QString>("file"); // of Data_Set, imported alone
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QStringList>("poems"); // in the library made, "category|title|author", in any order
    QTest::addColumn<QStringList>("lines"); // runs of lines it holds, "/" the note line

    // The title takes the first phrase up to its first punctuation mark: "明月几时有？把酒问青天。" under 水调歌头
    // becomes 水调歌头·明月几时有. With a prologue the phrase still comes from the poem, hence 软草平莎过雨新 and
    // not the words of the preface, although the preface is stored as the first line.
    QTest::newRow("全宋词: the tune is the category, the title the tune and the first phrase or the ci's own, a "
                  "preface the first line, ・ as ·")
        << "songci/ci.song.0.json" << QStringList()
        << QStringList{"声声慢|声声慢·秋情|李清照", "十二时·忆少年|十二时·忆少年·承宝运|和岘",
                       "浣溪沙|浣溪沙·软草平莎过雨新|苏轼", "水调歌头|水调歌头·明月几时有|苏轼"}
        << QStringList{"徐州石潭谢雨，道上作五首。", "软草平莎过雨新。", "轻沙走马路无尘。", "/"};
    // For 梁州・昨日闹… the words after the ・ are the first line, so the category is 梁州; for 诈妮子调风月・混江龙
    // they are not, so it is 混江龙. Titles keep both parts, with the ・ turned into ·, even where
    // nothing stands before it.
    QTest::newRow("元曲: the 宫调/曲牌 after the ・, else the 曲牌 before it, else 曲牌未详; the title as given")
        << "yuanqu/yuanqu.json" << QStringList()
        << QStringList{"沉醉东风|沉醉东风|白朴", "曲牌未详|·觉来时满眼青山，抖擞绿蓑归去。|无名氏",
                       "梁州|梁州·昨日闹垓垓兵临孟水，今日冷清清草满章华。|无名氏", "混江龙|诈妮子调风月·混江龙|关汉卿",
                       "仙吕/点绛唇|诈妮子调风月·仙吕/点绛唇|关汉卿"}
        << QStringList{"半世为人，不曾教大人心困。", "/"};
    QTest::newRow("诗经: chapter·section, by 佚名")
        << "shijing/shijing.json" << QStringList() << QStringList{"小雅·鹿鸣之什|鹿鸣|佚名", "国风·周南|关雎|佚名"}
        << QStringList{"关关雎鸠，在河之洲。窈窕淑女，君子好逑。", "/"};
    // The empty last column means that no run of lines is looked for; the poems alone are
    // compared.
    QTest::newRow("楚辞: the section, the author as given")
        << "chuci/chuci.json" << QStringList() << QStringList{"招隐士|招隐士|淮南小山", "离骚|离骚|屈原"}
        << QStringList();
    QTest::newRow("花间集: the tune, the glosses one line each in the note")
        << "wudaishici/huajianji/huajianji-1-juan.json" << QStringList()
        << QStringList{"南乡子|南乡子·嫩草如烟|欧陽炯", "菩萨蛮|菩萨蛮 其一|温庭筠"}
        << QStringList{"小山重叠金明灭，鬓云欲度香腮雪。", "/", "1.小山--眉的式样。", "2.鬓云欲度--鬓发低垂。"};
    // The run can begin with "/" because this library holds a single poem; with more, the search
    // would stop at the first poem's "/".
    QTest::newRow("南唐二主词: the same")
        << "wudaishici/nantang/poetrys.json" << QStringList() << QStringList{"应天长|应天长·一钩初月临妆镜|李璟"}
        << QStringList{"/", "初月--新月。"};
    // These records carry no tune or section to file them under, so --by-form takes the category
    // from the number and length of the lines.
    QTest::newRow("水墨唐诗: the appreciation in the note under 赏析")
        << "shuimotangshi/shuimotangshi.json" << QStringList{"--by-form"} << QStringList{"五言律诗|蜀先主庙|刘禹锡"}
        << QStringList{"凄凉蜀故伎，来舞魏宫前。", "/", "赏析", "此诗歌颂了开国之君刘备的历史功绩。"};
    QTest::newRow("纳兰性德: the lines under para, the collection's poet where a record names none")
        << "nalanxingde/纳兰性德诗集.json" << QStringList{"--by-form"}
        << QStringList{"杂言|采桑子|纳兰性德", "杂言|长相思·山一程|纳兰性德"} << QStringList();
    QTest::newRow("曹操: the collection's poet")
        << "caocaoshiji/caocao.json" << QStringList{"--by-form"} << QStringList{"四言诗|观沧海|曹操"} << QStringList();
    QTest::newRow("全唐诗: its own notes in the note")
        << "quantangshi/poet.tang.0.json" << QStringList{"--by-form"}
        << QStringList{"五言绝句|春曉|孟浩然", "杂言|時人爲劉師貞語|佚名"}
        << QStringList{"漢有丁蘭，唐有師貞。", "/", "（見《太平御覽》卷四一四引《史系》）。"};
    QTest::newRow("全宋诗: as the Tang poems") << "quansongshi/poet.song.0.json" << QStringList{"--by-form"}
                                               << QStringList{"七言绝句|日詩|宋太祖"} << QStringList();
}

// Lays out the whole data set but names one file to import, so a poem from a neighbouring file
// would show up as an extra entry in the comparison.
void Tst_Lylib_Collections::each_shape()
{
    QFETCH(QString, file);
    QFETCH(QStringList, options);
    QFETCH(QStringList, poems);
    QFETCH(QStringList, lines);

    QTemporaryDir dir;
    Lay_Out(dir.path(), Data_Set(QStringLiteral("quansongshi")));
    const QString lib = QDir(dir.path()).filePath("Ly.lib");
    const Lylib_Run run = Run(QStringList{"import", QDir(dir.path()).filePath(file), "--into", lib} + options);
    QVERIFY2(run.m_Status == Exit_Status::Done, run.m_Err.constData());
    // Where each goes is the import's own rule, which the Tang import's tests show.
    QStringList held;
    QStringList made = Poems_In(lib, &held);
    // Both lists are sorted because the library's own order is not what this test is about; a poem
    // given twice or missing still makes them differ.
    made.sort();
    poems.sort();
    QCOMPARE(made, poems);
    // value(0) gives an empty string for an empty list, where [0] would be out of range. The
    // search takes the first place where the first line occurs, so an expected run has to start
    // with a line that does not occur earlier in the library.
    const qsizetype at = held.indexOf(lines.value(0));
    QVERIFY2(lines.isEmpty() || (at >= 0 && held.mid(at, lines.size()) == lines), qPrintable(held.join(u'\n')));
    // The library also has to pass lylib's own check, which may see faults in the file that the
    // titles and lines compared above do not.
    QCOMPARE(Run({"check", lib}).m_Status, Exit_Status::Done);
}

// The counts are the records of the poem file alone: a preface, introduction or selection taken
// for poems would raise them or lose the message expected in the last column.
void Tst_Lylib_Collections::directory_gives_its_collection_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<int>("poems");
    QTest::addColumn<QStringList>("said"); // parts of lines of the output

    QTest::newRow("全宋词: its ci and its poets, the selection beside them left out")
        << "songci" << 4
        << QStringList{"/songci/宋词三百首.json: a selection of the ci beside it", "/Ly.poets: 1 new, 0 updated"};
    QTest::newRow("花间集: its preface left out")
        << "wudaishici/huajianji" << 2
        << QStringList{"/wudaishici/huajianji/huajianji-0-preface.json: the collection's preface (序), not a poem"};
    QTest::newRow("南唐二主词: its poets, its introduction left out")
        << "wudaishici/nantang" << 1
        << QStringList{"/wudaishici/nantang/intro.json: the collection's introduction", "/Ly.poets: 1 new"};
    // The Song poem would make the count 3 and its poet would make it "2 new", so both numbers
    // show that the Song files were passed over.
    QTest::newRow("the npm package's quantangshi: the Tang poems and poets only, the Song ones beside them not")
        << "quantangshi" << 2 << QStringList{"/Ly.poets: 1 new, 0 updated, 0 unchanged; 1 given without a life"};
}

// Imports a folder instead of a file, so the importer itself has to tell poems, poets and other
// matter apart by what lies there.
void Tst_Lylib_Collections::directory_gives_its_collection()
{
    QFETCH(QString, folder);
    QFETCH(int, poems);
    QFETCH(QStringList, said);

    QTemporaryDir dir;
    Lay_Out(dir.path(), Data_Set(QStringLiteral("quantangshi")));
    const QString lib = QDir(dir.path()).filePath("Ly.lib");
    // The Tang poems have no tune or section and need a category by form; the other three folders
    // get theirs from their records.
    const QStringList options = folder == u"quantangshi" ? QStringList{"--by-form"} : QStringList();
    const Lylib_Run run = Run(QStringList{"import", QDir(dir.path()).filePath(folder), "--into", lib} + options);
    QVERIFY2(run.m_Status == Exit_Status::Done, run.m_Err.constData());
    QCOMPARE(Poems_In(lib).size(), poems);
    for (const QString &part : said)
        QVERIFY2(QString::fromUtf8(run.m_Out).contains(part), run.m_Out.constData());
}

// The rows differ in where the Song poems lie and in how far above the collections the named
// folder is.
void Tst_Lylib_Collections::shelf_in_either_layout_data()
{
    QTest::addColumn<QString>("song_folder");
    QTest::addColumn<QString>("given"); // the folder named, under the temporary one

    QTest::newRow("the archives unpacked") << "quansongshi"
                                           << "data";
    QTest::newRow("the npm package's dist/, the Song poems beside the Tang ones") << "quantangshi"
                                                                                  << "data";
    QTest::newRow("the npm package itself, its dist/ inside") << "quantangshi"
                                                              << "package";
}

// Builds the whole shelf, checks each library in it, then runs the same command again to show that
// a second run changes nothing.
void Tst_Lylib_Collections::shelf_in_either_layout()
{
    QFETCH(QString, song_folder);
    QFETCH(QString, given);

    QTemporaryDir dir;
    // For "package" the files go one level deeper than the folder named on the command line, so
    // shelf has to find dist/ itself.
    Lay_Out(QDir(dir.path()).filePath(given == u"package" ? "package/dist" : "data"), Data_Set(song_folder));
    const QString shelf = QDir(dir.path()).filePath("shelf");
    const QStringList command{"shelf", QDir(dir.path()).filePath(given), "--into", shelf};
    const Lylib_Run first = Run(command);
    QVERIFY2(first.m_Status == Exit_Status::Done, first.m_Err.constData());
    const QStringList said = QString::fromUtf8(first.m_Out).split(u'\n', Qt::SkipEmptyParts);
    // The sizes are compared first, since the loop uses one index for both lists and would
    // otherwise run past the end of the shorter one.
    QCOMPARE(said.size(), Shelf_Libraries.size());
    for (qsizetype i = 0; i < said.size(); ++i) {
        const QString lib = QDir(shelf).filePath(Shelf_Libraries[i]);
        QVERIFY2(said[i].startsWith(lib + QStringLiteral(": ")), qPrintable(said[i]));
        const Lylib_Run check = Run({"check", lib});
        QVERIFY2(check.m_Status == Exit_Status::Done, check.m_Out.constData());
    }
    // Four poems are the four records of Songci; the one poet is the one of its two with a life.
    QVERIFY(said[2].startsWith(
        QDir(shelf).filePath("全宋词.lib: 4 poems, 4 added, left out 宋词三百首.json; 1 poets, 1 new, 0 updated")));
    // Also holds where the Song file lies in the Tang folder: its poem has to reach its own
    // library, and nothing else may come with it.
    QCOMPARE(Poems_In(QDir(shelf).filePath("全宋诗.lib")), QStringList{"七言绝句|日詩|宋太祖"});
    QVERIFY(QFileInfo::exists(QDir(shelf).filePath("南唐二主词.poets")));
    // The data set has no list of poets for 元曲, so no poets file may be made for it, not even an
    // empty one.
    QVERIFY(!QFileInfo::exists(QDir(shelf).filePath("元曲.poets")));

    // Whole files are compared, not counts, so a second run that merely reordered or rewrote
    // something would be noticed.
    const QMap<QString, QByteArray> once = Files_Of(shelf);
    const Lylib_Run second = Run(command);
    QCOMPARE(second.m_Status, Exit_Status::Done);
    QVERIFY(Files_Of(shelf) == once);
    // Four skipped, not eight: the selection with the same four ci is left out before duplicates
    // are counted.
    QVERIFY2(second.m_Out.contains("全宋词.lib: 4 poems, 0 added (skipped 4 held already or given twice), left out "
                                   "宋词三百首.json; 1 poets, 0 new, 0 updated\n"),
             second.m_Out.constData());
}

void Tst_Lylib_Collections::shelf_refused_data()
{
    QTest::addColumn<QStringList>("arguments"); // after "shelf", in the temporary folder
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message");

    QTest::newRow("no folder") << QStringList() << int(Exit_Status::Unreadable) << "lylib: shelf takes one FOLDER";
    QTest::newRow("two folders") << QStringList{"data", "data"} << int(Exit_Status::Unreadable)
                                 << "lylib: shelf takes one FOLDER";
    QTest::newRow("a folder without any collection") << QStringList{"data/songci/empty"} << int(Exit_Status::Unreadable)
                                                     << "holds none of the data set's collections";
    // The path given for the shelf is an existing file, so no directory can be made there. The
    // data is sound in this row, hence Unwritable and not Unreadable.
    QTest::newRow("a shelf directory that cannot be made")
        << QStringList{"data", "--into", "data/shijing/shijing.json"} << int(Exit_Status::Unwritable)
        << "lylib: cannot create the directory";
}

// The status passes through the table as an int and is compared as one.
void Tst_Lylib_Collections::shelf_refused()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, message);

    QTemporaryDir dir;
    Lay_Out(QDir(dir.path()).filePath("data"), Data_Set(QStringLiteral("quansongshi")));
    // The folder exists but is empty, so its row tests a folder without collections and not a path
    // that leads nowhere.
    QVERIFY(QDir().mkpath(QDir(dir.path()).filePath("data/songci/empty")));
    QStringList command{"shelf"};
    // Options pass unchanged, while anything else becomes a path in the temporary folder; the rows
    // can thus name files before that folder exists.
    for (const QString &argument : arguments)
        command.append(argument.startsWith(u'-') ? argument : QDir(dir.path()).filePath(argument));
    const Lylib_Run run = Run(command);
    QCOMPARE(int(run.m_Status), status);
    QVERIFY2(QString::fromUtf8(run.m_Err).contains(message), run.m_Err.constData());
    // A refusal speaks on standard error alone: standard output stays empty, with no line about a
    // library.
    QVERIFY(run.m_Out.isEmpty());
}

// With one poem file laid out, shelf still succeeds and prints a line for each library, but makes
// a file for just the one it has poems for.
void Tst_Lylib_Collections::shelf_of_part_of_the_data_set()
{
    QTemporaryDir dir;
    const QString data = QDir(dir.path()).filePath("data");
    Lay_Out(data, {{"songci/ci.song.0.json", Songci}});
    const QString shelf = QDir(dir.path()).filePath("shelf");
    const Lylib_Run run = Run({"shelf", data, "--into", shelf});
    QCOMPARE(run.m_Status, Exit_Status::Done);
    const QStringList said = QString::fromUtf8(run.m_Out).split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(said.size(), Shelf_Libraries.size());
    QCOMPARE(said[0],
             QDir(shelf).filePath("全唐诗.lib") + ": not in " + data
                 + " (quantangshi/poet.tang.*.json); left as it was");
    // The whole line is compared: without a selection or a list of poets in the folder, the "left
    // out" and "poets" parts have to be missing too.
    QCOMPARE(said[2], QDir(shelf).filePath("全宋词.lib") + ": 4 poems, 4 added");
    // The single name also rules out a poets file beside the library and empty libraries for the
    // collections that were not found.
    QCOMPARE(Files_Of(shelf).keys(), QStringList{"全宋词.lib"});
}

// Two rows spoil the poems and two the list of poets; in either case the whole collection has to
// stay as it was.
void Tst_Lylib_Collections::failed_collection_leaves_the_rest_data()
{
    QTest::addColumn<QString>("file"); // made to fail
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("error"); // part of what standard error says

    QTest::newRow("a file that is not JSON")
        << "songci/ci.song.0.json" << QByteArray("[{") << int(Exit_Status::Unreadable) << "not JSON";
    // Well-formed JSON with an empty author: the file can be read, so the status is Refused where
    // the other rows give Unreadable.
    QTest::newRow("a poem the library cannot take")
        << "songci/ci.song.0.json" << QByteArray(R"([{"author": "", "paragraphs": ["一句。"], "rhythmic": "导引"}])")
        << int(Exit_Status::Refused) << "nothing was imported";
    QTest::newRow("a list of poets that is none") << "songci/author.song.json" << QByteArray(R"({"name": "苏轼"})")
                                                  << int(Exit_Status::Unreadable) << "not a list of poets";
    QTest::newRow("a poet whose life a poets file cannot hold")
        << "songci/author.song.json" << QByteArray(R"([{"name": "苏轼", "description": "字子瞻\u0007"}])")
        << int(Exit_Status::Unreadable) << "poet 1 at [0] (\"苏轼\"): the life holds the control character U+0007";
}

// The order matters: a good shelf is built and recorded, then the data gets a new ci and a fault,
// and shelf runs over it again.
void Tst_Lylib_Collections::failed_collection_leaves_the_rest()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, json);
    QFETCH(int, status);
    QFETCH(QString, error);

    QTemporaryDir dir;
    const QString data = QDir(dir.path()).filePath("data");
    Lay_Out(data, Data_Set(QStringLiteral("quansongshi")));
    const QString shelf = QDir(dir.path()).filePath("shelf");
    QCOMPARE(Run({"shelf", data, "--into", shelf}).m_Status, Exit_Status::Done);
    const QMap<QString, QByteArray> before = Files_Of(shelf);
    // One more ci, so that the shelf would change the library; and the fault.
    QVERIFY(Write_File(QDir(data).filePath("songci/ci.song.1000.json"),
                       R"([{"author": "晏殊", "paragraphs": ["一曲新词酒一杯。"], "rhythmic": "浣溪沙"}])"));
    // Written last, so that where the row names the ci file it replaces good data. In the rows
    // that spoil the list of poets, the new ci is readable and must nevertheless stay out of the
    // library.
    QVERIFY(Write_File(QDir(data).filePath(file), json));
    // Without this the other libraries would already equal the record, and the last comparison
    // could not tell a shelf that went on after the failure from one that stopped.
    QVERIFY(QFile::remove(QDir(shelf).filePath("诗经.lib")));

    const Lylib_Run run = Run({"shelf", data, "--into", shelf});
    QCOMPARE(int(run.m_Status), status);
    QVERIFY2(QString::fromUtf8(run.m_Err).contains(error), run.m_Err.constData());
    QVERIFY2(run.m_Out.contains(QDir(shelf).filePath("全宋词.lib: not imported (see above); left as it was").toUtf8()),
             run.m_Out.constData());
    // The failed library as it was, the others built again.
    QVERIFY(Files_Of(shelf) == before);
}

// Imports the same poems three times while the list of poets changes once, and follows the counts
// of new, updated and unchanged poets.
void Tst_Lylib_Collections::poets_updated_only_when_they_differ()
{
    QTemporaryDir dir;
    const QString lib = QDir(dir.path()).filePath("Ly.lib");
    const QString poets = QDir(dir.path()).filePath("authors.tang.json");
    const QString poems = QDir(dir.path()).filePath("poet.tang.0.json");
    QVERIFY(Write_File(poems, Tang));
    // Five entries give three poets: 張祜 is given twice and his two lives are joined, and 佚名 has a
    // life of one space, which counts as none.
    QVERIFY(Write_File(poets, R"([{"name": "李白", "desc": "字太白。"}, {"name": "杜甫", "desc": "字子美。"},
        {"name": "張祜", "desc": "字承吉。"}, {"name": "張祜", "desc": "補詩四卷。"}, {"name": "佚名", "desc": " "}])"));
    const QStringList command{"import", poems, poets, "--into", lib, "--by-form"};
    const Lylib_Run first = Run(command);
    QVERIFY2(first.m_Out.contains("poets in " + Poets_Path(lib).toUtf8()
                                  + ": 3 new, 0 updated, 0 unchanged; 1 given without a life left out\n"),
             first.m_Out.constData());
    // 李白 gets a longer life, 杜甫 stays the same and 張祜 is no longer given: that makes 1 updated and
    // 1 unchanged, and the poet left out is not counted.
    QVERIFY(
        Write_File(poets, R"([{"name": "李白", "desc": "字太白，隴西人。"}, {"name": "杜甫", "desc": "字子美。"}])"));
    const Lylib_Run second = Run(command);
    QVERIFY2(second.m_Out.contains(": 0 new, 1 updated, 1 unchanged\n"), second.m_Out.constData());
    QList<Poet> held;
    QList<Poets_Problem> problems;
    QVERIFY(Read_Poets(File_Bytes(Poets_Path(lib)), &held, &problems));
    // Still three: a poet missing from a later list is kept. The indices below rely on the file
    // keeping the order in which the poets were first given.
    QCOMPARE(held.size(), 3);
    QCOMPARE(held[0].m_Life, "字太白，隴西人。");
    QCOMPARE(held[2].m_Life, "字承吉。\n補詩四卷。");
    // Unchanged: not written again.
    const QByteArray bytes = File_Bytes(Poets_Path(lib));
    QVERIFY(Run(command).m_Out.contains(": 0 new, 0 updated, 2 unchanged\n"));
    QCOMPARE(File_Bytes(Poets_Path(lib)), bytes);
}

// A sound file has one JSON object to a line, each line ended by LF. The number that opens each
// expected problem is the line it is on, so a fault put after the good line is reported at 2 and
// one put before it at 1.
void Tst_Lylib_Collections::damaged_poets_file_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("problem"); // as check says it, after "FILE:"

    const QByteArray good = "{\"life\":\"字太白。\",\"name\":\"李白\"}\n";
    QTest::newRow("lines ended by CR LF")
        << QByteArray("{\"life\":\"字太白。\",\"name\":\"李白\"}\r\n") << "1: the line ends with CR LF";
    QTest::newRow("a byte order mark") << "\xEF\xBB\xBF" + good << "1: the file begins with a byte order mark";
    // D7 opens a two-byte sequence in UTF-8, but D6 cannot continue one, so the line fails as text
    // before its JSON matters.
    QTest::newRow("GBK, not UTF-8") << good + QByteArray("{\"life\":\"\xD7\xD6\",\"name\":\"x\"}\n") << "2: not UTF-8";
    QTest::newRow("a poet twice") << good + good << "2: the poet 李白 is given a second time";
    QTest::newRow("a field missing") << QByteArray("{\"name\":\"李白\"}\n") + good
                                     << "1: not a poet: an object with the texts \"name\" and \"life\"";
    QTest::newRow("a line that is no JSON") << good + "李白\n"
                                            << "2: not JSON";
    QTest::newRow("a control character in the life") << QByteArray("{\"life\":\"字\\u001b太白\",\"name\":\"李白\"}\n")
                                                     << "1: the life holds the control character U+001B";
    // chopped(1) takes off the final LF and nothing else, so the object itself is complete.
    QTest::newRow("no LF after the last line") << good.chopped(1) << "1: the last line has no LF";
}

// Makes a sound library with its poets file, replaces the latter by damaged bytes, and expects
// check, import and export --poets each to refuse it.
void Tst_Lylib_Collections::damaged_poets_file()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, problem);

    QTemporaryDir dir;
    const QString lib = QDir(dir.path()).filePath("全唐诗.lib");
    const QString poems = QDir(dir.path()).filePath("poet.tang.0.json");
    const QString poets = QDir(dir.path()).filePath("authors.tang.json");
    QVERIFY(Write_File(poems, Tang));
    QVERIFY(Write_File(poets, Tang_Poets));
    QCOMPARE(Run({"import", poems, poets, "--into", lib, "--by-form"}).m_Status, Exit_Status::Done);
    // The poets file stands beside the library under the same name with .poets for .lib; the lines
    // below depend on writing to exactly that path.
    QCOMPARE(Poets_Path(lib), QDir(dir.path()).filePath("全唐诗.poets"));
    QVERIFY(Write_File(Poets_Path(lib), bytes));
    // Kept for comparison after the import, to show that the poems are not written when the poets
    // cannot be.
    const QByteArray library = File_Bytes(lib);

    const Lylib_Run check = Run({"check", lib});
    QCOMPARE(check.m_Status, Exit_Status::Refused);
    QVERIFY2(check.m_Out.contains((Poets_Path(lib) + u':' + problem).toUtf8()), check.m_Out.constData());
    // The import refuses to go on over it: neither file changes.
    QVERIFY(Write_File(poems, Song));
    // The poems are now the Song ones, which the library does not hold. Had they stayed the same,
    // an unchanged library would not prove that the import had stopped.
    const Lylib_Run import = Run({"import", poems, poets, "--into", lib, "--by-form"});
    QCOMPARE(import.m_Status, Exit_Status::Unreadable);
    QVERIFY2(import.m_Err.contains("is damaged"), import.m_Err.constData());
    QCOMPARE(File_Bytes(lib), library);
    QCOMPARE(File_Bytes(Poets_Path(lib)), bytes);
    QCOMPARE(Run({"export", lib, "--poets"}).m_Status, Exit_Status::Unreadable);
}

// Takes a life of two lines from JSON into a poets file, out again as text and as JSON, and back
// into a second library.
void Tst_Lylib_Collections::poets_file_round_trip()
{
    QTemporaryDir dir;
    const QString lib = QDir(dir.path()).filePath("Ly.lib");
    const QString poems = QDir(dir.path()).filePath("poetrys.json");
    const QString poets = QDir(dir.path()).filePath("authors.json");
    QVERIFY(Write_File(poems, Nantang));
    QVERIFY(Write_File(poets, Nantang_Poets));
    QCOMPARE(Run({"import", poems, poets, "--into", lib}).m_Status, Exit_Status::Done);
    const Lylib_Run check = Run({"check", lib});
    QVERIFY2(check.m_Out.endsWith(Poets_Path(lib).toUtf8() + ": no problems: 1 poets\n"), check.m_Out.constData());

    const Lylib_Run text = Run({"export", lib, "--poets", "--format", "text"});
    // In text a poet is the name, the life with its line breaks kept, and an empty line after it.
    QCOMPARE(text.m_Out, "李璟\n李璟（916－961年），即南唐元宗。\n李璟好读书。\n\n");
    // The JSON export is a list of poets that import reads back.
    const QString exported = QDir(dir.path()).filePath("authors.again.json");
    QCOMPARE(Run({"export", lib, "--poets", "-o", exported}).m_Status, Exit_Status::Done);
    const QString other = QDir(dir.path()).filePath("Other.lib");
    QCOMPARE(Run({"import", poems, exported, "--into", other}).m_Status, Exit_Status::Done);
    // Equal bytes mean that the export lost nothing: names, lives and line breaks all came back.
    QCOMPARE(File_Bytes(Poets_Path(other)), File_Bytes(Poets_Path(lib)));
}

// The three flags describe what the import saw, what stands there when it writes, and whether it
// may write. Writing is expected just where the last two states agree.
void Tst_Lylib_Collections::poets_file_changed_meanwhile_data()
{
    QTest::addColumn<bool>("was_there"); // when the import read it
    QTest::addColumn<bool>("is_there"); // when it writes
    QTest::addColumn<bool>("written");

    QTest::newRow("as it was read: written") << true << true << true;
    QTest::newRow("none read and none there: made") << false << false << true;
    QTest::newRow("another import wrote it since: kept") << true << true << false;
    QTest::newRow("another import made it since: kept") << false << true << false;
    QTest::newRow("removed since: not made again") << true << false << false;
}

// Calls Write_Poets_File directly with the bytes an import would have read, since a change between
// reading and writing cannot be timed from the command line.
void Tst_Lylib_Collections::poets_file_changed_meanwhile()
{
    QFETCH(bool, was_there);
    QFETCH(bool, is_there);
    QFETCH(bool, written);

    QTemporaryDir dir;
    const QString lib = QDir(dir.path()).filePath("Ly.lib");
    const QByteArray read = Poets_Bytes({Poet{"李白", "字太白。"}});
    const QByteArray meanwhile = Poets_Bytes({Poet{"杜甫", "字子美。"}});
    // What stands there when the import writes: what it read, unless another wrote since.
    const bool unchanged = written && was_there;
    // Where the row expects a refusal the file gets the other poet's bytes. Was there, is there,
    // not written: unchanged is false, so 杜甫 stands in the file while the call below claims to
    // have read 李白.
    if (is_there)
        QVERIFY(Write_File(Poets_Path(lib), unchanged ? read : meanwhile));
    const QByteArray bytes = Poets_Bytes({Poet{"李白", "字太白，隴西人。"}});
    QString problem;
    // A null pointer says that no file was there when the import read, which is different from
    // having read an empty one.
    QCOMPARE(Write_Poets_File(lib, was_there ? &read : nullptr, bytes, &problem), written);
    QCOMPARE(problem.contains("changed while the import ran"), !written);
    // Three outcomes: the new bytes if written, the other import's bytes if refused, and nothing
    // where the file had been removed, so a refusal must not bring it back.
    QCOMPARE(File_Bytes(Poets_Path(lib)), written ? bytes : is_there ? meanwhile : QByteArray());
    // No file of this name may remain in the folder, whether the write went through or was
    // refused.
    QVERIFY(!QFileInfo::exists(QDir(dir.path()).filePath("LyLib.$$$")));
}

// Supplies a main() with a QCoreApplication, so the test needs no display. The .moc has to be
// included below because the Q_OBJECT class is declared in this .cpp and not in a header.
QTEST_GUILESS_MAIN(Tst_Lylib_Collections)
#include "tst_lylib_collections.moc"
