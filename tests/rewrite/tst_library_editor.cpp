/*
 * Drives a Library_Editor over a library file on disk and compares the file, or the editor's
 * current poem, with what is expected. A test opens the editor, moves to a poem, marks its fields
 * as shown, hands back changed fields and then saves, deletes or reopens. Another program is
 * played by writing over the same path while the editor has it open. Poems are numbered from 0 in
 * file order, and a new poem has no number.
 */
#include "lib_fixture.h"
#include "library_editor.h"
#include "whole_files.h"

#include <QTest>

// QTest keeps each cell of a data table by its metatype, which the enum needs to be a column.
Q_DECLARE_METATYPE(Lib_Save_Outcome)

namespace {

const QStringList Header{"[五言绝句]"};
const QStringList Quiet_Night{"<静夜思>", "(李白)", "床前明月光", "/", "\\"};
const QStringList Spring_Dawn{"<春晓>", "(孟浩然)", "春眠不觉晓", "/", "\\"};
const QStringList River_Snow{"<江雪>", "(柳宗元)", "千山鸟飞绝", "/", "\\"};
// The poems are numbered 0, 1 and 2 in this order. It has to stand below the lists: globals of one
// file are set up from top to bottom.
const QByteArray Three_Poems = Gbk_Lines(Header + Quiet_Night + Spring_Dawn + River_Snow);

// What another program writes over the library while the editor has it open.
const QByteArray Rewritten_Elsewhere = Gbk_Lines(Header + Spring_Dawn + Quiet_Night + River_Snow);

// Does what a window would: goes to the poem and shows its fields. The copy returned is the
// editor's own record of what was shown, so a test that changes one field in it has typed that
// field and nothing else.
Poem_Fields Shown_Fields(Library_Editor &editor, int poem)
{
    editor.Go_To(poem);
    editor.Set_Shown(editor.Current_Fields());
    return editor.Edit().m_Shown;
}

} // namespace

class Tst_Library_Editor : public QObject
{
    Q_OBJECT

private slots:
    void saves_the_edited_poem_data();
    void saves_the_edited_poem();
    void deletes_a_poem();
    void reopens_keeping_the_typed_poem_data();
    void reopens_keeping_the_typed_poem();
    void cursor_moves_data();
    void cursor_moves();
    void the_bytes_indexed_are_the_file_held_data();
    void the_bytes_indexed_are_the_file_held();
};

void Tst_Library_Editor::saves_the_edited_poem_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("changed_elsewhere");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<Lib_Save_Outcome>("outcome");
    QTest::addColumn<QByteArray>("after");

    QTest::newRow("a retitled poem is written first in its category")
        << "春晓（孟）" << false << false << Lib_Save_Outcome::Saved
        << Gbk_Lines(Header + QStringList{"<春晓（孟）>", "(孟浩然)", "春眠不觉晓", "/", "\\"} + Quiet_Night
                     + River_Snow);
    // The refusal is all that is checked besides the file; the outcome in this row is a filler
    // that is not compared.
    QTest::newRow("an empty title is refused before anything is written")
        << "" << false << true << Lib_Save_Outcome::Saved << Three_Poems;
    QTest::newRow("a library another program rewrote is not overwritten")
        << "春晓（孟）" << true << false << Lib_Save_Outcome::Changed << Rewritten_Elsewhere;
}

void Tst_Library_Editor::saves_the_edited_poem()
{
    QFETCH(QString, title);
    QFETCH(bool, changed_elsewhere);
    QFETCH(bool, refused);
    QFETCH(Lib_Save_Outcome, outcome);
    QFETCH(QByteArray, after);

    Lib_Fixture fixture(Three_Poems);
    Library_Editor editor(fixture.Dir());
    QVERIFY(editor.Open());
    QCOMPARE(editor.Indexed(), Three_Poems);
    Poem_Fields typed = Shown_Fields(editor, 1);
    typed.m_Title = title;
    editor.Collect_Edits(typed);
    // The other program's write comes after the edit is collected and before the save, so the save
    // itself has to notice it.
    if (changed_elsewhere)
        QVERIFY(Write_File(fixture.Path(), Rewritten_Elsewhere));

    const Edit_Save save = editor.Save_Edit();
    QCOMPARE(!save.m_Refusal.isEmpty(), refused);
    if (!refused) {
        QCOMPARE(save.m_Result.m_Outcome, outcome);
        // m_Saved is the poem as handed in for saving: it has the new title also when the outcome
        // is Changed and nothing was written.
        QCOMPARE(save.m_Saved.m_Title, title);
    }
    QCOMPARE(fixture.Bytes(), after);
}

void Tst_Library_Editor::deletes_a_poem()
{
    Lib_Fixture fixture(Three_Poems);
    Library_Editor editor(fixture.Dir());
    QVERIFY(editor.Open());
    editor.Go_To(0);
    QCOMPARE(editor.Delete_Refusal(), QString());
    QCOMPARE(editor.Delete_Poem().m_Outcome, Lib_Save_Outcome::Saved);
    QCOMPARE(fixture.Bytes(), Gbk_Lines(Header + Spring_Dawn + River_Snow));
    QVERIFY(editor.Open());
    QCOMPARE(editor.Index().Poem_Count(), 2);
}

void Tst_Library_Editor::reopens_keeping_the_typed_poem_data()
{
    QTest::addColumn<QByteArray>("rewritten");
    QTest::addColumn<bool>("typed_something");
    QTest::addColumn<int>("poem");
    QTest::addColumn<bool>("edits_kept");

    QTest::newRow("the poem moved: the fields follow it, the typed text kept")
        << Rewritten_Elsewhere << true << 1 << true;
    // Two poems are left, numbered 0 and 1, so 2 is their count: the test's way to say that the
    // poem has no number. Its text would otherwise be lost, so the edits are kept.
    QTest::newRow("the poem is gone: what was typed becomes a new poem")
        << Gbk_Lines(Header + Spring_Dawn + River_Snow) << true << 2 << true;
    QTest::newRow("nothing typed: the poem is shown again at its new place")
        << Rewritten_Elsewhere << false << 1 << false;
}

void Tst_Library_Editor::reopens_keeping_the_typed_poem()
{
    QFETCH(QByteArray, rewritten);
    QFETCH(bool, typed_something);
    QFETCH(int, poem);
    QFETCH(bool, edits_kept);

    Lib_Fixture fixture(Three_Poems);
    Library_Editor editor(fixture.Dir());
    QVERIFY(editor.Open());
    Poem_Fields typed = Shown_Fields(editor, 0);
    if (typed_something)
        typed.m_Note = QStringLiteral("新注");
    QVERIFY(Write_File(fixture.Path(), rewritten));

    Poem_Found_Again found;
    // The typed fields are passed in without Collect_Edits first; a copy equal to what was shown
    // has to report that no edits were kept.
    QVERIFY(editor.Reopen_Keeping(typed, &found));
    QCOMPARE(editor.Indexed(), rewritten);
    const int count = editor.Index().Poem_Count();
    QCOMPARE(found.m_Poem.value_or(count), poem);
    QCOMPARE(found.m_Edits_Kept, edits_kept);
    QCOMPARE(editor.Current().value_or(count), poem);
}

void Tst_Library_Editor::the_bytes_indexed_are_the_file_held_data()
{
    QTest::addColumn<QByteArray>("library");
    QTest::addColumn<QString>("step");

    QByteArray lf_only = Three_Poems;
    lf_only.replace("\r\n", "\n");
    QTest::newRow("a library just opened") << Three_Poems << "open";
    QTest::newRow("a save the index follows") << Three_Poems << "save";
    // With LF line ends the index is made anew from the file after the save, which could leave a
    // second buffer behind.
    QTest::newRow("a save after which the library is read again") << lf_only << "save";
    QTest::newRow("a reopen after another program's change") << Three_Poems << "reopen";
}

// One buffer, however the editor came to its bytes: the file is in memory once.
void Tst_Library_Editor::the_bytes_indexed_are_the_file_held()
{
    QFETCH(QByteArray, library);
    QFETCH(QString, step);

    Lib_Fixture fixture(library);
    Library_Editor editor(fixture.Dir());
    QVERIFY(editor.Open());
    Poem_Fields typed = Shown_Fields(editor, 1);
    if (step == u"save") {
        typed.m_Title = QStringLiteral("春晓（孟）");
        editor.Collect_Edits(typed);
        QCOMPARE(editor.Save_Edit().m_Result.m_Outcome, Lib_Save_Outcome::Saved);
    } else if (step == u"reopen") {
        QVERIFY(Write_File(fixture.Path(), Rewritten_Elsewhere));
        Poem_Found_Again found;
        QVERIFY(editor.Reopen_Keeping(typed, &found));
    }
    QCOMPARE(editor.Indexed(), fixture.Bytes());
    // Equal bytes could still be two copies. isSharedWith is true only when both arrays point to
    // the same data, so this is what proves the one buffer.
    QVERIFY(editor.Indexed().isSharedWith(editor.Index().m_Lib_File.Held()));
}

// Each move is "go N", "next", "previous", "new", "delete" (of the current
// poem, with the library opened again) or "keep" (Keep_In_Library); where is
// the current poem after them (-1 for a new poem), and whether the last move
// found a place.
void Tst_Library_Editor::cursor_moves_data()
{
    QTest::addColumn<QByteArray>("library");
    QTest::addColumn<QStringList>("moves");
    QTest::addColumn<int>("where");
    QTest::addColumn<bool>("found");

    QTest::newRow("going to the first poem") << Three_Poems << QStringList{"go 0"} << 0 << true;
    QTest::newRow("going to the last poem") << Three_Poems << QStringList{"go 2"} << 2 << true;
    // Go_To brings a number outside the library to the nearest poem: 9 gives 2 and, in the next
    // row, -3 gives 0.
    QTest::newRow("going past the end stops at the last poem") << Three_Poems << QStringList{"go 9"} << 2 << true;
    QTest::newRow("going before the start stops at the first poem") << Three_Poems << QStringList{"go -3"} << 0 << true;
    QTest::newRow("next moves on by one") << Three_Poems << QStringList{"go 0", "next"} << 1 << true;
    QTest::newRow("next on the last poem finds none and stays")
        << Three_Poems << QStringList{"go 2", "next"} << 2 << false;
    QTest::newRow("previous moves back by one") << Three_Poems << QStringList{"go 2", "previous"} << 1 << true;
    QTest::newRow("previous on the first poem finds none and stays")
        << Three_Poems << QStringList{"go 0", "previous"} << 0 << false;
    QTest::newRow("a new poem has no place") << Three_Poems << QStringList{"go 1", "new"} << -1 << false;
    // A new poem stands behind the last one, so going back from it gives poem 2 and going on gives
    // nothing.
    QTest::newRow("previous from a new poem is the last poem")
        << Three_Poems << QStringList{"new", "previous"} << 2 << true;
    QTest::newRow("next from a new poem finds none") << Three_Poems << QStringList{"new", "next"} << -1 << false;
    QTest::newRow("a new poem brought into the library is the last poem")
        << Three_Poems << QStringList{"new", "keep"} << 2 << true;
    // After the delete the poems are 0 and 1, so 2 is past the end and the cursor has to finish on
    // 1. In the next row River_Snow moves up from 2 to 1, and the cursor keeps its number.
    QTest::newRow("after a delete of the last poem, the new last one")
        << Three_Poems << QStringList{"go 2", "delete", "keep"} << 1 << true;
    QTest::newRow("after a delete in the middle, the poem that followed")
        << Three_Poems << QStringList{"go 1", "delete", "keep"} << 1 << true;
    QTest::newRow("an empty library has only a new poem") << Gbk_Lines(Header) << QStringList{"go 0"} << -1 << false;
    QTest::newRow("previous in an empty library finds none")
        << Gbk_Lines(Header) << QStringList{"keep", "previous"} << -1 << false;
}

void Tst_Library_Editor::cursor_moves()
{
    QFETCH(QByteArray, library);
    QFETCH(QStringList, moves);
    QFETCH(int, where);
    QFETCH(bool, found);

    Lib_Fixture fixture(library);
    Library_Editor editor(fixture.Dir());
    QVERIFY(editor.Open());
    // The answer of the latest move. A delete does not set it, so a row that deletes has to end in
    // another move for found to mean something.
    std::optional<int> last;
    for (const QString &move : moves) {
        const QString verb = move.section(u' ', 0, 0);
        if (verb == u"go") {
            last = editor.Go_To(move.section(u' ', 1).toInt());
        } else if (verb == u"next") {
            last = editor.Next();
        } else if (verb == u"previous") {
            last = editor.Previous();
        } else if (verb == u"new") {
            editor.Start_New_Poem();
            last = editor.Current();
        } else if (verb == u"delete") {
            QCOMPARE(editor.Delete_Poem().m_Outcome, Lib_Save_Outcome::Saved);
            QVERIFY(editor.Open());
        } else if (verb == u"keep") {
            last = editor.Keep_In_Library();
        } else {
            // A misspelt verb fails the row; skipped in silence, it could let the row pass without
            // its move.
            QFAIL(qPrintable(QStringLiteral("unknown move ") + move));
        }
    }
    QCOMPARE(editor.Current().value_or(-1), where);
    QCOMPARE(last.has_value(), found);
}

QTEST_GUILESS_MAIN(Tst_Library_Editor)
#include "tst_library_editor.moc"
