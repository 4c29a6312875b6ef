#include "controls.h"
#include "deadline.h"
#include "key_driving.h"
#include "lib_fixture.h"
#include "page_paragraphs.h"
#include "page_view.h"
#include "picture_label.h"
#include "scripted_prompter.h"
#include "shelf_dialog.h"
#include "special_files.h"
#include "viewer_settings.h"
#include "viewer_window.h"
#include "whole_files.h"

#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

// A library of count poems 名0, 名1, ... by 作者.
QByteArray Named_Poems(const QString &name, int count)
{
    QStringList lines{QStringLiteral("[词]")};
    for (int i = 0; i < count; ++i)
        lines << QStringLiteral("<%1%2>").arg(name).arg(i) << QStringLiteral("(作者)") << QStringLiteral("一句")
              << QStringLiteral("/") << QStringLiteral("\\");
    return Gbk_Lines(lines);
}

// A shelf's directory: 我的诗库 of 2 poems (诗0, 诗1), 全宋词 of 3 (词0 ...),
// 元曲 of 4 (曲0 ...).
struct Shelf_Scene
{
    QTemporaryDir m_Root;
    QString m_Dir = m_Root.filePath(QStringLiteral("shelf"));

    Shelf_Scene()
    {
        QDir().mkpath(m_Dir);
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
    QStringList texts;
    Use_Context_Menu(Control<Page_View>(w, "rText1")->viewport(), [&](QMenu &menu) {
        for (QAction *action : menu.actions()) {
            if (action->text() != u"书架" || !action->menu())
                continue;
            for (QAction *entry : action->menu()->actions()) {
                texts << entry->text() + (entry->isChecked() ? QStringLiteral(" ✓") : QString());
                if (entry->text() == choose && entry->isEnabled()) {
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
    QTimer::singleShot(0, [choose] {
        auto *dialog = qobject_cast<Shelf_Dialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        auto *list = dialog->findChild<QListWidget *>(QStringLiteral("Shelf_List"));
        const QList<QListWidgetItem *> found = list->findItems(choose, Qt::MatchExactly);
        if (found.isEmpty()) {
            dialog->reject();
            return;
        }
        list->setCurrentItem(found.first());
        QTest::keyClick(list, Qt::Key_Return);
    });
    Press_Ctrl(&w, Qt::Key_L);
}

QString Position(Viewer_Window &w)
{
    auto *label = w.findChild<QLabel *>(QStringLiteral("Browse_Position"));
    return label->isVisible() ? label->text() : QString();
}

} // namespace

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
    if (way == u"menu")
        Shelf_Menu(w, QStringLiteral("全宋词 3首"));
    else
        Choose_In_Shelf_Dialog(w, QStringLiteral("全宋词 3首"));
    QCOMPARE(w.Index().m_Poem_Count, 3);
    QVERIFY(Whole_Poem(w.Page()).contains(QStringLiteral("词0")));
    QCOMPARE(Position(w), QStringLiteral("全宋词 · 1 / 3"));
    QCOMPARE(Shelf_Menu(w), (QStringList{"我的诗库 2首", "全宋词 3首 ✓", "元曲 4首"}));
    QVERIFY(prompter.m_Shown.isEmpty());

    // The new library is the one watched: a save to it is read.
    QSignalSpy reread(&w, &Viewer_Window::Library_Reread);
    QVERIFY(Write_File(scene.Path(QStringLiteral("全宋词.lib")), Named_Poems(QStringLiteral("词"), 5)));
    QVERIFY(reread.wait(Deadline_Ms));
    QCOMPARE(Position(w), QStringLiteral("全宋词 · 1 / 5"));
}

// Each library keeps its browse list and poem for the run, and its last
// poem in the settings for the next.
void Tst_Viewer_Shelf::each_library_keeps_its_place_across_a_switch_and_a_restart()
{
    Shelf_Scene scene;
    const QString file = QDir(scene.m_Root.path()).filePath(QStringLiteral("lyview.conf"));
    Scripted_Prompter prompter;
    {
        Viewer_Settings settings(file);
        Viewer_Window w(scene.m_Dir, prompter, &settings);
        w.Use_Shelf(scene.m_Dir);
        QVERIFY(w.Load_Library());
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.Next();
        w.Next();
        QCOMPARE(Position(w), QStringLiteral("我的诗库 · 2 / 2"));
        QVERIFY(w.Switch_Library(scene.Path(QStringLiteral("元曲.lib"))));
        QCOMPARE(Position(w), QStringLiteral("元曲 · 1 / 4"));
        w.Last();
        QVERIFY(w.Switch_Library(scene.Path(QStringLiteral("Ly.lib"))));
        QCOMPARE(Position(w), QStringLiteral("我的诗库 · 2 / 2"));
        QVERIFY(Whole_Poem(w.Page()).contains(QStringLiteral("诗1")));
        QVERIFY(w.Switch_Library(scene.Path(QStringLiteral("元曲.lib"))));
        QCOMPARE(Position(w), QStringLiteral("元曲 · 4 / 4"));
        w.close();
    }
    Viewer_Settings settings(file);
    Viewer_Window w(scene.m_Dir, prompter, &settings);
    w.Use_Shelf(scene.m_Dir);
    QVERIFY(w.Load_Library());
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QCOMPARE(w.Browsing().m_Show_Pos, 1);
    QVERIFY(w.Switch_Library(scene.Path(QStringLiteral("元曲.lib"))));
    QCOMPARE(Position(w), QStringLiteral("元曲 · 4 / 4"));
    QVERIFY(Whole_Poem(w.Page()).contains(QStringLiteral("曲3")));
    QCOMPARE(prompter.m_Beeps, 1);
}

void Tst_Viewer_Shelf::a_library_that_cannot_be_opened_leaves_the_shown_one_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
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
    w.Next();
    const QString page = Whole_Poem(w.Page());
    QVERIFY(!w.Switch_Library(path));
    QCOMPARE(prompter.m_Shown.size(), 1);
    QVERIFY2(prompter.m_Shown.first().m_Text.contains(reason), qPrintable(prompter.m_Shown.first().m_Text));
    QVERIFY(prompter.m_Shown.first().m_Text.contains(path));
    QCOMPARE(Whole_Poem(w.Page()), page);
    QCOMPARE(Position(w), QStringLiteral("我的诗库 · 2 / 2"));
    QCOMPARE(w.Index().m_Poem_Count, 2);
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
    Viewer_Window w(given, prompter);
    w.Use_Shelf(scene.m_Dir);
    QVERIFY(w.Load_Library());
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QTest::mouseClick(Control<Picture_Label>(w, "Picture1"), Qt::LeftButton);
    QCOMPARE(Position(w), QStringLiteral("选集 · 1 / 1"));
    QCOMPARE(Shelf_Menu(w, QStringLiteral("元曲 4首")), (QStringList{"我的诗库 2首", "全宋词 3首", "元曲 4首"}));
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

QTEST_MAIN(Tst_Viewer_Shelf)
#include "tst_viewer_shelf.moc"
