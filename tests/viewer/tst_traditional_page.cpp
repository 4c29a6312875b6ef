/*
 * Checks that showing a poem in traditional script changes only what is simplified. Poems come
 * from short literals, a fixture library or the JSON files of a data set, and all become
 * Poem_Record values. Shown_Lines renders a record in a given script; Check_Unchanged renders it
 * as stored and as traditional and has Corrupted compare the two. The remaining tests compare
 * converted lines with exact expected text.
 */
#include "lib_reader.h"
#include "page_paragraphs.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

QString Library_File(const QString &name)
{
    return name == u"sample" ? QStringLiteral(LY_SOURCE_DIR "/data/Ly.lib")
                             : QStringLiteral(LY_FIXTURES_DIR "/") + name;
}

// Every poem of a library.
QList<Poem_Record> Poems_Of_Library(const QString &file)
{
    // A library that cannot be opened gives an empty list, which Check_Unchanged rejects, so a
    // missing fixture fails the test instead of passing with nothing compared.
    Ly_Library library;
    if (!library.Open_Lib(file))
        return {};
    library.Scan_Lib();
    QList<Poem_Record> poems;
    for (int i = 0; i < library.Index().Poem_Count(); ++i) {
        if (const std::optional<Poem_Record> poem = library.Read_Poem(i))
            poems.append(*poem);
    }
    return poems;
}

// Every poem of the data set's JSON files in dir, as a record: its title,
// author and lines as the source gives them.
QList<Poem_Record> Poems_Of_Data_Set(const QString &dir)
{
    QList<Poem_Record> poems;
    const QStringList files = QDir(dir).entryList({QStringLiteral("poet.tang.*.json")}, QDir::Files);
    for (const QString &name : files) {
        QFile file(QDir(dir).filePath(name));
        // A file that cannot be opened is passed over, and one that is not valid JSON gives an
        // empty array. The callers notice only through the number of poems.
        if (!file.open(QIODevice::ReadOnly))
            continue;
        for (const QJsonValue &value : QJsonDocument::fromJson(file.readAll()).array()) {
            const QJsonObject poem = value.toObject();
            Poem_Record record;
            record.m_Title = poem.value(u"title").toString();
            record.m_Author = poem.value(u"author").toString();
            for (const QJsonValue &line : poem.value(u"paragraphs").toArray())
                record.m_Body_Lines.append(line.toString());
            // The body is held twice, as lines and as one text, and the two have to agree.
            // Poem_Of_Lines fills both in the same way.
            record.m_Body = record.m_Body_Lines.join(u'\n');
            poems.append(record);
        }
    }
    return poems;
}

// The poem as the page shows it in script, one text a line.
QStringList Shown_Lines(const Poem_Record &poem, Page_Script script, const Script_Converter &converter)
{
    // The title comes first, then the author, then the lines of the poem.
    return Whole_Poem(Page_Of(poem, script, converter)).split(u'\n');
}

// Where shown differs from stored in a character that is also traditional:
// empty when 繁體 kept every such character.
QString Corrupted(const QStringList &stored, const QStringList &shown, const Script_Characters &characters)
{
    if (stored.size() != shown.size())
        return QStringLiteral("%1 became %2").arg(stored.join(u'/'), shown.join(u'/'));
    for (qsizetype line = 0; line < stored.size(); ++line) {
        // Compared by code point, because a character beyond the first plane takes two units in a
        // QString and a replacement may take a different number of them.
        const QList<uint> was = stored[line].toUcs4();
        const QList<uint> is = shown[line].toUcs4();
        bool kept = was.size() == is.size();
        // A changed character is accepted only if the stored one is simplified and nothing else: 泪
        // may become 淚, but 里 turned into 裏 is reported, since 里 is also a traditional character.
        for (qsizetype i = 0; kept && i < was.size(); ++i)
            kept = was[i] == is[i] || characters.Script_Of(was[i]) == Character_Script::Simplified_Only;
        if (!kept)
            return QStringLiteral("%1: %2 became %3").arg(stored[0], stored[line], shown[line]);
    }
    return QString();
}

Poem_Record Poem_Of_Lines(const QString &title, const QStringList &lines)
{
    Poem_Record poem;
    poem.m_Title = title;
    poem.m_Author = QStringLiteral("白居易");
    poem.m_Body_Lines = lines;
    poem.m_Body = lines.join(u'\n');
    return poem;
}

} // namespace

class Tst_Traditional_Page : public QObject
{
    Q_OBJECT

private slots:
    void a_traditional_poem_stays_as_stored_data();
    void a_traditional_poem_stays_as_stored();
    void the_whole_tang_archive_stays_as_stored();
    void a_simplified_poem_by_words_data();
    void a_simplified_poem_by_words();
    void a_mixed_poem_changes_only_its_simplified_characters();

private:
    void Check_Unchanged(const QList<Poem_Record> &poems);

    Script_Converter m_Converter;
    // Refers into m_Converter and must stay declared after it, as members are initialised in the
    // order of their declaration.
    const Script_Characters &m_Characters = m_Converter.Characters();
};

// Applies two rules. In every poem, a character that is also traditional must survive; a poem
// whose record counts as traditional must in addition be shown exactly as stored. The first
// failure ends the whole check and names the title and line.
void Tst_Traditional_Page::Check_Unchanged(const QList<Poem_Record> &poems)
{
    QVERIFY(!poems.isEmpty());
    for (const Poem_Record &poem : poems) {
        const QStringList stored = Shown_Lines(poem, Page_Script::Stored, m_Converter);
        const QStringList shown = Shown_Lines(poem, Page_Script::Traditional, m_Converter);
        const QString corrupted = Corrupted(stored, shown, m_Characters);
        QVERIFY2(corrupted.isEmpty(), qPrintable(corrupted));
        if (Script_Of_Record(stored, m_Characters) == Record_Script::Traditional)
            QCOMPARE(shown, stored);
    }
}

void Tst_Traditional_Page::a_traditional_poem_stays_as_stored_data()
{
    QTest::addColumn<QList<Poem_Record>>("poems");

    // 里 and 干 are the risky characters here: each is correct as it stands in these words, but a
    // word-by-word conversion could replace it.
    QTest::newRow("长恨歌 with 百餘里 and 闌干") << QList<Poem_Record>{Poem_Of_Lines(
        QStringLiteral("長恨歌"),
        {QStringLiteral("翠華搖搖行復止，西出都門百餘里。"), QStringLiteral("玉容寂寞淚闌干，梨花一枝春帶雨。")})};
    QTest::newRow("琵琶引 with 紅闌干") << QList<Poem_Record>{
        Poem_Of_Lines(QStringLiteral("琵琶引"), {QStringLiteral("夜深忽夢少年事，夢啼妝淚紅闌干。")})};
    QTest::newRow("every poem of the traditional fixture library")
        << Poems_Of_Library(Library_File(QStringLiteral("traditional.lib")));
    QTest::newRow("every poem of the data set's slice")
        << Poems_Of_Data_Set(QStringLiteral(LY_FIXTURES_DIR "/quantangshi"));
}

void Tst_Traditional_Page::a_traditional_poem_stays_as_stored()
{
    QFETCH(QList<Poem_Record>, poems);
    // Comes first because the comparison and the script of a record both rest on these character
    // tables; the message says why they are not available.
    QVERIFY2(m_Characters.Available(), qPrintable(m_Characters.Failure()));
    Check_Unchanged(poems);
}

// The whole of 全唐诗, when the data set lies beside the source tree.
void Tst_Traditional_Page::the_whole_tang_archive_stays_as_stored()
{
    const QString archive = QStringLiteral(LY_SOURCE_DIR "/../shared/data/quantangshi.tar.xz");
    if (!QFile::exists(archive))
        QSKIP("the data set does not lie beside the source tree");
    QTemporaryDir dir;
    QProcess tar;
    tar.start(QStringLiteral("tar"), {QStringLiteral("-xJf"), archive, QStringLiteral("-C"), dir.path()});
    // Waits without a time limit, as unpacking may take longer than the default 30 seconds. It
    // returns false if tar could not be started.
    QVERIFY(tar.waitForFinished(-1));
    QCOMPARE(tar.exitCode(), 0);
    const QList<Poem_Record> poems = Poems_Of_Data_Set(dir.filePath(QStringLiteral("quantangshi")));
    // A lower bound rather than an exact count. It catches an archive that was unpacked only in
    // part or files that could not be read.
    QVERIFY2(poems.size() > 50000, qPrintable(QString::number(poems.size())));
    Check_Unchanged(poems);
}

void Tst_Traditional_Page::a_simplified_poem_by_words_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("shown");

    // Conversion goes by words: 余 changes to 餘 here while 里 in the same phrase is kept. The rows
    // pair such characters, which have more than one traditional form, with the words that decide
    // between them.
    QTest::newRow("余 of 百余里 is 餘, 里 stays") << "西出都门百余里。"
                                                  << "西出都門百餘里。";
    QTest::newRow("干 of 阑干 stays") << "玉容寂寞泪阑干，梨花一枝春带雨。"
                                      << "玉容寂寞淚闌干，梨花一枝春帶雨。";
    QTest::newRow("干 of 干戈 stays, 后 is 後") << "田园寥落干戈后，骨肉流离道路中。"
                                                << "田園寥落干戈後，骨肉流離道路中。";
    QTest::newRow("发 of 白发 is 髮") << "他乡生白发，旧国见青山。"
                                      << "他鄉生白髮，舊國見青山。";
    QTest::newRow("后 of 后宫 is 後") << "后宫佳丽三千人，三千宠爱在一身。"
                                      << "後宮佳麗三千人，三千寵愛在一身。";
    QTest::newRow("里 of 千里 stays") << "千里江陵一日还。"
                                      << "千里江陵一日還。";
}

void Tst_Traditional_Page::a_simplified_poem_by_words()
{
    QFETCH(QString, line);
    QFETCH(QString, shown);
    // The title is simplified as well, so the test also covers the title line and the page's name,
    // both expected as 長恨歌. 白居易 is written the same in both scripts.
    const Poem_Record poem = Poem_Of_Lines(QStringLiteral("长恨歌"), {line});
    const Poem_Page page = Page_Of(poem, Page_Script::Traditional, m_Converter);
    QCOMPARE(Whole_Poem(page), QStringLiteral("長恨歌\n白居易\n") + shown);
    QCOMPARE(page.m_Name, QStringLiteral("長恨歌（白居易）"));
}

// A traditional poem with a simplified character in it: OpenCC's words
// would take 百餘里 for simplified and make it 百餘裏.
void Tst_Traditional_Page::a_mixed_poem_changes_only_its_simplified_characters()
{
    const Poem_Record poem
        = Poem_Of_Lines(QStringLiteral("長恨歌"), {QStringLiteral("西出都門百餘里，玉容寂寞泪阑干。")});
    // 泪 and 阑 become 淚 and 闌, while 里 and 干 stay although they stand in the same line.
    QCOMPARE(Shown_Lines(poem, Page_Script::Traditional, m_Converter),
             (QStringList{"長恨歌", "白居易", "西出都門百餘里，玉容寂寞淚闌干。"}));
}

QTEST_GUILESS_MAIN(Tst_Traditional_Page)
#include "tst_traditional_page.moc"
