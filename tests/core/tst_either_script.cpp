/*
 * Checks two separate paths from one Chinese script to the other: Script_Converter, which rewrites
 * text for the page with OpenCC's data, and the search, which compares folded text. Qt Test calls
 * each _data function first, and its rows feed the test of the same name. The search tests open a
 * library, call Scan_Lib, fill a Find_State and then let Run_Filters leave its hits in that state.
 * Expected lists are compared in order, so they fix the ranking of the hits as well as their
 * number.
 */
#include "find_state.h"
#include "lib_fixture.h"
#include "lib_reader.h"
#include "script_converter.h"
#include "script_fold.h"
#include "special_files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The sample is stored in simplified characters, the fixture in
// traditional ones.
QString Library_File(const QString &name)
{
    // The macros are joined to the neighbouring literals at compile time, so the build has to
    // define them as quoted strings. A name other than "sample" is taken as a file name among the
    // fixtures.
    return name == u"sample" ? QStringLiteral(LY_SOURCE_DIR "/data/Ly.lib")
                             : QStringLiteral(LY_FIXTURES_DIR "/") + name;
}

// Expects a library already opened and scanned. The titles are given as the index stores them,
// with no mark on near hits, so a test that must tell near from exact needs Shown_Found.
QStringList Titles_Found(Ly_Library &library, Find_State &find)
{
    Run_Filters(find, library);
    QStringList titles;
    for (int poem : std::as_const(find.m_Hit_List))
        titles << library.Index().m_Poem_Title[poem];
    return titles;
}

// A traditional library as the whole Tang archive stores it: 全唐诗's
// texts, variant characters, a stand-in, and one poet under both scripts.
const QStringList Tang_Poems{
    "[五言絕句]",
    "<靜夜思>",
    "(李白)",
    "牀前看月光，疑是地上霜。",
    "舉頭望山月，低頭思故鄉。",
    "/",
    "\\",
    "<琵琶引>",
    "(白居易)",
    "潯陽江頭夜送客，楓葉荻花秋瑟瑟。",
    "/",
    "\\",
    "<琵琶行>",
    "(牛殳)",
    "何事沾衣袖，琵琶出塞聲。",
    "/",
    "\\",
    "<〓湖山寺>",
    "(王維)",
    "空山新雨後，天氣晚來秋。",
    "/〓：原字 U+3D29",
    "\\",
    "<聞鴈>",
    "(韋應物)",
    "淮南秋雨夜，高齋聞鴈來。",
    "/",
    "\\",
    "<送別>",
    "(王维)",
    "山中相送罷，日暮掩柴扉。",
    "/",
    "\\",
};

// The hits as the results show their titles: stand-ins as their originals,
// a near hit marked.
QStringList Shown_Found(Ly_Library &library, Find_State &find)
{
    Run_Filters(find, library);
    QStringList titles;
    for (qsizetype i = 0; i < find.m_Hit_List.size(); ++i) {
        const QString title = Shown_Title(library.Index(), find.m_Hit_List[i]);
        // Run_Filters puts the exact hits first and m_Exact_Count says where they end. For 琵琶行 the
        // count is 1 and the list holds two poems, which gives "琵琶行" and "~琵琶引".
        titles << (i < find.m_Exact_Count ? title : QStringLiteral("~") + title);
    }
    return titles;
}

} // namespace

// Makes the enum known to Qt's meta-type system, through which addColumn, the rows and QFETCH pass
// a column's values.
Q_DECLARE_METATYPE(Page_Script)

class Tst_Either_Script : public QObject
{
    Q_OBJECT

private slots:
    void conversion_data();
    void conversion();
    void a_piece_folds_as_it_does_inside_a_text_data();
    void a_piece_folds_as_it_does_inside_a_text();
    void without_opencc_the_page_stays_and_the_search_folds();
    void opencc_data_that_is_no_regular_file_is_refused_data();
    void opencc_data_that_is_no_regular_file_is_refused();
    void the_fold_table_is_opencc_s();
    void variants_fold_to_their_standard_character_data();
    void variants_fold_to_their_standard_character();
    void pieces_find_their_poems_data();
    void pieces_find_their_poems();
    void one_poet_is_one_entry();
    void search_in_either_script_data();
    void search_in_either_script();

private:
    // Built once with the default data and used by conversion() for each of its rows; the tests
    // that need other data or a fresh state build their own.
    Script_Converter m_Converter;
};

void Tst_Either_Script::conversion_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<Page_Script>("script");
    QTest::addColumn<QString>("shown");

    QTest::newRow("a simplified title in traditional characters")
        << "登鹳雀楼" << Page_Script::Traditional << "登鸛雀樓";
    QTest::newRow("a simplified line in traditional characters, its punctuation kept")
        << "白日依山尽，黄河入海流。" << Page_Script::Traditional << "白日依山盡，黃河入海流。";
    QTest::newRow("a traditional line in simplified characters")
        << "欲窮千里目，更上一層樓。" << Page_Script::Simplified << "欲穷千里目，更上一层楼。";
    // 发 becomes 髮 in 白发 and 發 in 发现, so a conversion that goes character by character, without
    // OpenCC's phrases, fails this row.
    QTest::newRow("one simplified character, two traditional ones, told apart by the word")
        << "白发三千丈，发现" << Page_Script::Traditional << "白髮三千丈，發現";
    // The text mixes both scripts on purpose: a conversion to traditional would change 楼 and one
    // to simplified would change 鸛, so either would show.
    QTest::newRow("the stored script changes nothing") << "登鸛雀楼" << Page_Script::Stored << "登鸛雀楼";
    QTest::newRow("simplified text stays simplified") << "静夜思" << Page_Script::Simplified << "静夜思";
    QTest::newRow("Latin letters, digits and a CR stay")
        << "Li Bai 701\r李白" << Page_Script::Traditional << "Li Bai 701\r李白";
    QTest::newRow("an empty text stays empty") << "" << Page_Script::Traditional << "";
}

void Tst_Either_Script::conversion()
{
    QFETCH(QString, text);
    QFETCH(Page_Script, script);
    QFETCH(QString, shown);
    // Comes first because a converter without its data hands the text back unchanged: the rows
    // that expect no change would pass without testing anything.
    QVERIFY2(m_Converter.Available(), qPrintable(m_Converter.Failure()));
    QCOMPARE(m_Converter.Convert(text, script), shown);
}

void Tst_Either_Script::a_piece_folds_as_it_does_inside_a_text_data()
{
    QTest::addColumn<QString>("piece");
    QTest::addColumn<QString>("other_script");
    QTest::addColumn<QString>("text");

    QTest::newRow("a traditional piece of a simplified line") << "白日依山盡"
                                                              << "白日依山尽"
                                                              << "白日依山尽，黄河入海流。";
    QTest::newRow("a simplified piece of a traditional line") << "鹳雀楼"
                                                              << "鸛雀樓"
                                                              << "登鸛雀樓";
    // The text is only one character longer than the piece. A fold that looked at words could
    // treat 乾 differently alone and before 坤, and the piece would no longer be found in its own
    // text.
    QTest::newRow("a character that OpenCC's words would keep: 乾 of 乾坤") << "乾"
                                                                            << "乾"
                                                                            << "乾坤";
    QTest::newRow("a piece in mixed scripts") << "黃河入海流"
                                              << "黄河入海流"
                                              << "白日依山尽，黄河入海流。";
}

// A piece typed in either script folds to the same text, and that text
// stands in the folded text that holds the piece.
void Tst_Either_Script::a_piece_folds_as_it_does_inside_a_text()
{
    QFETCH(QString, piece);
    QFETCH(QString, other_script);
    QFETCH(QString, text);
    QCOMPARE(Fold_Text(piece), Fold_Text(other_script));
    QVERIFY(Fold_Text(text).contains(Fold_Text(piece)));
    // Folding the text in two parts must give the same as folding it whole, so no character's fold
    // may depend on its neighbours. 鸛雀樓 stands at 1 in 登鸛雀樓, which is cut into 登 and 鸛雀樓; a piece
    // at 0 leaves the left part empty.
    const qsizetype at = text.indexOf(other_script);
    if (at >= 0)
        QCOMPARE(Fold_Text(text), Fold_Text(text.left(at)) + Fold_Text(text.mid(at)));
}

// The page's conversion needs OpenCC; the search's fold does not.
void Tst_Either_Script::without_opencc_the_page_stays_and_the_search_folds()
{
    // A directory with nothing in it stands for a system without OpenCC's data. The failure must
    // name the configuration file, so that the user can tell what is lacking.
    QTemporaryDir empty;
    const Script_Converter missing(empty.path());
    QVERIFY(!missing.Available());
    QVERIFY2(missing.Failure().contains(u"t2s.json"), qPrintable(missing.Failure()));
    // The fallback is the input itself, neither an empty text nor an error, so a page can still be
    // shown in its stored script.
    QCOMPARE(missing.Convert(QStringLiteral("登鹳雀楼"), Page_Script::Traditional), QStringLiteral("登鹳雀楼"));

    Ly_Library library;
    QVERIFY(library.Open_Lib(Library_File(QStringLiteral("sample"))));
    library.Scan_Lib();
    Find_State find;
    // The sample writes this line with 尽, so an exact comparison would find nothing. No converter
    // is handed to the search, and the hit therefore rests on the fold alone.
    find.m_Find_Line = QStringLiteral("白日依山盡");
    QCOMPARE(Titles_Found(library, find), QStringList{"登鹳雀楼"});
}

// OpenCC opens its files with a plain fopen: a FIFO among them would hold
// the viewer for ever, so the conversion is refused with the reason.
void Tst_Either_Script::opencc_data_that_is_no_regular_file_is_refused_data()
{
    QTest::addColumn<QString>("special");
    QTest::newRow("the configuration a FIFO") << "t2s.json";
    // Here the configuration is an ordinary file, so a check of t2s.json alone would let this row
    // through; the dictionaries have to be looked at too.
    QTest::newRow("a dictionary it names a FIFO") << "TSPhrases.ocd2";
}

void Tst_Either_Script::opencc_data_that_is_no_regular_file_is_refused()
{
    QFETCH(QString, special);
    QTemporaryDir dir;
    const QDir system(QStringLiteral("/usr/share/opencc"));
    for (const QString &name : system.entryList(QDir::Files)) {
        // Everything else is copied from the installed data, so the FIFO is the single thing wrong
        // and the failure can be expected to name it. The test needs OpenCC's data in that system
        // directory.
        if (name != special)
            QVERIFY(QFile::copy(system.filePath(name), QDir(dir.path()).filePath(name)));
    }
    QCOMPARE(Make_Special(QStringLiteral("fifo"), QDir(dir.path()).filePath(special)), QString());
    // Opening a FIFO for reading blocks until a writer comes, and none does here. If the refusal
    // were lost, this test would hang and not fail with a message.
    const Script_Converter converter(dir.path());
    QVERIFY(!converter.Available());
    QVERIFY2(converter.Failure().contains(special), qPrintable(converter.Failure()));
}

// The table made at build time holds OpenCC's own simplified form of every
// Han character alone.
void Tst_Either_Script::the_fold_table_is_opencc_s()
{
    const Script_Converter converter;
    QVERIFY2(converter.Available(), qPrintable(converter.Failure()));
    QString all;
    QList<char16_t> chars;
    for (char16_t c = 0x3400; c < 0xA000; ++c) {
        // Leaves out 64 code points inside the range that are no Han characters. Of the 27648
        // values from 0x3400 to 0x9FFF, 27584 remain to be compared.
        if (c >= 0x4DC0 && c < 0x4E00)
            continue;
        chars.append(c);
        // One character to a line: the newline keeps neighbours from being converted together as a
        // phrase, and the whole range needs only one call. Line i belongs to chars[i].
        all += QChar(c) + u'\n';
    }
    // A form of OpenCC's that it converts again (碕 to 埼 to 崎) is taken
    // as far as it goes.
    const QString once = converter.Convert(all, Page_Script::Simplified);
    // The pairing of forms[i] with chars[i] holds because conversion leaves newlines alone. The
    // last newline gives split one empty entry more, which the loop over chars does not reach.
    const QStringList forms = converter.Convert(once, Page_Script::Simplified).split(u'\n');
    int differ = 0;
    for (qsizetype i = 0; i < chars.size(); ++i) {
        // A form outside the Basic Multilingual Plane takes two UTF-16 units and does not fit one
        // char16_t; the table is then expected to leave the character as it is.
        const char16_t expected = forms[i].size() == 1 ? forms[i][0].unicode() : chars[i];
        // Each mismatch is counted but only the first four are printed, so a table that is wrong
        // throughout does not flood the log.
        if (Simplified_Form(chars[i]) != expected && ++differ < 5)
            qWarning("U+%04X: %04X, OpenCC %04X", unsigned(chars[i]), unsigned(Simplified_Form(chars[i])),
                     unsigned(expected));
    }
    QCOMPARE(differ, 0);
}

void Tst_Either_Script::variants_fold_to_their_standard_character_data()
{
    QTest::addColumn<QString>("variant");
    QTest::addColumn<QString>("standard");
    QTest::newRow("鴈 as 雁") << "鴈"
                              << "雁";
    QTest::newRow("牀 as 床") << "牀"
                              << "床";
    QTest::newRow("疎 as 疏") << "疎"
                              << "疏";
    // Two variants in one row: each has to reach 回 by itself, and the length of the text stays 2.
    QTest::newRow("廻 as 回, as its traditional 迴 is") << "廻迴"
                                                        << "回回";
    QTest::newRow("a standard character stays: 后 is not 後") << "后"
                                                              << "后";
    QTest::newRow("punctuation and Latin letters stay") << "，。A"
                                                        << "，。A";
}

void Tst_Either_Script::variants_fold_to_their_standard_character()
{
    QFETCH(QString, variant);
    QFETCH(QString, standard);
    QCOMPARE(Fold_Text(variant), standard);
    // The standard character must be a fixed point of the fold. If 雁 moved on to another form, a
    // search typed with it would miss the poems whose 鴈 had folded to 雁.
    QCOMPARE(Fold_Text(standard), standard);
}

void Tst_Either_Script::pieces_find_their_poems_data()
{
    QTest::addColumn<QString>("library");
    QTest::addColumn<QString>("author");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("found");

    const QString t = QStringLiteral("tang");
    const QString s = QStringLiteral("sample");
    // The values fill the columns in the order in which they were added above, so a new column
    // needs its place both there and in this helper.
    const auto row
        = [](const char *name, const QString &library, const QString &author, const QString &title, const QString &line,
             const QStringList &found) { QTest::newRow(name) << library << author << title << line << found; };
    row("an exact title", t, "", "靜夜思", "", {"靜夜思"});
    row("a simplified title finds the traditional poem", t, "", "静夜思", "", {"靜夜思"});
    row("雁 finds the poem that writes 鴈", t, "", "", "闻雁来", {"聞鴈"});
    row("a simplified title with the standard character finds the variant", t, "", "闻雁", "", {"聞鴈"});
    row("床 finds the poem that writes 牀", t, "", "", "床前", {"靜夜思"});
    // 牀 folds to 床 and costs nothing; only 明 against 看 is left, one difference in five characters.
    // The hit is near and not exact.
    row("床前明月光 finds 牀前看月光, one character apart, as near", t, "", "", "床前明月光", {"~靜夜思"});
    row("琵琶行 finds 琵琶行 and then 琵琶引 as near", t, "", "琵琶行", "", {"琵琶行", "~琵琶引"});
    // 看月 in 靜夜思 is one character away from 明月. With pieces this short a near match would bring in
    // far too much, so only exact ones count.
    row("a piece of two characters finds nothing near", t, "", "", "明月", {});
    // After folding, 明 against 看 and 日 against 月 both differ, which is one more than a near match
    // allows.
    row("one character different, not two", t, "", "", "床前明日光", {});
    // The poem has 看月光，疑是, so the piece lacks nothing but the comma. Leaving it out makes the
    // piece neither an exact hit nor a near one.
    row("a near match takes no punctuation for a character", t, "", "", "看月光疑是", {});
    // The title is stored as 〓湖山寺, and the poem's note gives the original as U+3D29, which is 㴩.
    // Both the search and the shown title have to take it from there.
    row("the stand-in is searched as its original and shown so", t, "", "㴩湖", "", {"㴩湖山寺"});
    row("a poet in the other script: 王维 finds both forms", t, "王维", "", "", {"㴩湖山寺", "送別"});
    row("a poet as stored in traditional finds both forms", t, "王維", "", "", {"㴩湖山寺", "送別"});
    row("the poet and a near text together", t, "李白", "", "床前明月光", {"~靜夜思"});
    row("the sample: the school text exactly", s, "", "", "床前明月光", {"静夜思"});
    // Near matching works on a part of a title as well: the last three characters of 章台夜思, 台夜思,
    // differ from 静夜思 in one.
    row("the sample: a traditional title, then 章台夜思 as near", s, "", "靜夜思", "", {"静夜思", "~章台夜思"});
    row("the sample: 全唐诗's text as near", s, "", "", "牀前看月光", {"~静夜思"});
    row("the sample: the poet in traditional", s, "李白", "靜夜", "", {"静夜思"});
    row("the sample: 王維 finds the poet stored as 王维", s, "王維", "山中送", "", {"山中送别"});
}

void Tst_Either_Script::pieces_find_their_poems()
{
    QFETCH(QString, library);
    QFETCH(QString, author);
    QFETCH(QString, title);
    QFETCH(QString, line);
    QFETCH(QStringList, found);

    // Declared before the library that reads it, so it is destroyed after it. It is made for each
    // row, including those that use the sample.
    const Lib_Fixture tang = Lib_Fixture::From_Lines(Tang_Poems);
    Ly_Library lib;
    // Open_Lib takes either form of place: the fixture gives its directory, Library_File the path
    // of the library file itself.
    QVERIFY(lib.Open_Lib(library == u"tang" ? tang.Dir() : Library_File(library)));
    lib.Scan_Lib();
    Find_State find;
    // Set only when the row names a poet. The text decides who that is, not the number: 王维 is
    // searched with 0 here, although the first entry of the author list is 李白.
    if (!author.isEmpty())
        find.m_Find_Author = 0;
    find.m_Find_Author_Text = author;
    find.m_Find_Title = title;
    find.m_Find_Line = line;
    QCOMPARE(Shown_Found(lib, find), found);
}

// The author list takes the names that fold alike as one entry, as the
// library writes them, and its choice finds every poem under either form.
void Tst_Either_Script::one_poet_is_one_entry()
{
    const Lib_Fixture tang = Lib_Fixture::From_Lines(Tang_Poems);
    Ly_Library lib;
    QVERIFY(lib.Open_Lib(tang.Dir()));
    lib.Scan_Lib();
    // Names that fold alike share one entry at the place of the first, joined by ／. Without
    // folding, 王维 is an entry of its own after 韋應物, where that spelling first occurs.
    QCOMPARE(Author_Entries(lib.Index(), true), (QStringList{"李白", "白居易", "牛殳", "王維／王维", "韋應物"}));
    QCOMPARE(Author_Entries(lib.Index(), false), (QStringList{"李白", "白居易", "牛殳", "王維", "韋應物", "王维"}));
    Find_State find;
    // The place and the joined text are those of the merged entry in the list just checked; a
    // change to the poets in Tang_Poems has to be carried over to both.
    find.m_Find_Author = 3;
    find.m_Find_Author_Text = QStringLiteral("王維／王维");
    QCOMPARE(Shown_Found(lib, find), (QStringList{"㴩湖山寺", "送別"}));
}

void Tst_Either_Script::search_in_either_script_data()
{
    QTest::addColumn<QString>("library");
    QTest::addColumn<bool>("either_script");
    QTest::addColumn<QString>("author");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("found");

    const QString s = QStringLiteral("sample");
    const QString t = QStringLiteral("traditional.lib");
    QTest::newRow("a traditional line finds the simplified poem") << s << true << ""
                                                                  << ""
                                                                  << "白日依山盡" << QStringList{"登鹳雀楼"};
    QTest::newRow("a simplified line finds it still") << s << true << ""
                                                      << ""
                                                      << "白日依山尽" << QStringList{"登鹳雀楼"};
    QTest::newRow("a traditional title finds the simplified poem") << s << true << ""
                                                                   << "鸛雀樓"
                                                                   << "" << QStringList{"登鹳雀楼"};
    QTest::newRow("a simplified line finds the traditional poem") << t << true << ""
                                                                  << ""
                                                                  << "白日依山尽" << QStringList{"登鸛雀樓"};
    QTest::newRow("a simplified title finds the traditional poem") << t << true << ""
                                                                   << "枫桥"
                                                                   << "" << QStringList{"楓橋夜泊"};
    QTest::newRow("a traditional line finds the traditional poem") << t << true << ""
                                                                   << ""
                                                                   << "夜半鐘聲" << QStringList{"楓橋夜泊"};
    // The piece runs over a line end with nothing typed for the break, so the poem's lines must be
    // searched as one continuous text.
    QTest::newRow("the end of one line and the start of the next, in the other script")
        << t << true << ""
        << ""
        << "入海流。欲穷" << QStringList{"登鸛雀樓"};
    // 旧址 occurs in a note, and the text search covers the body only; a hit here would mean that
    // notes had got into the folded text.
    QTest::newRow("a piece of the note is no piece of the poem text") << t << true << ""
                                                                      << ""
                                                                      << "旧址" << QStringList();
    QTest::newRow("a common character finds every poem that holds it") << t << true << ""
                                                                       << ""
                                                                       << "霜" << QStringList{"靜夜思", "楓橋夜泊"};
    QTest::newRow("the author, chosen as stored, narrows first") << t << true << "李白"
                                                                 << ""
                                                                 << "明月" << QStringList{"靜夜思"};
    QTest::newRow("title and text together, each in the other script") << t << true << ""
                                                                       << "静夜"
                                                                       << "举头" << QStringList{"靜夜思"};
    // The same piece as in the first row, with only the switch changed. 盡 against 尽 is one
    // difference in five characters, so the empty result also shows that near matching is off in
    // this mode.
    QTest::newRow("without either script the search is exact") << s << false << ""
                                                               << ""
                                                               << "白日依山盡" << QStringList();
    QTest::newRow("without either script a traditional title finds no simplified one") << s << false << ""
                                                                                       << "鸛雀樓"
                                                                                       << "" << QStringList();
}

void Tst_Either_Script::search_in_either_script()
{
    QFETCH(QString, library);
    QFETCH(bool, either_script);
    QFETCH(QString, author);
    QFETCH(QString, title);
    QFETCH(QString, line);
    QFETCH(QStringList, found);

    Ly_Library lib;
    QVERIFY(lib.Open_Lib(Library_File(library)));
    lib.Scan_Lib();
    Find_State find;
    find.m_Either_Script = either_script;
    if (!author.isEmpty())
        find.m_Find_Author = 0;
    find.m_Find_Author_Text = author;
    find.m_Find_Title = title;
    find.m_Find_Line = line;
    QCOMPARE(Titles_Found(lib, find), found);
    // The folded copy is made once and serves the next keystroke.
    if (either_script) {
        QVERIFY(lib.Index().m_Folded.Made());
        // One entry more than there are poems, so that looking up the entry after the last poem's
        // stays inside the list.
        QCOMPARE(lib.Index().m_Folded.Made()->m_Texts.m_Starts.size(), size_t(lib.Index().Poem_Count()) + 1);
        // A user deleting one character should lose no poem: what holds 白日依山盡 also holds 白日依山.
        // More poems may join, hence contains and not equality. An empty line stays empty, and 霜
        // becomes empty.
        find.m_Find_Line.chop(1);
        const QStringList shorter = Titles_Found(lib, find);
        for (const QString &t : found)
            QVERIFY(shorter.contains(t));
    }
}

// Starts the tests with a QCoreApplication, so they run without a display. The moc output is
// included below because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(Tst_Either_Script)
#include "tst_either_script.moc"
