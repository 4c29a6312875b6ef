/*
 * Checks that the index a Library_Editor keeps after a save equals the one a fresh scan of the
 * saved file makes. Each row names a library, a poem and one edit; the test carries it out through
 * the editor, then opens the same directory with a second Ly_Library and compares the two.
 * Index_Fields flattens an index into text for that comparison. Afterwards the poems are read
 * through both indexes, which shows that the patched positions lead to the right bytes.
 */
#include "lib_fixture.h"
#include "library_editor.h"
#include "two_categories.h"

#include <QTest>

namespace {

// A library of three categories in which 李白 writes first and last and
// 王维 only once, in the middle, with a category left empty at the end.
const QStringList H4{"[五言律诗]"};
// The one poem under its heading, so deleting it leaves the category empty, and giving it another
// author takes 王维 out of the author list.
const QStringList P4{"<山居秋暝>", "(王维)", "空山新雨后", "/", "\\"};
const QStringList P5{"<望庐山瀑布>", "(李白)", "日照香炉生紫烟", "/", "\\"};
const QStringList H_Empty{"[杂诗]"};
const QByteArray Three_Cats = Gbk_Blocks({H5, P0, P1, H4, P4, H7, P2, P3, P5, H_Empty});

// What a scan finds, field by field, for comparing.
QStringList Index_Fields(const Lib_Index &x)
{
    // One string per index field, with its name in front, so a failed comparison shows which part
    // of the index went wrong.
    QStringList fields;
    const auto add = [&fields](const char *name, const auto &values) {
        QStringList texts;
        for (const auto &value : values)
            texts << QVariant(value).toString();
        fields << QString::fromLatin1(name) + u':' + texts.join(u',');
    };
    add("poem positions", x.m_Poem_Pos);
    add("titles", x.m_Poem_Title.All());
    add("poem authors", x.m_Poem_Author.All());
    add("effective authors", x.m_Effective_Author.All());
    add("authors", x.m_Author_Name);
    add("first author lines", x.m_Author_First);
    add("category positions", x.m_Cat_Pos);
    add("categories", x.m_Cat_Name);
    fields << QStringLiteral("flags:%1,%2").arg(x.m_Cr_Lf_Only).arg(x.m_Plain_Records);
    return fields;
}

} // namespace

class Tst_Index_Patch : public QObject
{
    Q_OBJECT

private slots:
    void equals_a_fresh_scan_data();
    void equals_a_fresh_scan();
};

void Tst_Index_Patch::equals_a_fresh_scan_data()
{
    QTest::addColumn<QByteArray>("library");
    QTest::addColumn<int>("poem");
    // "delete", or the field changed as "field=text"; poem -1 is a new one.
    QTest::addColumn<QString>("edit");

    // A saved record goes in first in its category, and this one already stands there, so the
    // order of the poems does not change.
    QTest::newRow("the first record retitled stays where it stood") << Three_Cats << 0 << "title=静夜思二";
    // Poem 5 moves ahead of the others in its category, so the poems before it in that category
    // move down by one in every list of the index.
    QTest::newRow("the last record retitled goes first in its category") << Three_Cats << 5 << "title=庐山瀑布";
    // Both a heading and the record go in at the start of the file, so the positions of the poems
    // and categories that follow have to shift.
    QTest::newRow("a record given a new category goes to the top of the file") << Three_Cats << 3 << "cat=新题";
    QTest::newRow("a record moved to the empty category at the end") << Three_Cats << 1 << "cat=杂诗";
    QTest::newRow("a record moved to an earlier category") << Three_Cats << 5 << "cat=五言绝句";
    QTest::newRow("the last poem of a category deleted leaves it empty") << Three_Cats << 2 << "delete";
    QTest::newRow("the last record of the file deleted repeats its end line") << Three_Cats << 5 << "delete";
    QTest::newRow("the first record of the file deleted") << Three_Cats << 0 << "delete";
    QTest::newRow("an author's only poem given to another author") << Three_Cats << 2 << "author=孟浩然";
    // The entry for 李白 in m_Author_First pointed at the poem that moves, so it has to change to
    // another of his poems.
    QTest::newRow("an author's first poem moved after the others by the author") << Three_Cats << 0 << "cat=杂诗";
    QTest::newRow("a new author first of the file") << Three_Cats << 0 << "author=杜甫";
    QTest::newRow("a new poem into a category that holds poems") << Three_Cats << -1 << "cat=七言绝句";
    QTest::newRow("a new poem into a new category") << Three_Cats << -1 << "cat=乐府";
    // Line ends are one byte here instead of two, so a patch that counted two for each would get
    // the positions wrong.
    QTest::newRow("an edit in a library of LF line ends")
        << QByteArray(Base).replace("\r\n", "\n") << 1 << "title=春晓二";
    // The author line (无题) has no title line before it; the patched index must treat it just as
    // the scan does.
    QTest::newRow("a record deleted before an author line that follows no title")
        << Gbk_Blocks({H5, P0, P1, {"(无题)"}, H7, P2}) << 0 << "delete";
    // The record 无尾 has no closing backslash line, so its end cannot be found by looking for one
    // of its own.
    QTest::newRow("a record deleted in a library with a record that runs on into the next")
        << Gbk_Blocks({H5, P0, {"<无尾>", "(王维)", "一行"}, P1, H7, P2}) << 3 << "delete";
}

// After a save the index is not read again but follows the change; it is
// the index a scan of the saved file makes, with or without the titles
// decoded before the save.
void Tst_Index_Patch::equals_a_fresh_scan()
{
    QFETCH(QByteArray, library);
    QFETCH(int, poem);
    QFETCH(QString, edit);

    for (const bool decoded_before : {false, true}) {
        // Made anew in each pass, because the save changes the file and the second pass has to
        // start from the same library.
        Lib_Fixture fixture(library);
        Library_Editor editor(fixture.Dir());
        QVERIFY(editor.Open());
        // Called for its effect alone: the titles are decoded before the save, so the patch has to
        // update decoded titles as well.
        if (decoded_before)
            editor.Index().m_Poem_Title.All();
        Lib_Save_Result result;
        if (edit == u"delete") {
            editor.Go_To(poem);
            result = editor.Delete_Poem();
        } else {
            Poem_Fields typed;
            if (poem < 0) {
                editor.Start_New_Poem();
                // The category stays empty here and comes from the row, so a row for a new poem
                // has to have the form cat=text.
                typed = Poem_Fields{QString(), QStringLiteral("新诗"), QStringLiteral("王之涣"),
                                    QStringLiteral("白日依山尽"), QString()};
            } else {
                editor.Go_To(poem);
                // Sets what the later Collect_Edits compares with, so it has to come before it.
                // The typed fields start as a copy, and the row then changes one.
                editor.Set_Shown(editor.Current_Fields());
                typed = editor.Edit().m_Shown;
            }
            // For title=静夜思二 the field is title and the text 静夜思二. A name other than title or
            // author falls through to the category.
            const QString field = edit.section(u'=', 0, 0);
            const QString text = edit.section(u'=', 1);
            (field == u"title" ? typed.m_Title : field == u"author" ? typed.m_Author : typed.m_Cat) = text;
            editor.Collect_Edits(typed);
            const Edit_Save save = editor.Save_Edit();
            // Comparing with an empty string, rather than testing for emptiness, prints the
            // refusal if there is one.
            QCOMPARE(save.m_Refusal, QString());
            result = save.m_Result;
        }
        QCOMPARE(result.m_Outcome, Lib_Save_Outcome::Saved);
        // Without a real change to the file, the comparison of the two indexes would prove nothing
        // about patching.
        QVERIFY(fixture.Bytes() != library);
        // The positions in the index count bytes of this copy, so it has to match the file on disk
        // exactly.
        QCOMPARE(editor.Indexed(), fixture.Bytes());

        Ly_Library fresh;
        QVERIFY(fresh.Open_Lib(fixture.Dir()));
        fresh.Scan_Lib();
        QCOMPARE(Index_Fields(editor.Index()), Index_Fields(fresh.Index()));
        // The poem counts are already known to agree, as the comparison above would have ended the
        // test otherwise.
        for (int i = 0; i < fresh.Index().Poem_Count(); ++i) {
            const std::optional<Poem_Record> patched = editor.Lib().Read_Poem(i);
            const std::optional<Poem_Record> scanned = fresh.Read_Poem(i);
            QVERIFY(patched);
            QVERIFY(scanned);
            QCOMPARE(patched->m_Body, scanned->m_Body);
            QCOMPARE(patched->m_Cat, scanned->m_Cat);
        }
    }
}

QTEST_GUILESS_MAIN(Tst_Index_Patch)
#include "tst_index_patch.moc"
