/*
 * Drives a Viewer_Window over a directory of several libraries and checks that the reader can list
 * them, switch between them and search across them. A case writes its libraries to a temporary
 * directory, calls Use_Shelf before Load_Library, shows the window, and then acts through the
 * page's menu, Ctrl+L's list, the search dialog or Switch_Library itself. A switch ends later than
 * the call that begins it, so the cases wait for Library_Switched before they look at the index,
 * the page or the position. The last cases hold the indexing back, so that the time between
 * request and switch can be looked at.
 */
#include "controls.h"
#include "deadline.h"
#include "held_index.h"
#include "key_driving.h"
#include "lib_fixture.h"
#include "page_paragraphs.h"
#include "page_view.h"
#include "picture_label.h"
#include "scripted_prompter.h"
#include "search_driving.h"
#include "shelf_dialog.h"
#include "special_files.h"
#include "viewer_search_dialog.h"
#include "viewer_settings.h"
#include "viewer_window.h"
#include "whole_files.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QListView>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

// A shelf's directory: 我的诗库 of 2 poems (诗0, 诗1), 全宋词 of 3 (词0 ...),
// 元曲 of 4 (曲0 ...).
struct Shelf_Scene
{
    // Must stay declared before m_Dir, whose initializer calls it: members are initialized in the
    // order of their declaration. The directory goes with the scene, so a case declares its scene
    // before its window, which is then destroyed first.
    QTemporaryDir m_Root;
    // One level below the temporary root, so that a case can put a settings file or a further
    // library into the root without its lying in the shelf's directory.
    QString m_Dir = m_Root.filePath(QStringLiteral("shelf"));

    Shelf_Scene()
    {
        // QTemporaryDir makes the root alone; the files below can't be written until the
        // subdirectory is there.
        QDir().mkpath(m_Dir);
        // The counts 2, 3 and 4 differ on purpose of the checks: Poem_Count and the "of n" in the
        // position then tell which library is open. Ly.lib is expected under the name 我的诗库, the
        // others under their file names without the ending.
        Write_File(Path(QStringLiteral("Ly.lib")), Named_Poems(QStringLiteral("诗"), 2));
        Write_File(Path(QStringLiteral("全宋词.lib")), Named_Poems(QStringLiteral("词"), 3));
        Write_File(Path(QStringLiteral("元曲.lib")), Named_Poems(QStringLiteral("曲"), 4));
    }
    QString Path(const QString &name) const { return QDir(m_Dir).filePath(name); }
};

// The 书架 submenu of the page's context menu: its texts, after choosing
// the entry named choose when there is one.
QStringList Shelf_Menu(Viewer_Window &w, const QString &choose = QString())
{
    // Filled by the callback through its reference, and so complete once Use_Context_Menu has
    // returned.
    QStringList texts;
    Use_Context_Menu(Control<Page_View>(w, "rText1")->viewport(), [&](QMenu &menu) {
        for (QAction *action : menu.actions()) {
            // An entry of that text without a submenu is passed over as well, since the submenu is
            // dereferenced in the loop below.
            if (action->text() != u"书架" || !action->menu())
                continue;
            for (QAction *entry : action->menu()->actions()) {
                // The tick goes into the returned text, while choose is compared with the bare
                // text. A caller therefore passes "全宋词 3首" but finds "全宋词 3首 ✓" in the result when
                // that library is the one shown.
                texts << entry->text() + (entry->isChecked() ? QStringLiteral(" ✓") : QString());
                if (entry->text() == choose && entry->isEnabled()) {
                    // The menu is closed before the action runs, so the switch doesn't start under
                    // an open popup. The return also ends the list at the chosen entry: choosing
                    // "元曲 4首" on a shelf with a fourth library behind it gives three texts.
                    menu.close();
                    entry->trigger();
                    return;
                }
            }
        }
    });
    return texts;
}

// Chooses the row of Ctrl+L's list whose text is choose, with Enter.
void Choose_In_Shelf_Dialog(Viewer_Window &w, const QString &choose)
{
    // Queued before the key is pressed, because a modal dialog keeps the call below from returning
    // until it closes; the callback then runs from the event loop while the dialog is up. It holds
    // its own copy of choose.
    QTimer::singleShot(0, [choose] {
        auto *dialog = qobject_cast<Shelf_Dialog *>(QApplication::activeModalWidget());
        // Without a dialog nothing is chosen, and the caller notices by its wait for
        // Library_Switched running out.
        if (!dialog)
            return;
        auto *list = dialog->findChild<QListWidget *>(QStringLiteral("Shelf_List"));
        const QList<QListWidgetItem *> found = list->findItems(choose, Qt::MatchExactly);
        // A list without the row is closed, or the key press below would not return and the run
        // would hang instead of failing.
        if (found.isEmpty()) {
            dialog->reject();
            return;
        }
        list->setCurrentItem(found.first());
        QTest::keyClick(list, Qt::Key_Return);
    });
    Press_Ctrl(&w, Qt::Key_L);
}

// Runs act, which switches w to another library, and waits until that is shown.
template <typename Act>
bool Switched(Viewer_Window &w, Act act)
{
    // Set up before act runs, so that a switch finished within act is counted too.
    QSignalSpy switched(&w, &Viewer_Window::Library_Switched);
    act();
    // The count covers a switch that ended inside act; otherwise wait runs the event loop until
    // the signal comes or the deadline passes, which gives false.
    return switched.count() == 1 || switched.wait(Deadline_Ms);
}

// True when the call was accepted and the switch then took place. Switched stands left of &&, so
// opened is set before it is read. A refused switch sends no signal and would cost the full
// deadline here, which is why the case of libraries that can't be opened calls Switch_Library
// directly.
bool Switch_To(Viewer_Window &w, const QString &path)
{
    bool opened = false;
    return Switched(w, [&] { opened = w.Switch_Library(path); }) && opened;
}

// Empty while the label is hidden, so a comparison with a position also proves that the reader can
// see it. The window has to be shown first, since isVisible is false for a child of a hidden
// window.
QString Position(Viewer_Window &w)
{
    auto *label = w.findChild<QLabel *>(QStringLiteral("Browse_Position"));
    return label->isVisible() ? label->text() : QString();
}

// Opens the search, ticks 全部书架 when tick, types title into 标题 and
// waits until the results are rows; then runs the steps (Search_Step's),
// the last of which closes the dialog.
void Search_Shelf(Viewer_Window &w, bool tick, const QString &title, const QStringList &rows, const QStringList &steps)
{
    While_Open<Viewer_Search_Dialog>(Control<QPushButton>(w, "lyzz_but"), [&](Viewer_Search_Dialog &dialog) {
        // The checks sit in a lambda of their own because a failing QVERIFY or QTRY macro returns
        // from the function around it. It then leaves run alone, and the lines after the call
        // still close the dialog, whose modal loop would otherwise go on.
        const auto run = [&] {
            auto *box = dialog.findChild<QCheckBox *>(QStringLiteral("Whole_Shelf"));
            QVERIFY(box->isVisible());
            // The box keeps its state from one search to the next, so a click made without looking
            // would untick it in a second search that wants it ticked.
            if (box->isChecked() != tick)
                QTest::mouseClick(box, Qt::LeftButton);
            Type_Into(Field(dialog, QStringLiteral("Text1")), title);
            auto *list = dialog.findChild<QListView *>(QStringLiteral("List1"));
            // The results arrive after the typing, so the labels are compared again and again
            // until they match. The steps must come after this, as one like "click 1" needs the
            // rows in place.
            QTRY_COMPARE_WITH_TIMEOUT(Labels(list), rows, Deadline_Ms);
            // Splits at the first space: "press 转到" becomes the verb "press" and the argument
            // "转到". Further spaces stay in the argument.
            for (const QString &step : steps)
                QVERIFY(Search_Step(dialog, step.section(u' ', 0, 0), step.section(u' ', 1)));
        };
        run();
        // Still open when a check above failed or when the steps did not close it.
        if (dialog.isVisible())
            dialog.reject();
    });
}

} // namespace

// Holds no members: Qt Test runs a slot once for each row that its partner ending in _data adds,
// and every run builds a scene, a prompter and a window of its own.
class Tst_Viewer_Shelf : public QObject
{
    Q_OBJECT

private slots:
    void the_menu_lists_the_shelf();
    void switching_data();
    void switching();
    void each_library_keeps_its_place_across_a_switch_and_a_restart();
    void a_library_that_cannot_be_opened_leaves_the_shown_one_data();
    void a_library_that_cannot_be_opened_leaves_the_shown_one();
    void a_library_given_by_path_joins_the_shelf();
    void a_shelf_of_one_shows_no_name();
    void searching_across_the_shelf_data();
    void searching_across_the_shelf();
    void choosing_a_hit_of_another_library_data();
    void choosing_a_hit_of_another_library();
    void the_criteria_stay_with_the_library_searched();
    void a_shelf_of_one_hides_the_box();
    void the_window_answers_while_a_switch_is_indexed_data();
    void the_window_answers_while_a_switch_is_indexed();
    void a_second_switch_wins_data();
    void a_second_switch_wins();
};

void Tst_Viewer_Shelf::the_menu_lists_the_shelf()
{
    Shelf_Scene scene;
    Scripted_Prompter prompter;
    Viewer_Window w(scene.m_Dir, prompter);
    w.Use_Shelf(scene.m_Dir);
    QVERIFY(w.Load_Library());
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    // The click replaces the cover with the page, which carries the context menu and without which
    // the position label stays hidden.
    QTest::mouseClick(Control<Picture_Label>(w, "Picture1"), Qt::LeftButton);
    QCOMPARE(Shelf_Menu(w), (QStringList{"我的诗库 2首 ✓", "全宋词 3首", "元曲 4首"}));
    QCOMPARE(Position(w), QStringLiteral("我的诗库 · 1 / 2"));
}

void Tst_Viewer_Shelf::switching_data()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("the page's menu 书架 switches to the library chosen") << "menu";
    QTest::newRow("Ctrl+L's list switches as the menu does") << "Ctrl+L";
}

// The library chosen is read, indexed and watched as at the start: its
// first poem on the page, its name by the position.
void Tst_Viewer_Shelf::switching()
{
    QFETCH(QString, way);
    Shelf_Scene scene;
    Scripted_Prompter prompter;
    Viewer_Window w(scene.m_Dir, prompter);
    w.Use_Shelf(scene.m_Dir);
    QVERIFY(w.Load_Library());
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QTest::mouseClick(Control<Picture_Label>(w, "Picture1"), Qt::LeftButton);
    // Both ways run inside Switched, so they must lead to exactly the same signal, and the checks
    // below don't depend on which was taken.
    QVERIFY(Switched(w, [&] {
        if (way == u"menu")
            Shelf_Menu(w, QStringLiteral("全宋词 3首"));
        else
            Choose_In_Shelf_Dialog(w, QStringLiteral("全宋词 3首"));
    }));
    QCOMPARE(w.Index().Poem_Count(), 3);
    QVERIFY(Whole_Poem(w.Page()).contains(QStringLiteral("词0")));
    QCOMPARE(Position(w), QStringLiteral("全宋词 · 1 / 3"));
    QCOMPARE(Shelf_Menu(w), (QStringList{"我的诗库 2首", "全宋词 3首 ✓", "元曲 4首"}));
    QVERIFY(prompter.m_Shown.isEmpty());

    // The new library is the one watched: a save to it is read.
    QSignalSpy reread(&w, &Viewer_Window::Library_Reread);
    // Five poems where there were three, so the position can't read "1 / 5" unless the file was
    // read again. The spy stands ready before the write.
    QVERIFY(Write_File(scene.Path(QStringLiteral("全宋词.lib")), Named_Poems(QStringLiteral("词"), 5)));
    QVERIFY(reread.wait(Deadline_Ms));
    QCOMPARE(Position(w), QStringLiteral("全宋词 · 1 / 5"));
}

// Each library keeps its browse list and poem for the run, and its last
// poem in the settings for the next.
void Tst_Viewer_Shelf::each_library_keeps_its_place_across_a_switch_and_a_restart()
{
    Shelf_Scene scene;
    // Outside the shelf's directory, and shared by both runs of the window.
    const QString file = QDir(scene.m_Root.path()).filePath(QStringLiteral("lyview.conf"));
    Scripted_Prompter prompter;
    {
        // Declared before the window, which holds a pointer to it, so that it is destroyed after
        // it. The block ends the first run completely; the second can know its places from the
        // file alone.
        Viewer_Settings settings(file);
        Viewer_Window w(scene.m_Dir, prompter, &settings);
        w.Use_Shelf(scene.m_Dir);
        QVERIFY(w.Load_Library());
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        // From the cover, Next shows the second poem at once. The second call finds no further
        // poem in a library of two, stays at "2 / 2" and beeps, which is the one beep counted at
        // the end.
        w.Next();
        w.Next();
        QCOMPARE(Position(w), QStringLiteral("我的诗库 · 2 / 2"));
        QVERIFY(Switch_To(w, scene.Path(QStringLiteral("元曲.lib"))));
        QCOMPARE(Position(w), QStringLiteral("元曲 · 1 / 4"));
        w.Last();
        QVERIFY(Switch_To(w, scene.Path(QStringLiteral("Ly.lib"))));
        QCOMPARE(Position(w), QStringLiteral("我的诗库 · 2 / 2"));
        QVERIFY(Whole_Poem(w.Page()).contains(QStringLiteral("诗1")));
        QVERIFY(Switch_To(w, scene.Path(QStringLiteral("元曲.lib"))));
        QCOMPARE(Position(w), QStringLiteral("元曲 · 4 / 4"));
        w.close();
    }
    Viewer_Settings settings(file);
    Viewer_Window w(scene.m_Dir, prompter, &settings);
    w.Use_Shelf(scene.m_Dir);
    QVERIFY(w.Load_Library());
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    // Counted from 0, so 1 is the second poem. The window still shows its cover here, which is why
    // the list is asked and not the label.
    QCOMPARE(w.Browsing().m_Show_Pos, 1);
    // This run has not been in 元曲 before, so "4 / 4" must come from the settings and not from a
    // place kept in memory.
    QVERIFY(Switch_To(w, scene.Path(QStringLiteral("元曲.lib"))));
    QCOMPARE(Position(w), QStringLiteral("元曲 · 4 / 4"));
    QVERIFY(Whole_Poem(w.Page()).contains(QStringLiteral("曲3")));
    QCOMPARE(prompter.m_Beeps, 1);
}

void Tst_Viewer_Shelf::a_library_that_cannot_be_opened_leaves_the_shown_one_data()
{
    // The kind goes to Make_Special as it stands; an empty one means that no file is made. The
    // reason is a part of the message that the reader must get.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    // Opening a FIFO for reading blocks until something opens it for writing, so a viewer that
    // tried would hang here and not merely fail.
    QTest::newRow("a FIFO is never opened") << "fifo" << QStringLiteral("命名管道");
    QTest::newRow("a library too large to read") << "70000000" << QStringLiteral("MB");
    QTest::newRow("a library gone since it was listed") << "" << QStringLiteral("No such file");
}

void Tst_Viewer_Shelf::a_library_that_cannot_be_opened_leaves_the_shown_one()
{
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    Shelf_Scene scene;
    const QString path = scene.Path(QStringLiteral("坏.lib"));
    if (!kind.isEmpty())
        QCOMPARE(Make_Special(kind, path), QString());
    Scripted_Prompter prompter;
    Viewer_Window w(scene.m_Dir, prompter);
    w.Use_Shelf(scene.m_Dir);
    QVERIFY(w.Load_Library());
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    // Leaves the first poem, so that "2 / 2" afterwards shows that the place was kept and not that
    // the library was opened afresh.
    w.Next();
    const QString page = Whole_Poem(w.Page());
    // The refusal is the return value and the message is there at once, so there is no signal to
    // wait for.
    QVERIFY(!w.Switch_Library(path));
    QCOMPARE(prompter.m_Shown.size(), 1);
    QVERIFY2(prompter.m_Shown.first().m_Text.contains(reason), qPrintable(prompter.m_Shown.first().m_Text));
    QVERIFY(prompter.m_Shown.first().m_Text.contains(path));
    QCOMPARE(Whole_Poem(w.Page()), page);
    QCOMPARE(Position(w), QStringLiteral("我的诗库 · 2 / 2"));
    QCOMPARE(w.Index().Poem_Count(), 2);
    // The library shown must still have its file open after the refusal, or its poems could not be
    // read any further.
    QVERIFY(w.Index().m_Lib_File.Is_Open());
}

// lyview FILE: the file is shown and stands on the shelf beside the
// directory's libraries for the run.
void Tst_Viewer_Shelf::a_library_given_by_path_joins_the_shelf()
{
    Shelf_Scene scene;
    const QString given = QDir(scene.m_Root.path()).filePath(QStringLiteral("选集.lib"));
    QVERIFY(Write_File(given, Named_Poems(QStringLiteral("选"), 1)));
    Scripted_Prompter prompter;
    // Built with a file and not a directory; the shelf's directory comes in separately through
    // Use_Shelf.
    Viewer_Window w(given, prompter);
    w.Use_Shelf(scene.m_Dir);
    QVERIFY(w.Load_Library());
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QTest::mouseClick(Control<Picture_Label>(w, "Picture1"), Qt::LeftButton);
    QCOMPARE(Position(w), QStringLiteral("选集 · 1 / 1"));
    QStringList before;
    QVERIFY(Switched(w, [&] { before = Shelf_Menu(w, QStringLiteral("元曲 4首")); }));
    // Three texts and no tick, because Shelf_Menu stops at the entry it chooses and the library
    // shown, 选集, stands behind it. The full menu is read after the switch.
    QCOMPARE(before, (QStringList{"我的诗库 2首", "全宋词 3首", "元曲 4首"}));
    QCOMPARE(Shelf_Menu(w), (QStringList{"我的诗库 2首", "全宋词 3首", "元曲 4首 ✓", "选集 1首"}));
}

void Tst_Viewer_Shelf::a_shelf_of_one_shows_no_name()
{
    QTemporaryDir dir;
    QVERIFY(Write_File(QDir(dir.path()).filePath(QStringLiteral("Ly.lib")), Named_Poems(QStringLiteral("诗"), 2)));
    Scripted_Prompter prompter;
    Viewer_Window w(dir.path(), prompter);
    w.Use_Shelf(dir.path());
    QVERIFY(w.Load_Library());
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QTest::mouseClick(Control<Picture_Label>(w, "Picture1"), Qt::LeftButton);
    QCOMPARE(Position(w), QStringLiteral("1 / 2"));
    QCOMPARE(Shelf_Menu(w), (QStringList{"我的诗库 2首 ✓"}));
}

void Tst_Viewer_Shelf::searching_across_the_shelf_data()
{
    QTest::addColumn<bool>("tick");
    QTest::addColumn<QStringList>("rows");
    // Every library numbers its titles from 0, so "1" finds one poem in each of the three, and the
    // rows follow the order of the shelf.
    QTest::newRow("ticked, the hits of every library are listed, each named by its library")
        << true << QStringList{"诗1（作者）· 我的诗库", "词1（作者）· 全宋词", "曲1（作者）· 元曲"};
    QTest::newRow("unticked, only the library shown is searched") << false << QStringList{"诗1（作者）"};
}

void Tst_Viewer_Shelf::searching_across_the_shelf()
{
    QFETCH(bool, tick);
    QFETCH(QStringList, rows);
    Shelf_Scene scene;
    Scripted_Prompter prompter;
    Viewer_Window w(scene.m_Dir, prompter);
    w.Use_Shelf(scene.m_Dir);
    QVERIFY(w.Load_Library());
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    Search_Shelf(w, tick, QStringLiteral("1"), rows, {QStringLiteral("press 取消")});
    // Searching the others has not switched to any of them: the window still holds the library of
    // two.
    QCOMPARE(w.Index().Poem_Count(), 2);
    QVERIFY(prompter.m_Shown.isEmpty());
}

void Tst_Viewer_Shelf::choosing_a_hit_of_another_library_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QList<int>>("browse");
    QTest::addColumn<QString>("position");
    // Row 1 is the second hit, poem 2 of 元曲 counted from 0. 转到 keeps the whole library as the
    // list, hence 3 / 4, while 选择 makes a list of that poem alone, hence 1 / 1. An empty browse
    // column means that the list is not compared.
    QTest::newRow("转到 shows that library at the poem")
        << QStringList{"click 1", "press 转到"} << QList<int>{} << QStringLiteral("元曲 · 3 / 4");
    QTest::newRow("选择 makes that library's hits chosen the browse list")
        << QStringList{"click 1", "press 选择"} << QList<int>{2} << QStringLiteral("元曲 · 1 / 1");
}

// The library of the hit is switched to and the poem shown. A library read
// once is read again after its file changed.
void Tst_Viewer_Shelf::choosing_a_hit_of_another_library()
{
    QFETCH(QStringList, steps);
    QFETCH(QList<int>, browse);
    QFETCH(QString, position);
    Shelf_Scene scene;
    Scripted_Prompter prompter;
    Viewer_Window w(scene.m_Dir, prompter);
    w.Use_Shelf(scene.m_Dir);
    QVERIFY(w.Load_Library());
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    // Read once, then changed: the search reads the changed file.
    Search_Shelf(w, true, QStringLiteral("2"), {"词2（作者）· 全宋词", "曲2（作者）· 元曲"}, {"press 取消"});
    // The same number of poems under other titles, so nothing but the names can show which version
    // of the file the next search used. 我的诗库 gives no row, having no poem numbered 2.
    QVERIFY(Write_File(scene.Path(QStringLiteral("元曲.lib")), Named_Poems(QStringLiteral("调"), 4)));
    QVERIFY(Switched(w, [&] {
        Search_Shelf(w, true, QStringLiteral("2"), {"词2（作者）· 全宋词", "调2（作者）· 元曲"}, steps);
    }));
    QCOMPARE(w.Index().Poem_Count(), 4);
    QVERIFY(Whole_Poem(w.Page()).contains(QStringLiteral("调2")));
    // A prefix is enough, as a list narrowed by a search adds a remark after the numbers.
    QVERIFY(Position(w).startsWith(position));
    if (!browse.isEmpty())
        QCOMPARE(w.Browsing().m_Show_List, browse);
    QVERIFY(prompter.m_Shown.isEmpty());
}

// A hit of another library opens it with criteria of its own; the ones
// that found the hit come back with the library searched, and 全部书架
// stays as the reader left it.
void Tst_Viewer_Shelf::the_criteria_stay_with_the_library_searched()
{
    Shelf_Scene scene;
    Scripted_Prompter prompter;
    Viewer_Window w(scene.m_Dir, prompter);
    w.Use_Shelf(scene.m_Dir);
    QVERIFY(w.Load_Library());
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QVERIFY(Switched(w, [&] {
        Search_Shelf(w, true, QStringLiteral("1"),
                     {"诗1（作者）· 我的诗库", "词1（作者）· 全宋词", "曲1（作者）· 元曲"}, {"click 2", "press 转到"});
    }));
    QVERIFY(Position(w).startsWith(QStringLiteral("元曲")));
    // The library arrived at starts with blank criteria, not with the "1" that led there.
    QVERIFY(w.Searching().m_Find_Title.isEmpty());
    // Set inside the dialog alone, so the check also fails if the dialog did not open.
    bool ticked = false;
    While_Open<Viewer_Search_Dialog>(Control<QPushButton>(w, "lyzz_but"), [&](Viewer_Search_Dialog &dialog) {
        ticked = dialog.findChild<QCheckBox *>(QStringLiteral("Whole_Shelf"))->isChecked();
        dialog.reject();
    });
    QVERIFY(ticked);
    // Goes back through the menu and not through the search, so the title found again must have
    // been kept with the library.
    QVERIFY(Switched(w, [&] { Shelf_Menu(w, QStringLiteral("我的诗库 2首")); }));
    QVERIFY(Position(w).startsWith(QStringLiteral("我的诗库")));
    QCOMPARE(w.Searching().m_Find_Title, QStringLiteral("1"));
}

void Tst_Viewer_Shelf::a_shelf_of_one_hides_the_box()
{
    QTemporaryDir dir;
    QVERIFY(Write_File(QDir(dir.path()).filePath(QStringLiteral("Ly.lib")), Named_Poems(QStringLiteral("诗"), 2)));
    Scripted_Prompter prompter;
    Viewer_Window w(dir.path(), prompter);
    w.Use_Shelf(dir.path());
    QVERIFY(w.Load_Library());
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    // Starts as false for the same reason: a dialog that never opened must not pass as one with a
    // hidden box.
    bool hidden = false;
    While_Open<Viewer_Search_Dialog>(Control<QPushButton>(w, "lyzz_but"), [&](Viewer_Search_Dialog &dialog) {
        hidden = !dialog.findChild<QCheckBox *>(QStringLiteral("Whole_Shelf"))->isVisible();
        dialog.reject();
    });
    QVERIFY(hidden);
}

void Tst_Viewer_Shelf::the_window_answers_while_a_switch_is_indexed_data()
{
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<QString>("position");
    // The key is pressed at "2 / 2" of the old library but acts on the new one: from its first
    // poem F7 leads to 2 / 4 and F8 to 4 / 4.
    QTest::newRow("F7 waits, then turns in the library switched to") << Qt::Key_F7 << QStringLiteral("元曲 · 2 / 4");
    QTest::newRow("F8 waits, then shows the last poem of the library switched to")
        << Qt::Key_F8 << QStringLiteral("元曲 · 4 / 4");
}

// The new library is indexed beside the window: the library shown stays on
// the page and events are handled meanwhile, and a key that needs the new
// index waits for it under a busy cursor.
void Tst_Viewer_Shelf::the_window_answers_while_a_switch_is_indexed()
{
    QFETCH(Qt::Key, key);
    QFETCH(QString, position);
    Shelf_Scene scene;
    Scripted_Prompter prompter;
    Viewer_Window w(scene.m_Dir, prompter);
    w.Use_Shelf(scene.m_Dir);
    QVERIFY(w.Load_Library());
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    w.Next();
    Held_Index held;
    // Put in after Load_Library, so the library at the start is indexed as usual and the next one
    // is held.
    w.Index_By(held.Step());
    QSignalSpy switched(&w, &Viewer_Window::Library_Switched);

    // True means that the switch has begun; the index is still to come.
    QVERIFY(w.Switch_Library(scene.Path(QStringLiteral("元曲.lib"))));
    // Waits until the indexing is really under way, so that the checks below look at the time in
    // between.
    QTRY_COMPARE_WITH_TIMEOUT(held.Started(), 1, Deadline_Ms);
    bool handled = false;
    // The timer can fire only if the event loop turns while the index is held.
    QTimer::singleShot(0, &w, [&handled] { handled = true; });
    QTRY_VERIFY_WITH_TIMEOUT(handled, Deadline_Ms);
    QCOMPARE(Position(w), QStringLiteral("我的诗库 · 2 / 2"));
    QVERIFY(Whole_Poem(w.Page()).contains(QStringLiteral("诗1")));
    // A switch alone does not make the cursor busy; a key that has to wait does.
    QCOMPARE(w.cursor().shape(), Qt::ArrowCursor);
    QTest::keyClick(&w, key);
    QCOMPARE(w.cursor().shape(), Qt::BusyCursor);
    QCOMPARE(Position(w), QStringLiteral("我的诗库 · 2 / 2"));
    QCOMPARE(switched.count(), 0);

    held.Let_All_Go();
    QTRY_COMPARE_WITH_TIMEOUT(switched.count(), 1, Deadline_Ms);
    // The waiting key has been carried out by the time the signal is seen, so no further wait is
    // needed.
    QCOMPARE(Position(w), position);
    QCOMPARE(w.cursor().shape(), Qt::ArrowCursor);
    QVERIFY(prompter.m_Shown.isEmpty());
}

void Tst_Viewer_Shelf::a_second_switch_wins_data()
{
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("position");
    QTest::addColumn<int>("poems");
    QTest::newRow("another library is shown, not the first asked for")
        << QStringLiteral("元曲.lib") << QStringLiteral("元曲 · 1 / 4") << 4;
    // Asking for the library already shown counts as a switch too: it is indexed, it ends the
    // pending one and it sends the signal once, while the reader's place stays.
    QTest::newRow("the library shown stays, at the reader's place")
        << QStringLiteral("Ly.lib") << QStringLiteral("我的诗库 · 2 / 2") << 2;
}

// A switch begun while another is indexed replaces it: the first library is
// never shown, even once its index is there.
void Tst_Viewer_Shelf::a_second_switch_wins()
{
    QFETCH(QString, second);
    QFETCH(QString, position);
    QFETCH(int, poems);
    Shelf_Scene scene;
    Scripted_Prompter prompter;
    Viewer_Window w(scene.m_Dir, prompter);
    w.Use_Shelf(scene.m_Dir);
    QVERIFY(w.Load_Library());
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    w.Next();
    Held_Index held;
    w.Index_By(held.Step());
    QSignalSpy switched(&w, &Viewer_Window::Library_Switched);

    QVERIFY(w.Switch_Library(scene.Path(QStringLiteral("全宋词.lib"))));
    // The second request must come while the first is being indexed, and the count of 2 below
    // shows that it starts without waiting for the first to end.
    QTRY_COMPARE_WITH_TIMEOUT(held.Started(), 1, Deadline_Ms);
    QVERIFY(w.Switch_Library(scene.Path(second)));
    QTRY_COMPARE_WITH_TIMEOUT(held.Started(), 2, Deadline_Ms);
    held.Let_All_Go();
    QTRY_COMPARE_WITH_TIMEOUT(switched.count(), 1, Deadline_Ms);
    // The first one's thread ended and it went: it shows nothing after.
    QTRY_VERIFY_WITH_TIMEOUT(w.findChildren<Background_Index *>().isEmpty(), Deadline_Ms);
    // Looked at again now that no background index is left to send a late second signal.
    QCOMPARE(switched.count(), 1);
    QCOMPARE(w.Index().Poem_Count(), poems);
    QCOMPARE(Position(w), position);
    QCOMPARE(Shelf_Menu(w).filter(QStringLiteral("✓")).size(), 1);
    QVERIFY(prompter.m_Shown.isEmpty());
}

// Provides main with an application object and runs the slots. The class stands in a source file,
// so its generated moc code has to be included below it.
QTEST_MAIN(Tst_Viewer_Shelf)
#include "tst_viewer_shelf.moc"
