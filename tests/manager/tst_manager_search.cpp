/*
 * Tests the manager's search dialog, first by itself on a scanned library with search criteria,
 * then as the main window opens it. Short text steps drive both: Step carries out one in the
 * dialog, and Window::Run does the same for the fields and buttons of the main window. The _data
 * slots pair such scripts with the outcome expected, and the slot of the same name runs each row
 * on a newly built dialog or window. Tests through the main window must have Start succeed first,
 * and must queue the answer to a prompt before the step that raises it.
 */
#include "about_dialog.h"
#include "controls.h"
#include "expected_texts.h"
#include "find_state.h"
#include "lib_fixture.h"
#include "list_choice.h"
#include "manager_search_controls.h"
#include "manager_search_dialog.h"
#include "manager_window.h"
#include "scripted_prompter.h"
#include "search_driving.h"
#include "shown_poem.h"
#include "verify.h"

#include <QComboBox>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace {

// The poem numbers in the tables below are places in this list, counted from 0, so its last poem
// is 8. Adding, removing or reordering poems changes the numbers, titles and bodies expected.
const QStringList &Anthology = Nine_Poems;
const QStringList &All_Titles = Nine_Titles;

// Runs one step of a script as the user would: a step of Search_Step;
// "down", the arrow key in the list; or "unselected double-click", the
// list's double-click reaching the dialog while no entry is selected.
void Step(Manager_Search_Dialog &d, const QString &step)
{
    // The first word picks the action and everything after the first space is its argument, so
    // "press 确定" gives "press" and "确定". For "unselected double-click" the argument is not looked
    // at.
    const QString verb = step.section(u' ', 0, 0);
    const QString arg = step.section(u' ', 1);
    if (verb == u"down") {
        Control<QListView>(d, "List1")->setFocus();
        QTest::keyClick(Control<QListView>(d, "List1"), Qt::Key_Down);
    } else if (verb == u"unselected")
        emit Control<QListView>(d, "List1")->doubleClicked(QModelIndex());
    else if (!Search_Step(d, verb, arg))
        QFAIL(qPrintable(QStringLiteral("unknown step ") + step));
}

// The manager's state around the dialog: its library and criteria.
struct Program : Scanned_Library
{
    // Each test builds its Program before the dialog, so the library and the criteria are
    // destroyed after the dialog that was given them.
    explicit Program(const QStringList &lines = Anthology) : Scanned_Library(lines) {}

    Find_State m_Find;
};

// The manager's main window on the anthology, shown.
struct Window
{
    Window() : m_Fixture(Lib_Fixture::From_Lines(Anthology)), m_W(m_Fixture.Dir(), m_Prompter) {}

    // The library is loaded before the window is shown, and a failed load returns false without
    // showing it. Waiting for the window to be active, not merely exposed, matters because the
    // tests then send typing and keys.
    bool Start()
    {
        if (!m_W.Load_Library())
            return false;
        m_W.show();
        return QTest::qWaitForWindowActive(&m_W);
    }

    // Opens the search dialog from "查找", runs the script in it and makes
    // sure that it has closed. True when the script closed it.
    bool Find_With(const QStringList &script)
    {
        // Stays false if the dialog never opens, which is how a search called off at the save
        // prompt is told from one that took place.
        bool closed = false;
        While_Open<Manager_Search_Dialog>(Control<QPushButton>(m_W, "Command1"), [&](Manager_Search_Dialog &d) {
            for (const QString &step : script)
                Step(d, step);
            // Read before the reject below, which hides the dialog in any case. A script that
            // leaves the dialog open thus gives false, yet the modal dialog still ends and the
            // test can go on.
            closed = d.isHidden();
            d.reject();
        });
        return closed;
    }

    // Main window steps: "field=text" sets a field as typed, or a button.
    void Run(const QStringList &steps)
    {
        for (const QString &step : steps) {
            // The text is all that follows the first equals sign, so it may hold further ones. A
            // step without the sign, such as "save", is compared whole; one that is no button's
            // word is taken as a field.
            const QString field = step.section(u'=', 0, 0);
            const QString text = step.section(u'=', 1);
            if (step == u"new")
                Control<QPushButton>(m_W, "New_Com")->click();
            else if (step == u"save")
                Control<QPushButton>(m_W, "Save_Com")->click();
            else if (step == u"delete")
                Control<QPushButton>(m_W, "Del_Com")->click();
            else
                Type_Into(Field(m_W, field), text);
        }
    }

    // The order of these three members matters: the window is built from the fixture's directory
    // and the prompter, so both must be constructed before it and destroyed after it.
    Lib_Fixture m_Fixture;
    Scripted_Prompter m_Prompter;
    Manager_Window m_W;
};

} // namespace

// Qt Test runs the private slots as tests and takes the rows of a test from the slot with the same
// name plus _data. Renaming one of such a pair without the other leaves the test without its
// table.
class Tst_Manager_Search : public QObject
{
    Q_OBJECT

private slots:
    void window();
    void tab_order();
    void ok_button_data();
    void ok_button();
    void choosing_data();
    void choosing();
    void empty_library();
    void main_window_after_closing_data();
    void main_window_after_closing();
    void after_a_rewrite_data();
    void after_a_rewrite();
    void about_box_from_the_heart_button();
};

void Tst_Manager_Search::window()
{
    Program p;
    Manager_Search_Dialog d(p.m_Library, p.m_Find);
    QCOMPARE(d.objectName(), QStringLiteral("frmLyXX"));
    QCOMPARE(d.windowTitle(), QStringLiteral("唐诗查询"));
    // Resizable from its seed size, the smallest.
    QCOMPARE(d.size(), Manager_Search_Seed_Size());
    QCOMPARE(d.minimumSize(), Manager_Search_Seed_Size());
    // QWIDGETSIZE_MAX is Qt's value for no upper limit, so together with the minimum this says
    // that the dialog can grow but not shrink.
    QCOMPARE(d.maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    QVERIFY(!(d.windowFlags() & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(d.windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(d.windowFlags() & Qt::WindowCloseButtonHint);
    QCOMPARE(d.windowIcon().availableSizes(),
             (QList<QSize>{QSize(16, 16), QSize(22, 22), QSize(24, 24), QSize(32, 32), QSize(48, 48), QSize(64, 64),
                           QSize(128, 128), QSize(256, 256)}));
    QCOMPARE(Control<QListView>(d, "List1")->selectionMode(), QAbstractItemView::SingleSelection);
    // Thousands of authors and of the ci's tunes: both lists take typing.
    QVERIFY(Control<QComboBox>(d, "Combo1")->isEditable());
    QVERIFY(Control<QComboBox>(d, "Combo2")->isEditable());
    const QList<QPushButton *> buttons = d.findChildren<QPushButton *>();
    QCOMPARE(buttons.size(), 2);
    // Push buttons in a QDialog are autoDefault unless told otherwise, and Enter would then press
    // one. Here Enter in a text field must neither choose a poem nor close the dialog.
    for (QPushButton *button : buttons)
        QVERIFY2(!button->isDefault() && !button->autoDefault(), qPrintable(button->text()));
}

void Tst_Manager_Search::tab_order()
{
    Program p;
    Manager_Search_Dialog d(p.m_Library, p.m_Find);
    QCOMPARE(Tab_Order(Control<QListView>(d, "List1")),
             (QStringList{"List1", "Combo1", "Combo2", "Text1", "Text2", "Ok_Com", "No_Com"}));
}

// The button follows the selection. Any change of criteria refills the list and drops the
// selection, even when the clicked poem might still match, so 确定 stays disabled until an entry is
// picked again.
void Tst_Manager_Search::ok_button_data()
{
    QTest::addColumn<QStringList>("script");
    QTest::addColumn<bool>("enabled");

    QTest::newRow("nothing clicked") << QStringList{} << false;
    QTest::newRow("an entry clicked") << QStringList{"click 3"} << true;
    QTest::newRow("another entry clicked") << QStringList{"click 3", "click 5"} << true;
    QTest::newRow("an entry reached with the arrow key") << QStringList{"down"} << true;
    QTest::newRow("Ctrl+click takes the selection off") << QStringList{"click 3", "ctrl 3"} << false;
    QTest::newRow("an author chosen") << QStringList{"click 3", "author 李白"} << false;
    QTest::newRow("a category chosen") << QStringList{"click 3", "cat 3"} << false;
    QTest::newRow("a title typed") << QStringList{"click 0", "title 无"} << false;
    QTest::newRow("a character erased") << QStringList{"line 明", "click 0", "erase line"} << false;
    QTest::newRow("a text nothing matches") << QStringList{"click 0", "line 无此句"} << false;
    QTest::newRow("clicked again after a refill") << QStringList{"click 3", "cat 3", "click 1"} << true;
}

void Tst_Manager_Search::ok_button()
{
    QFETCH(QStringList, script);
    QFETCH(bool, enabled);

    Program p;
    Manager_Search_Dialog d(p.m_Library, p.m_Find);
    QVERIFY(Show_And_Run(d, script, Step));
    QCOMPARE(Control<QPushButton>(d, "Ok_Com")->isEnabled(), enabled);
    // Checked next to the button, so that an enabled 确定 with no entry selected, or a selected
    // entry with 确定 disabled, fails the test.
    QCOMPARE(Control<QListView>(d, "List1")->selectionModel()->selectedRows().size(), enabled ? 1 : 0);
    QVERIFY(Control<QPushButton>(d, "No_Com")->isEnabled());
}

// The number expected is the poem's place in the library, not its row in the list. With "author
// 王维" the list holds only his poems, and "click 2" picks the third of them, which is poem 6.
void Tst_Manager_Search::choosing_data()
{
    QTest::addColumn<QStringList>("script");
    // The poem chosen; -1 for none.
    QTest::addColumn<int>("chosen");
    QTest::addColumn<bool>("closed");

    QTest::newRow("确定 on a hit") << QStringList{"author 王维", "click 2", "press 确定"} << 6 << true;
    QTest::newRow("确定 on the last poem") << QStringList{"click 8", "press 确定"} << 8 << true;
    QTest::newRow("double-click") << QStringList{"cat 2", "double 0"} << 3 << true;
    // Both rows show the same title, so a lookup by title would give poem 2 for each. The pair of
    // cases, row 0 for poem 2 and row 1 for poem 7, holds the dialog to choosing by row.
    QTest::newRow("the first of two equal titles") << QStringList{"title 无题", "click 0", "press 确定"} << 2 << true;
    QTest::newRow("the second of two equal titles") << QStringList{"title 无题", "double 1"} << 7 << true;
    QTest::newRow("取消 after a click") << QStringList{"cat 2", "click 1", "press 取消"} << -1 << true;
    QTest::newRow("close box after a click") << QStringList{"click 1", "close"} << -1 << true;
    QTest::newRow("disabled 确定 does nothing") << QStringList{"press 确定"} << -1 << false;
    // The double-click carries an invalid index and Ctrl+click has emptied the selection. The
    // dialog must not fall back on the entry clicked earlier, and it stays open.
    QTest::newRow("double-click without a selected entry")
        << QStringList{"click 1", "ctrl 1", "unselected double-click"} << -1 << false;
    QTest::newRow("double-click reaching an empty list")
        << QStringList{"line 无此句", "unselected double-click"} << -1 << false;
}

void Tst_Manager_Search::choosing()
{
    QFETCH(QStringList, script);
    QFETCH(int, chosen);
    QFETCH(bool, closed);

    Program p;
    Manager_Search_Dialog d(p.m_Library, p.m_Find);
    QVERIFY(Show_And_Run(d, script, Step));
    // An absent choice is turned into -1, which cannot be mistaken for a poem since the places
    // start at 0.
    QCOMPARE(d.Chosen_Poem().value_or(-1), chosen);
    QCOMPARE(d.isHidden(), closed);
}

void Tst_Manager_Search::empty_library()
{
    // A library of one category heading and no poem: the author list has just its empty entry,
    // while the category is still offered.
    Program p(QStringList{"[七言]"});
    // These choices point past the end of both lists, which hold no author and one category. The
    // dialog must clear them when it opens, as the two Criteria checks below expect.
    p.m_Find.m_Find_Author = 2;
    p.m_Find.m_Find_Cat = 3;
    Manager_Search_Dialog d(p.m_Library, p.m_Find);
    d.show();
    QVERIFY(QTest::qWaitForWindowActive(&d));
    QCOMPARE(Items(Control<QComboBox>(d, "Combo1")), QStringList{""});
    QCOMPARE(Items(Control<QComboBox>(d, "Combo2")), (QStringList{"", "七言"}));
    QCOMPARE(d.Criteria().m_Find_Author, Choice());
    QCOMPARE(d.Criteria().m_Find_Cat, Choice());
    QCOMPARE(Control<QListView>(d, "List1")->model()->rowCount(), 0);
    // Neither this nor the disabled 确定 may close the dialog when there is nothing to choose; 取消
    // still does, and leaves no poem chosen.
    Step(d, "unselected double-click");
    Step(d, "press 确定");
    QVERIFY(d.isVisible());
    Step(d, "press 取消");
    QVERIFY(d.isHidden());
    QVERIFY(!d.Chosen_Poem());
}

void Tst_Manager_Search::main_window_after_closing_data()
{
    QTest::addColumn<QStringList>("before");
    // The answer to the save prompt that 查找 shows when the fields hold
    // edits not saved; none when they hold none.
    QTest::addColumn<QList<QMessageBox::StandardButton>>("answers");
    // Empty in the rows answered 取消, since no dialog opens there to run a script in.
    QTest::addColumn<QStringList>("script");
    QTest::addColumn<int>("cur_index");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("body");

    using Answers = QList<QMessageBox::StandardButton>;
    const Answers no{QMessageBox::No};
    QTest::newRow("确定 shows the chosen poem")
        << QStringList{} << Answers() << QStringList{"author 杜甫", "click 0", "press 确定"} << 5 << "春望"
        << "国破山河在，";
    QTest::newRow("double-click shows the chosen poem")
        << QStringList{} << Answers() << QStringList{"cat 4", "double 0"} << 8 << "枫桥夜泊"
        << "月落乌啼霜满天，";
    QTest::newRow("the first 无题 opens its own poem")
        << QStringList{} << Answers() << QStringList{"title 无题", "click 0", "press 确定"} << 2 << "无题"
        << "相见时难别亦难，";
    QTest::newRow("the second 无题 opens its own poem")
        << QStringList{} << Answers() << QStringList{"title 无题", "click 1", "press 确定"} << 7 << "无题"
        << "昨夜星辰昨夜风，";
    QTest::newRow("edits answered 否, then 取消: the stored poem again")
        << QStringList{"Bt_Text=改过的题", "Zz_Com=无名氏", "Sz_Text=改过的诗句"} << no
        << QStringList{"click 3", "press 取消"} << 0 << "送元二使安西"
        << "渭城朝雨浥轻尘，\n客舍青青柳色新。";
    QTest::newRow("edits answered 否, then the close box: the stored poem again")
        << QStringList{"Bt_Text=改过的题"} << no << QStringList{"close"} << 0 << "送元二使安西"
        << "渭城朝雨浥轻尘，\n客舍青青柳色新。";
    QTest::newRow("edits answered 否, then a choice: the chosen poem")
        << QStringList{"Sz_Text=改过的诗句"} << no << QStringList{"author 张继", "click 0", "press 确定"} << 8
        << "枫桥夜泊"
        << "月落乌啼霜满天，";
    // The new poem was never stored, so once it is given up the window shows the last stored one,
    // poem 8.
    QTest::newRow("a typed new poem answered 否, then 取消: the last poem")
        << QStringList{"new", "Bt_Text=新诗"} << no << QStringList{"press 取消"} << 8 << "枫桥夜泊"
        << "月落乌啼霜满天，";
    QTest::newRow("edits answered 取消: no search, the edits stay in the fields")
        << QStringList{"Bt_Text=改过的题", "Sz_Text=改过的诗句"} << Answers{QMessageBox::Cancel} << QStringList() << 0
        << "改过的题"
        << "改过的诗句";
    // The poem being typed has number 9, one past the last stored poem, and keeps it because the
    // search was called off.
    QTest::newRow("a typed new poem answered 取消: no search, the poem stays in the fields")
        << QStringList{"new", "Bt_Text=新诗", "Sz_Text=新诗句"} << Answers{QMessageBox::Cancel} << QStringList() << 9
        << "新诗"
        << "新诗句";
}

void Tst_Manager_Search::main_window_after_closing()
{
    QFETCH(QStringList, before);
    QFETCH(QList<QMessageBox::StandardButton>, answers);
    QFETCH(QStringList, script);
    QFETCH(int, cur_index);
    QFETCH(QString, title);
    QFETCH(QString, body);

    Window m;
    QVERIFY(m.Start());
    // Taken before the edits and compared at the end: neither a search nor an answer of 否 or 取消
    // may write to the library file.
    const QByteArray library = m.m_Fixture.Bytes();
    m.Run(before);
    // Queued after the edits are typed, so that the answer goes to the prompt raised by the search
    // button. The later check on the prompts shown also covers the edits, which must raise none.
    m.m_Prompter.m_Answers = answers;
    const bool stays = answers == QList<QMessageBox::StandardButton>{QMessageBox::Cancel};
    QCOMPARE(m.Find_With(script), !stays);
    QCOMPARE(Shown_Poem_Of(m.m_W), cur_index);
    QCOMPARE(Control<QLineEdit>(m.m_W, "Bt_Text")->text(), title);
    QCOMPARE(Control<QPlainTextEdit>(m.m_W, "Sz_Text")->toPlainText(), body);
    QCOMPARE(Texts(m.m_Prompter.m_Shown), answers.isEmpty() ? QStringList() : QStringList{Save_Asked});
    QCOMPARE(m.m_Fixture.Bytes(), library);
    // After 取消 the fields still hold unsaved edits, so the check below, that moving on raises no
    // prompt, does not apply.
    if (stays)
        return;
    // The fields hold the stored poem again: moving on asks nothing.
    m.m_Prompter.m_Shown.clear();
    Control<QPushButton>(m.m_W, "Up_Com")->click();
    QVERIFY(m.m_Prompter.m_Shown.isEmpty());
}

// The stored choices meet the lists of the rewritten library by their text.
void Tst_Manager_Search::after_a_rewrite_data()
{
    QTest::addColumn<QStringList>("first");
    QTest::addColumn<QStringList>("between");
    QTest::addColumn<QString>("author_text");
    QTest::addColumn<QString>("cat_text");
    QTest::addColumn<QStringList>("titles");

    // 张继 has one poem, number 8. Deleting it removes his name from the author list, so the stored
    // choice finds no match and the dialog lists all eight poems left.
    QTest::newRow("the chosen author's only poem deleted: the choice is cleared")
        << QStringList{"author 张继", "click 0", "press 确定"} << QStringList{"delete"} << ""
        << "" << All_Titles.mid(0, 8);
    // 取消 gives up the poem but keeps the criteria. The main window is still at poem 0, so the save
    // puts 白居易 in place of 王维 there; a choice kept by number alone could then point to another
    // author.
    QTest::newRow("an author added before the chosen one: the chosen one stays")
        << QStringList{"author 李商隐", "press 取消"} << QStringList{"Zz_Com=白居易", "save"} << "李商隐"
        << "" << QStringList{"无题", "无题"};
    QTest::newRow("李白 chosen, a poem by 白居易 saved: 李白 stays")
        << QStringList{"author 李白", "press 取消"} << QStringList{"Zz_Com=白居易", "save"} << "李白"
        << "" << QStringList{"早发白帝城", "静夜思"};
    QTest::newRow("a category added before the chosen one: the chosen one stays")
        << QStringList{"cat 3", "press 取消"} << QStringList{"Gl_Com=新格律", "save"} << ""
        << "五言律诗" << QStringList{"春望", "山居秋暝", "无题"};
}

void Tst_Manager_Search::after_a_rewrite()
{
    QFETCH(QStringList, first);
    QFETCH(QStringList, between);
    QFETCH(QString, author_text);
    QFETCH(QString, cat_text);
    QFETCH(QStringList, titles);

    Window m;
    QVERIFY(m.Start());
    QVERIFY(m.Find_With(first));
    m.m_Prompter.m_Answers = {QMessageBox::Yes};
    m.Run(between);
    const QByteArray rewritten = m.m_Fixture.Bytes();
    // Makes sure that the steps in between really changed the file. On an unchanged library the
    // choices would trivially stay and the checks below would prove little.
    QVERIFY(rewritten != Gbk_Lines(Anthology));

    QStringList shown;
    QString author_shown;
    QString cat_shown;
    int author_at = -1;
    // The values are copied out and compared after the dialog has closed. A failing QCOMPARE
    // returns from the function it stands in, so inside this lambda it would skip the reject and
    // leave the modal dialog open.
    While_Open<Manager_Search_Dialog>(Control<QPushButton>(m.m_W, "Command1"), [&](Manager_Search_Dialog &d) {
        shown = Titles(Control<QListView>(d, "List1"));
        author_shown = Control<QComboBox>(d, "Combo1")->currentText();
        author_at = Control<QComboBox>(d, "Combo1")->currentIndex();
        cat_shown = Control<QComboBox>(d, "Combo2")->currentText();
        d.reject();
    });
    QCOMPARE(author_shown, author_text);
    QCOMPARE(cat_shown, cat_text);
    QCOMPARE(shown, titles);
    // The author by its entry after the empty one, the category by its
    // place in the rewritten file.
    QCOMPARE(m.m_W.Searching().m_Find_Author, author_at > 0 ? Choice(author_at - 1) : Choice());
    QCOMPARE(m.m_W.Searching().m_Find_Author_Text, author_text);
    QCOMPARE(m.m_W.Searching().m_Find_Cat,
             cat_text.isEmpty() ? Choice() : Choice(int(m.m_W.Index().m_Cat_Name.indexOf(cat_text))));
    QCOMPARE(m.m_W.Searching().m_Find_Cat_Text, cat_text);
}

void Tst_Manager_Search::about_box_from_the_heart_button()
{
    Window m;
    QVERIFY(m.Start());
    QString title;
    bool modal = false;
    While_Open<About_Dialog>(Control<QPushButton>(m.m_W, "Command5"), [&](About_Dialog &about) {
        title = about.windowTitle();
        modal = about.isModal() && about.parentWidget() == &m.m_W;
        // Escape is sent to the button that has to pass it on to the dialog; the check for an
        // active modal widget below then shows that the box has closed.
        QTest::keyClick(Control<QPushButton>(about, "cmdOK"), Qt::Key_Escape);
    });
    QCOMPARE(title, QStringLiteral("关于Lyrevale"));
    QVERIFY(modal);
    QVERIFY(!QApplication::activeModalWidget());
    // The main window goes on as it was.
    Control<QPushButton>(m.m_W, "Down_Com")->click();
    // The window starts at poem 0, so one move down shows poem 1. It would not get there if the
    // About box still blocked the window or had changed its place.
    QCOMPARE(Control<QLineEdit>(m.m_W, "Bt_Text")->text(), QStringLiteral("早发白帝城"));
}

// Supplies main with the application object the widgets need. The moc output is included after it
// because a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(Tst_Manager_Search)
#include "tst_manager_search.moc"
