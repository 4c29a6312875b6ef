/*
 * Checks how characters and whole records are sorted into simplified and traditional, and how
 * simplified characters are changed into traditional ones. The tests that need the OpenCC
 * dictionaries share one Script_Characters, while the last test makes its own on a directory
 * without a usable dictionary. The verdict on a record rests on its characters, so the character
 * rows help to explain the record rows.
 */
#include "script_characters.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

// Test data travels in QVariant, so both enums must be declared as metatypes before addColumn and
// QFETCH can use them.
Q_DECLARE_METATYPE(Character_Script)
Q_DECLARE_METATYPE(Record_Script)

class Tst_Script_Characters : public QObject
{
    Q_OBJECT

private slots:
    void each_character_data();
    void each_character();
    void a_record_data();
    void a_record();
    void a_mixed_record_changes_only_its_simplified_characters();
    void without_the_dictionaries_every_character_is_shared_data();
    void without_the_dictionaries_every_character_is_shared();

private:
    Script_Characters m_Characters;
};

void Tst_Script_Characters::each_character_data()
{
    QTest::addColumn<QString>("character");
    QTest::addColumn<Character_Script>("script");
    QTest::addColumn<QString>("traditional");

    // 里 can also stand for 裏, but it occurs in traditional text in its own right, so it is shared
    // and keeps its form.
    QTest::newRow("里 is also its own traditional form") << "里" << Character_Script::Shared << "里";
    QTest::newRow("干 is also its own traditional form") << "干" << Character_Script::Shared << "干";
    QTest::newRow("余 is also its own traditional form") << "余" << Character_Script::Shared << "余";
    QTest::newRow("后 is also its own traditional form") << "后" << Character_Script::Shared << "后";
    QTest::newRow("乾 has no simplified entry of its own") << "乾" << Character_Script::Shared << "乾";
    QTest::newRow("a character of both scripts") << "山" << Character_Script::Shared << "山";
    QTest::newRow("punctuation") << "，" << Character_Script::Shared << "，";
    QTest::newRow("长 is simplified only") << "长" << Character_Script::Simplified_Only << "長";
    // 发 stands for both 發 and 髮. The lookup sees one character without its word, so it gives the
    // usual form each time.
    QTest::newRow("发 is simplified only, usually 發") << "发" << Character_Script::Simplified_Only << "發";
    QTest::newRow("阑 is simplified only") << "阑" << Character_Script::Simplified_Only << "闌";
    QTest::newRow("長 is traditional only") << "長" << Character_Script::Traditional_Only << "長";
    QTest::newRow("闌 is traditional only") << "闌" << Character_Script::Traditional_Only << "闌";
    QTest::newRow("餘 is traditional only") << "餘" << Character_Script::Traditional_Only << "餘";
}

void Tst_Script_Characters::each_character()
{
    QFETCH(QString, character);
    QFETCH(Character_Script, script);
    QFETCH(QString, traditional);
    // Missing dictionaries fail here with their reason, and not as a puzzling mismatch of scripts
    // below.
    QVERIFY2(m_Characters.Available(), qPrintable(m_Characters.Failure()));
    // A code point holds a character beyond the first plane whole, where a single QChar would hold
    // half of it.
    const char32_t c = character.toUcs4().front();
    QCOMPARE(m_Characters.Script_Of(c), script);
    QCOMPARE(m_Characters.Traditional_Form(c), char32_t(traditional.toUcs4().front()));
}

void Tst_Script_Characters::a_record_data()
{
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<Record_Script>("script");

    QTest::newRow("长恨歌 stored in traditional characters, 百餘里 and 闌干 with shared 里 and 干")
        << QStringList{"長恨歌", "白居易", "西出都門百餘里。", "玉容寂寞淚闌干，梨花一枝春帶雨。"}
        << Record_Script::Traditional;
    // Shared characters decide nothing, and a record without any simplified-only character counts
    // as traditional. The empty record follows the same rule.
    QTest::newRow("a record of shared characters only")
        << QStringList{"山中", "王維", "白日依山"} << Record_Script::Traditional;
    QTest::newRow("an empty record") << QStringList{} << Record_Script::Traditional;
    QTest::newRow("长恨歌 stored in simplified characters")
        << QStringList{"长恨歌", "白居易", "西出都门百余里。"} << Record_Script::Simplified;
    // The single 长 is enough against 長, 門 and 餘, so the note weighs as much as the poem.
    QTest::newRow("one simplified character in the note of a traditional record")
        << QStringList{"長恨歌", "白居易", "西出都門百餘里。", "一作长"} << Record_Script::Mixed;
}

void Tst_Script_Characters::a_record()
{
    QFETCH(QStringList, texts);
    QFETCH(Record_Script, script);
    QCOMPARE(Script_Of_Record(texts, m_Characters), script);
}

void Tst_Script_Characters::a_mixed_record_changes_only_its_simplified_characters()
{
    // 长 and 发 change, while 餘 is already traditional and the shared 里 stays.
    QCOMPARE(Simplified_Only_To_Traditional(QStringLiteral("西出都門百餘里，一作长发"), m_Characters),
             QStringLiteral("西出都門百餘里，一作長發"));
}

void Tst_Script_Characters::without_the_dictionaries_every_character_is_shared_data()
{
    QTest::addColumn<QString>("stands");

    QTest::newRow("no dictionary at all") << "";
    // Opening a FIFO for reading waits for a writer, so a check that simply opened the path would
    // hang here.
    QTest::newRow("a FIFO in the dictionary's place, which is never read") << "fifo";
    QTest::newRow("a directory in the dictionary's place") << "directory";
}

void Tst_Script_Characters::without_the_dictionaries_every_character_is_shared()
{
    QFETCH(QString, stands);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("STCharacters.ocd2"));
    if (stands == u"fifo")
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    if (stands == u"directory")
        QVERIFY(QDir().mkdir(path));
    const Script_Characters missing(dir.path());
    QVERIFY(!missing.Available());
    QVERIFY(missing.Failure().startsWith(u"OpenCC 不可用："));
    // 长 is simplified only when the dictionaries are there. Without them it is shared, so the
    // record below passes as traditional; ask Available before relying on a verdict.
    QCOMPARE(missing.Script_Of(U'长'), Character_Script::Shared);
    QCOMPARE(Script_Of_Record({QStringLiteral("长恨歌")}, missing), Record_Script::Traditional);
}

QTEST_GUILESS_MAIN(Tst_Script_Characters)
#include "tst_script_characters.moc"
