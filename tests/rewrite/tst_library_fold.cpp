#include "find_state.h"
#include "held_workers.h"
#include "lib_fixture.h"
#include "library_editor.h"
#include "two_categories.h"

#include <QTest>

namespace {

// The titles of the poems whose text holds line, matched in either script.
QStringList Titles_With_Line(const Ly_Library &library, const QString &line)
{
    Find_State find;
    find.m_Find_Line = line;
    Run_Filters(find, library);
    QStringList titles;
    for (int poem : std::as_const(find.m_Hit_List))
        titles << Shown_Title(library.Index(), poem);
    return titles;
}

enum class Fold_At_Save { Taken, Made_Not_Taken, Being_Made, None };

// A library of many poems, each with a text and a title of its own; the
// poem at stand_in writes its title's first character as a stand-in.
QByteArray Numbered_Poems(int count, int stand_in)
{
    QList<QStringList> blocks{{"[古诗]"}};
    for (int i = 0; i < count; ++i) {
        const QString n = QString::number(i);
        if (i == stand_in)
            blocks.append({"<〓湖" + n + ">", "(无名)", "第" + n + "首", "/〓：原字 U+3D29", "\\"});
        else
            blocks.append({"<题" + n + ">", "(无名)", "第" + n + "首", "/", "\\"});
    }
    return Gbk_Blocks(blocks);
}

} // namespace

Q_DECLARE_METATYPE(Fold_At_Save)

class Tst_Library_Fold : public QObject
{
    Q_OBJECT

private slots:
    void answers_only_the_bytes_it_was_made_of_data();
    void answers_only_the_bytes_it_was_made_of();
    void answers_only_the_scan_it_was_made_for();
    void made_in_parts_finds_each_poem_data();
    void made_in_parts_finds_each_poem();
};

void Tst_Library_Fold::answers_only_the_bytes_it_was_made_of_data()
{
    QTest::addColumn<Fold_At_Save>("fold");
    QTest::newRow("a fold taken before the save") << Fold_At_Save::Taken;
    QTest::newRow("a fold made before the save and not taken") << Fold_At_Save::Made_Not_Taken;
    QTest::newRow("a fold still being made while the save patches the index") << Fold_At_Save::Being_Made;
    QTest::newRow("no fold before the save") << Fold_At_Save::None;
}

// A save patches the index for the one record it changed: the fold of the
// bytes before it, made, taken or not, answers no search after it.
void Tst_Library_Fold::answers_only_the_bytes_it_was_made_of()
{
    QFETCH(Fold_At_Save, fold);

    Lib_Fixture fixture(Base);
    Library_Editor editor(fixture.Dir());
    QVERIFY(editor.Open());
    Library_Fold &folded = editor.Lib().Index().m_Folded;
    Held_Workers workers;
    if (fold != Fold_At_Save::Being_Made)
        workers.Release();
    if (fold != Fold_At_Save::None)
        folded.Start(editor.Lib().Index());
    if (fold == Fold_At_Save::Taken)
        QVERIFY(folded.Now(editor.Lib().Index()).m_Texts.m_All.contains(QStringLiteral("春眠不觉晓")));
    if (fold == Fold_At_Save::Made_Not_Taken)
        folded.Done().waitForFinished();

    editor.Go_To(1);
    Poem_Fields typed = editor.Current_Fields();
    typed.m_Body = QStringLiteral("处处闻啼鸟");
    editor.Collect_Edits(typed);
    const Edit_Save save = editor.Save_Edit();
    QCOMPARE(save.m_Refusal, QString());
    QCOMPARE(save.m_Result.m_Outcome, Lib_Save_Outcome::Saved);
    QVERIFY(!folded.Coming());
    QVERIFY(!folded.Made());
    workers.Release();

    QCOMPARE(Titles_With_Line(editor.Lib(), QStringLiteral("春眠")), QStringList());
    QCOMPARE(Titles_With_Line(editor.Lib(), QStringLiteral("啼鸟")), QStringList{"春晓"});
    QCOMPARE(Titles_With_Line(editor.Lib(), QStringLiteral("明月")), QStringList{"静夜思"});
}

// A scan of other bytes drops the fold being made of the old ones.
void Tst_Library_Fold::answers_only_the_scan_it_was_made_for()
{
    Lib_Fixture fixture(Base);
    Ly_Library library;
    QVERIFY(library.Open_Lib(fixture.Dir()));
    library.Scan_Lib();
    Held_Workers workers;
    library.Index().m_Folded.Start(library.Index());
    library.Hold_Lib(fixture.Path(), Gbk_Blocks({H7, P3}));
    library.Scan_Lib();
    QVERIFY(!library.Index().m_Folded.Coming());
    workers.Release();
    library.Index().m_Folded.Start(library.Index());
    QTRY_VERIFY(library.Index().m_Folded.Ready());

    QCOMPARE(Titles_With_Line(library, QStringLiteral("明月")), QStringList());
    QCOMPARE(Titles_With_Line(library, QStringLiteral("月落")), QStringList{"枫桥夜泊"});
}

void Tst_Library_Fold::made_in_parts_finds_each_poem_data()
{
    QTest::addColumn<int>("poem");
    QTest::newRow("the first poem") << 0;
    QTest::newRow("the last poem of the first part") << 1499;
    QTest::newRow("the first poem of the second part") << 1500;
    QTest::newRow("the last poem") << 2999;
}

// A fold of many poems is made in parts side by side and joined: each poem
// is found by its own text and title, with its stand-in's original.
void Tst_Library_Fold::made_in_parts_finds_each_poem()
{
    QFETCH(int, poem);

    Lib_Fixture fixture(Numbered_Poems(3000, poem));
    Ly_Library library;
    QVERIFY(library.Open_Lib(fixture.Dir()));
    library.Scan_Lib();
    library.Index().m_Folded.Start(library.Index());
    QTRY_VERIFY(library.Index().m_Folded.Ready());

    const QString n = QString::number(poem);
    QCOMPARE(Titles_With_Line(library, "第" + n + "首"), QStringList{"㴩湖" + n});
    Find_State find;
    find.m_Find_Title = "㴩湖";
    Run_Filters(find, library);
    QCOMPARE(Hits_Of(find), QList<int>{poem});
    const QString beside = QString::number(poem == 0 ? 1 : poem - 1);
    QCOMPARE(Titles_With_Line(library, "第" + beside + "首"), QStringList{"题" + beside});
}

QTEST_GUILESS_MAIN(Tst_Library_Fold)
#include "tst_library_fold.moc"
