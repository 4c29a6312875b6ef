#include "lib_fixture.h"
#include "library_editor.h"
#include "whole_files.h"

#include <QTest>

Q_DECLARE_METATYPE(Lib_Save_Outcome)

namespace {

const QStringList Header{"[五言绝句]"};
const QStringList Quiet_Night{"<静夜思>", "(李白)", "床前明月光", "/", "\\"};
const QStringList Spring_Dawn{"<春晓>", "(孟浩然)", "春眠不觉晓", "/", "\\"};
const QStringList River_Snow{"<江雪>", "(柳宗元)", "千山鸟飞绝", "/", "\\"};
const QByteArray Three_Poems = Gbk_Lines(Header + Quiet_Night + Spring_Dawn + River_Snow);

// What another program writes over the library while the editor has it open.
const QByteArray Rewritten_Elsewhere = Gbk_Lines(Header + Spring_Dawn + Quiet_Night + River_Snow);

Poem_Fields Shown_Fields(Library_Editor &editor, int poem)
{
    editor.Edit().m_Cur_Index = poem;
    editor.Lib().Read_Poem(poem);
    const Poem_Record &r = editor.Lib().m_Record;
    editor.Edit().m_Shown = Poem_Fields{r.m_Cat, r.m_Title, r.m_Author, r.m_Body, r.m_Note};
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
    if (changed_elsewhere)
        QVERIFY(Write_File(fixture.Path(), Rewritten_Elsewhere));

    const Edit_Save save = editor.Save_Edit();
    QCOMPARE(!save.m_Refusal.isEmpty(), refused);
    if (!refused) {
        QCOMPARE(save.m_Result.m_Outcome, outcome);
        QCOMPARE(save.m_Saved.m_Title, title);
    }
    QCOMPARE(fixture.Bytes(), after);
}

void Tst_Library_Editor::deletes_a_poem()
{
    Lib_Fixture fixture(Three_Poems);
    Library_Editor editor(fixture.Dir());
    QVERIFY(editor.Open());
    editor.Edit().m_Cur_Index = 0;
    QCOMPARE(editor.Delete_Refusal(), QString());
    QCOMPARE(editor.Delete_Poem().m_Outcome, Lib_Save_Outcome::Saved);
    QCOMPARE(fixture.Bytes(), Gbk_Lines(Header + Spring_Dawn + River_Snow));
    QVERIFY(editor.Open());
    QCOMPARE(editor.Index().m_Poem_Count, 2);
}

void Tst_Library_Editor::reopens_keeping_the_typed_poem_data()
{
    QTest::addColumn<QByteArray>("rewritten");
    QTest::addColumn<bool>("typed_something");
    QTest::addColumn<int>("poem");
    QTest::addColumn<bool>("edits_kept");

    QTest::newRow("the poem moved: the fields follow it, the typed text kept")
        << Rewritten_Elsewhere << true << 1 << true;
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
    QVERIFY(editor.Reopen_Keeping(typed, &found));
    QCOMPARE(editor.Indexed(), rewritten);
    QCOMPARE(found.m_Poem, poem);
    QCOMPARE(found.m_Edits_Kept, edits_kept);
    QCOMPARE(editor.Edit().m_Cur_Index, poem);
}

QTEST_GUILESS_MAIN(Tst_Library_Editor)
#include "tst_library_editor.moc"
