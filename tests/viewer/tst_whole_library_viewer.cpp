/*
 * Drives the viewer over one generated library of 60,000 poems by 4,000 authors. initTestCase
 * makes the library's bytes and the facts expected of them once. Each test then gives the bytes to
 * a Lib_Fixture of its own and opens a window or a Ly_Library on that fixture's directory, so no
 * test starts from another's browsing position. Keys and dialog controls do the work, and the
 * results are compared with the facts.
 */
#include "capacity_library.h"
#include "controls.h"
#include "lib_fixture.h"
#include "scripted_prompter.h"
#include "search_driving.h"
#include "viewer_search_dialog.h"
#include "viewer_window.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCompleter>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTest>

// The viewer on a library of the whole of Tang poetry's size, far beyond
// the 501 poems and 151 authors its index once held: read, browsed and
// searched by the window's own code.
class Tst_Whole_Library_Viewer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void browses_every_poem_data();
    void browses_every_poem();
    void author_list_takes_typing();
    void searches_the_whole_library_data();
    void searches_the_whole_library();

private:
    // Both are filled once in initTestCase and only read afterwards. m_Facts is drawn from
    // m_Bytes, so neither may change without the other.
    QByteArray m_Bytes;
    Library_Facts m_Facts;
};

void Tst_Whole_Library_Viewer::initTestCase()
{
    m_Bytes = Generated_Library(Tang_Sized_Shape());
    m_Facts = Facts_Of(m_Bytes);
    // The rows below name positions such as 59999 outright and the author box is expected to hold
    // 4001 entries. A failure here makes Qt Test skip the tests, so a change of the generated size
    // shows at this line first.
    QCOMPARE(m_Facts.m_Titles.size(), 60000);
    QCOMPARE(m_Facts.m_Distinct_Authors.size(), 4000);
}

void Tst_Whole_Library_Viewer::browses_every_poem_data()
{
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<int>("shown");

    // Positions count from 0: the 60,000th poem is at 59999, and one step back from it is 59998.
    QTest::newRow("F8 goes to the 60,000th poem") << QList<int>{Qt::Key_F8} << 59999;
    QTest::newRow("F6 from the last goes to the one before") << QList<int>{Qt::Key_F8, Qt::Key_F6} << 59998;
    QTest::newRow("F7 beyond the last stays there") << QList<int>{Qt::Key_F8, Qt::Key_F7} << 59999;
    QTest::newRow("F5 from the last goes back to the first") << QList<int>{Qt::Key_F8, Qt::Key_F5} << 0;
}

void Tst_Whole_Library_Viewer::browses_every_poem()
{
    QFETCH(QList<int>, keys);
    QFETCH(int, shown);

    Lib_Fixture fixture(m_Bytes);
    Scripted_Prompter prompter;
    Viewer_Window w(fixture.Dir(), prompter);
    QVERIFY(w.Load_Library());
    // The return value alone would not tell whether loading put a message to the user.
    QVERIFY(prompter.m_Shown.isEmpty());
    QCOMPARE(w.Browsing().Show_Count(), 60000);
    w.show();
    // Every row begins with F8, so a second key acts from position 59999 and not from where the
    // window opens.
    for (const int key : keys)
        QTest::keyClick(&w, Qt::Key(key));
    QCOMPARE(w.Browsing().m_Show_Pos, shown);
    // value() gives an empty paragraph when the page is shorter, so a blank page fails the
    // comparison instead of reading past the list's end.
    QCOMPARE(w.Page().m_Paragraphs.value(0).m_Text, m_Facts.m_Titles[shown]);
    QCOMPARE(w.Page().m_Paragraphs.value(1).m_Text, m_Facts.m_Authors[shown]);
}

// Typing a piece of a name offers the names that contain it; Enter on a
// whole name chooses that author.
void Tst_Whole_Library_Viewer::author_list_takes_typing()
{
    Lib_Fixture fixture(m_Bytes);
    Ly_Library library;
    QVERIFY(library.Open_Lib(fixture.Dir()));
    library.Scan_Lib();
    Viewer_Search_Dialog d(library, Find_State());
    d.show();
    QVERIFY(QTest::qWaitForWindowActive(&d));
    auto *author = Control<QComboBox>(d, "Combo1");
    // One entry more than the 4,000 distinct authors.
    QCOMPARE(author->count(), 4001);

    const QString name = m_Facts.m_Distinct_Authors.last();
    const QString piece = name.right(2);
    Commit(author->lineEdit(), piece);
    // The expected count comes from a plain search over the facts. It is at least 1, as the name
    // itself contains its own last two characters, so the popup has something to show.
    qsizetype containing = 0;
    for (const QString &known : m_Facts.m_Distinct_Authors)
        containing += known.contains(piece) ? 1 : 0;
    QCOMPARE(author->completer()->completionCount(), containing);
    QVERIFY(author->completer()->popup()->isVisible());

    // The piece is still in the field; selected, it is replaced by the whole name and not followed
    // by it.
    author->lineEdit()->selectAll();
    Commit(author->lineEdit(), name);
    QTest::keyClick(author->lineEdit(), Qt::Key_Return);
    // The criteria and the result list are read only after the dialog has answered.
    QVERIFY(Answered(d));
    QCOMPARE(author->itemText(author->currentIndex()), name);
    QCOMPARE(d.Criteria().m_Find_Author_Text, name);
    // m_Authors has one entry for each poem, so counting the name gives the number of that
    // author's poems.
    QCOMPARE(Control<QListView>(d, "List1")->model()->rowCount(), m_Facts.m_Authors.count(name));
}

void Tst_Whole_Library_Viewer::searches_the_whole_library_data()
{
    // The column holds the kind of search, not the text to find; the test takes that text from the
    // last poem.
    QTest::addColumn<QString>("criterion");

    QTest::newRow("every poem, by no criterion") << "";
    QTest::newRow("by the author of the last poem") << "author";
    QTest::newRow("by a piece of the last poem's title") << "title";
}

// The results are the matching poems of all 60,000, and "选择全部" makes
// them the browse list, through which the arrows step to the last.
void Tst_Whole_Library_Viewer::searches_the_whole_library()
{
    QFETCH(QString, criterion);

    // The last poem meets its own author and its own title's piece, so under each criterion the
    // list ends with 59999 and is never empty, which expected.last() below relies on.
    QList<int> expected;
    const QString author = m_Facts.m_Authors.last();
    const QString piece = m_Facts.m_Titles.last().left(2);
    for (int i = 0; i < m_Facts.m_Titles.size(); ++i) {
        if (criterion.isEmpty() || (criterion == u"author" && m_Facts.m_Authors[i] == author)
            || (criterion == u"title" && m_Facts.m_Titles[i].contains(piece)))
            expected.append(i);
    }

    Lib_Fixture fixture(m_Bytes);
    Scripted_Prompter prompter;
    Viewer_Window w(fixture.Dir(), prompter);
    QVERIFY(w.Load_Library());
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    // No list has -1 rows, so a dialog step that never ran cannot pass for an empty result.
    int listed = -1;
    While_Open<Viewer_Search_Dialog>(Control<QPushButton>(w, "lyzz_but"), [&](Viewer_Search_Dialog &d) {
        if (criterion == u"author")
            Search_Step(d, "author", author);
        else if (criterion == u"title")
            Search_Step(d, "title", piece);
        // Read before the click below, and kept outside the callback, as the dialog need not
        // outlive it.
        listed = Control<QListView>(d, "List1")->model()->rowCount();
        Control<QPushButton>(d, "Command3")->click();
    });
    QCOMPARE(listed, int(expected.size()));
    QCOMPARE(w.Browsing().m_Show_List, expected);
    // F8 now goes to the last poem of the browse list that the dialog left behind.
    QTest::keyClick(&w, Qt::Key_F8);
    QCOMPARE(w.Page().m_Paragraphs.value(0).m_Text, m_Facts.m_Titles[expected.last()]);
}

QTEST_MAIN(Tst_Whole_Library_Viewer)
#include "tst_whole_library_viewer.moc"
