/*
 * Drives the search dialog with short text scripts and checks its buttons, what it reports as
 * chosen, and what the main window shows once it has closed. The first tests build the dialog
 * directly on a Program, which holds a scanned library and the search criteria. The main_window
 * tests open it from a Viewer_Window by its button instead, and act on it in a callback given to
 * While_Open. Step carries out one script line in both kinds of test. Expected poem numbers refer
 * to the order of Nine_Poems, counted from 0.
 */
#include "controls.h"
#include "find_state.h"
#include "lib_fixture.h"
#include "picture_label.h"
#include "scripted_prompter.h"
#include "search_driving.h"
#include "verify.h"
#include "viewer_search_controls.h"
#include "viewer_search_dialog.h"
#include "viewer_window.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

using Indices = QList<int>;

namespace {

// Runs one step of a script as the user would: a step of Search_Step, or
// "shift 3", a Shift+click on that row.
void Step(Viewer_Search_Dialog &d, const QString &step)
{
    // The verb is the first word and the argument is all that follows the first space, so an
    // argument may itself hold spaces. "shift 3" gives "shift" and "3".
    const QString verb = step.section(u' ', 0, 0);
    const QString arg = step.section(u' ', 1);
    if (verb == u"shift")
        Click_Row(Control<QListView>(d, "List1"), arg.toInt(), Qt::ShiftModifier);
    else if (!Search_Step(d, verb, arg))
        QFAIL(qPrintable(QStringLiteral("unknown step ") + step));
}

// One program's state around the dialog: its library and criteria.
struct Program : Scanned_Library
{
    // Nine_Poems is the default because the numbers and titles in most tables below rest on it. A
    // test with its own lines, such as empty_library, has to bring its own expectations.
    explicit Program(const QStringList &lines = Nine_Poems) : Scanned_Library(lines) {}

    // Passed to the dialog together with the library. The tests declare the Program before the
    // dialog, so it is destroyed after it.
    Find_State m_Find;
};

} // namespace

class Tst_Search_Dialog : public QObject
{
    Q_OBJECT

private slots:
    void window();
    void tab_order();
    void button_states_data();
    void button_states();
    void choosing_data();
    void choosing();
    void empty_library_data();
    void empty_library();
    void main_window_after_closing_data();
    void main_window_after_closing();
    void main_window_with_an_empty_library();
    void main_window_keeps_the_criteria_data();
    void main_window_keeps_the_criteria();
};

void Tst_Search_Dialog::window()
{
    Program p;
    Viewer_Search_Dialog d(p.m_Library, p.m_Find);
    QCOMPARE(d.windowTitle(), QStringLiteral("唐诗查询"));
    // Resizable from its seed size, the smallest.
    QCOMPARE(d.size(), Viewer_Search_Seed_Size());
    QCOMPARE(d.minimumSize(), Viewer_Search_Seed_Size());
    // QWIDGETSIZE_MAX is Qt's own default maximum, so this shows that no upper limit was set on
    // the dialog.
    QCOMPARE(d.maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    QVERIFY(!(d.windowFlags() & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(d.windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(d.windowFlags() & Qt::WindowCloseButtonHint);
    QVERIFY(!d.windowIcon().isNull());
    QCOMPARE(d.windowIcon().availableSizes(),
             (QList<QSize>{QSize(16, 16), QSize(22, 22), QSize(24, 24), QSize(32, 32), QSize(48, 48), QSize(64, 64),
                           QSize(128, 128), QSize(256, 256)}));
    QVERIFY(!d.parentWidget());
    QCOMPARE(Control<QListView>(d, "List1")->selectionMode(), QAbstractItemView::ExtendedSelection);
    // Thousands of authors and of the ci's tunes: both lists take typing.
    QVERIFY(Control<QComboBox>(d, "Combo1")->isEditable());
    QVERIFY(Control<QComboBox>(d, "Combo2")->isEditable());
    // A push button in a QDialog is autoDefault unless told otherwise, and Enter in a criterion
    // field would then press one. Both properties must be off on every button.
    for (QPushButton *button : d.findChildren<QPushButton *>())
        QVERIFY2(!button->isDefault() && !button->autoDefault(), qPrintable(button->text()));
}

void Tst_Search_Dialog::tab_order()
{
    Program p;
    Viewer_Search_Dialog d(p.m_Library, p.m_Find);
    // The walk starts at the list, then goes through the criteria and ends with the buttons, so a
    // control added to the dialog needs its place in this sequence.
    QCOMPARE(Tab_Order(Control<QListView>(d, "List1")),
             (QStringList{"List1", "Combo1", "Combo2", "Text1", "Text2", "Whole_Shelf", "Command1", "Command2",
                          "Command3", "Command4"}));
}

void Tst_Search_Dialog::button_states_data()
{
    QTest::addColumn<QStringList>("script");
    QTest::addColumn<bool>("choose");
    QTest::addColumn<bool>("go_to");
    QTest::addColumn<bool>("choose_all");

    QTest::newRow("one title clicked") << QStringList{"click 1"} << true << true << true;
    QTest::newRow("a range by Shift+click") << QStringList{"click 1", "shift 4"} << true << true << true;
    // The second Ctrl+click takes row 3 out again, but row 1 is still selected, so both buttons
    // that need a selection stay on.
    QTest::newRow("Ctrl+click adds and removes, the first stays")
        << QStringList{"click 1", "ctrl 3", "ctrl 3"} << true << true << true;
    // Nothing is selected any more, yet the list still has hits: choosing all depends on the hits
    // and not on the selection.
    QTest::newRow("Ctrl+click removes the only one") << QStringList{"click 1", "ctrl 1"} << false << false << true;
    QTest::newRow("a new criterion clears the selection") << QStringList{"click 1", "cat 2"} << false << false << true;
    // The only row here with an empty list of hits, and so the only one where choosing all is off
    // as well.
    QTest::newRow("a criterion that nothing matches")
        << QStringList{"click 1", "line 无此句"} << false << false << false;
    QTest::newRow("typing keeps the buttons off") << QStringList{"click 0", "title 春"} << false << false << true;
}

void Tst_Search_Dialog::button_states()
{
    QFETCH(QStringList, script);
    QFETCH(bool, choose);
    QFETCH(bool, go_to);
    QFETCH(bool, choose_all);

    Program p;
    Viewer_Search_Dialog d(p.m_Library, p.m_Find);
    QVERIFY(Show_And_Run(d, script, Step));
    QCOMPARE(Control<QPushButton>(d, "Command1")->isEnabled(), choose);
    QCOMPARE(Control<QPushButton>(d, "Command4")->isEnabled(), go_to);
    QCOMPARE(Control<QPushButton>(d, "Command3")->isEnabled(), choose_all);
    // This button must stay enabled whatever the script did, so it has no column in the table.
    QVERIFY(Control<QPushButton>(d, "Command2")->isEnabled());
}

void Tst_Search_Dialog::choosing_data()
{
    QTest::addColumn<QStringList>("script");
    QTest::addColumn<bool>("chosen");
    QTest::addColumn<Indices>("list");
    QTest::addColumn<int>("poem");
    QTest::addColumn<bool>("closed");

    const Indices whole{0, 1, 2, 3, 4, 5, 6, 7, 8};
    // For a chosen list the expected poem is 0 even where poem 0 is not in the list, as with {1,
    // 5} below. With an empty list it is the poem's number in the whole library.
    QTest::newRow("choose three titles by Ctrl+click")
        << QStringList{"click 0", "ctrl 2", "ctrl 5", "press 选择"} << true << Indices{0, 2, 5} << 0 << true;
    QTest::newRow("choose keeps list order, not click order")
        << QStringList{"click 5", "ctrl 1", "press 选择"} << true << Indices{1, 5} << 0 << true;
    // The hits for 王维 are poems 0, 4 and 6. Rows 0 to 2 of the list therefore become {0, 4, 6},
    // the numbers in the library and not the row numbers.
    QTest::newRow("choose a Shift range of hits")
        << QStringList{"author 王维", "click 0", "shift 2", "press 选择"} << true << Indices{0, 4, 6} << 0 << true;
    QTest::newRow("choose all hits") << QStringList{"cat 3", "press 选择全部"} << true << Indices{5, 6, 7} << 0 << true;
    QTest::newRow("choose all without criteria") << QStringList{"press 选择全部"} << true << whole << 0 << true;
    // The whole library, at the poem gone to.
    QTest::newRow("go to a hit far into the library")
        << QStringList{"author 王维", "click 2", "press 转到"} << true << Indices{} << 6 << true;
    // Row 3 is selected and deselected again, which leaves only row 1 selected, but 转到 follows the
    // last click and goes to poem 3.
    QTest::newRow("go to the item last clicked, though deselected")
        << QStringList{"click 1", "ctrl 3", "ctrl 3", "press 转到"} << true << Indices{} << 3 << true;
    QTest::newRow("double-click goes to that poem")
        << QStringList{"cat 2", "double 0"} << true << Indices{} << 3 << true;
    QTest::newRow("cancel chooses nothing")
        << QStringList{"cat 2", "click 1", "press 取消"} << false << Indices{} << 0 << true;
    QTest::newRow("close box chooses nothing") << QStringList{"line 明月", "close"} << false << Indices{} << 0 << true;
    // Nothing is selected, so both presses meet disabled buttons. This is the one row in which the
    // dialog must still be open at the end.
    QTest::newRow("disabled choose does nothing")
        << QStringList{"press 选择", "press 转到"} << false << Indices{} << 0 << false;
}

void Tst_Search_Dialog::choosing()
{
    QFETCH(QStringList, script);
    QFETCH(bool, chosen);
    QFETCH(Indices, list);
    QFETCH(int, poem);
    QFETCH(bool, closed);

    Program p;
    Viewer_Search_Dialog d(p.m_Library, p.m_Find);
    QVERIFY(Show_And_Run(d, script, Step));
    QCOMPARE(d.Chosen().has_value(), chosen);
    // Where nothing is chosen there is no result to look into, so the list and poem given in those
    // rows are only placeholders.
    if (chosen) {
        QVERIFY(d.Chosen()->m_Path.isEmpty());
        QCOMPARE(d.Chosen()->m_List, list);
        QCOMPARE(d.Chosen()->m_Poem, poem);
    }
    QCOMPARE(d.isHidden(), closed);
}

void Tst_Search_Dialog::empty_library_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("cats");
    // The blank item is there even without any category. With headers only, the categories follow
    // it in the order of the file.
    QTest::newRow("empty file") << QStringList{} << QStringList{""};
    QTest::newRow("headers only") << QStringList{"[七言]", "[五言]"} << QStringList{"", "七言", "五言"};
}

void Tst_Search_Dialog::empty_library()
{
    QFETCH(QStringList, lines);
    QFETCH(QStringList, cats);
    Program p(lines);
    Viewer_Search_Dialog d(p.m_Library, p.m_Find);
    d.show();
    QVERIFY(QTest::qWaitForWindowActive(&d));
    QCOMPARE(Items(Control<QComboBox>(d, "Combo1")), QStringList{""});
    QCOMPARE(Items(Control<QComboBox>(d, "Combo2")), cats);
    QCOMPARE(Control<QListView>(d, "List1")->model()->rowCount(), 0);
    QVERIFY(!Control<QPushButton>(d, "Command3")->isEnabled());
    QVERIFY(!Control<QPushButton>(d, "Command1")->isEnabled());
    QVERIFY(!Control<QPushButton>(d, "Command4")->isEnabled());
    // Picks the last item of the category list: number 0 for the empty file, 2 for the two
    // headers.
    Step(d, QStringLiteral("cat %1").arg(cats.size() - 1));
    Step(d, "line 月");
    // With no rows there is nothing to double-click, so the signal is sent by hand with an invalid
    // index. The dialog has to ignore it: it stays open and nothing is chosen.
    emit Control<QListView>(d, "List1")->doubleClicked(QModelIndex());
    QVERIFY(d.isVisible());
    QVERIFY(!d.Chosen());
    Step(d, "press 取消");
    QVERIFY(d.isHidden());
    QVERIFY(!d.Chosen());
}

void Tst_Search_Dialog::main_window_after_closing_data()
{
    QTest::addColumn<QStringList>("script");
    QTest::addColumn<QStringList>("browse");
    QTest::addColumn<QString>("page");
    QTest::addColumn<int>("beeps");

    QTest::newRow("cancel from the cover shows the first page")
        << QStringList{"line 明月", "press 取消"} << QStringList{} << "送元二使安西" << 0;
    QTest::newRow("close box from the cover") << QStringList{"close"} << QStringList{} << "送元二使安西" << 0;
    // The list is poems 1, 3 and 6. Two steps forward reach the last, the third only beeps, and
    // one step back lands on poem 3, 静夜思.
    QTest::newRow("three chosen: next and previous stay among them")
        << QStringList{"click 1", "ctrl 3", "ctrl 6", "press 选择"} << QStringList{"next", "next", "next", "previous"}
        << "静夜思" << 1;
    QTest::newRow("three chosen: previous on the first beeps")
        << QStringList{"click 1", "ctrl 3", "ctrl 6", "press 选择"} << QStringList{"previous"} << "早发白帝城" << 1;
    QTest::newRow("choose all: the first hit")
        << QStringList{"cat 3", "press 选择全部"} << QStringList{} << "春望" << 0;
    // The second hit for 李白 is poem 3. Going to it keeps the whole library listed, so the next
    // page is poem 4, 鹿柴, which is by another author.
    QTest::newRow("go to: next is the next poem of the library")
        << QStringList{"author 李白", "click 1", "press 转到"} << QStringList{"next"} << "鹿柴" << 0;
    QTest::newRow("double-click, then previous in the library")
        << QStringList{"author 王维", "double 2"} << QStringList{"previous"} << "春望" << 0;
}

void Tst_Search_Dialog::main_window_after_closing()
{
    QFETCH(QStringList, script);
    QFETCH(QStringList, browse);
    QFETCH(QString, page);
    QFETCH(int, beeps);

    Lib_Fixture fixture = Lib_Fixture::From_Lines(Nine_Poems);
    Scripted_Prompter prompter;
    Viewer_Window w(fixture.Dir(), prompter);
    QVERIFY(w.Load_Library());
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    bool closed = false;
    While_Open<Viewer_Search_Dialog>(Control<QPushButton>(w, "lyzz_but"), [&](Viewer_Search_Dialog &d) {
        for (const QString &step : script)
            Step(d, step);
        // Noted before reject(), which hides the dialog by itself and would make every script seem
        // to have closed it. The reject() ends a dialog that the script left open.
        closed = d.isHidden();
        d.reject();
    });
    QVERIFY(closed);
    // The page is shown and the cover picture disabled however the dialog was closed, even when
    // nothing was chosen.
    QVERIFY(Control<QTextEdit>(w, "rText1")->isVisible());
    QVERIFY(!Control<Picture_Label>(w, "Picture1")->isEnabled());
    for (const QString &step : browse)
        (step == u"next" ? Control<QPushButton>(w, "Down_But") : Control<QPushButton>(w, "Up_But"))->click();
    // The line break after the title keeps a longer title that merely begins the same way from
    // passing.
    QVERIFY2(Control<QTextEdit>(w, "rText1")->toPlainText().startsWith(page + u'\n'),
             qPrintable(Control<QTextEdit>(w, "rText1")->toPlainText()));
    QCOMPARE(prompter.m_Beeps, beeps);
}

void Tst_Search_Dialog::main_window_with_an_empty_library()
{
    // A category header with no poem under it: the library loads, but there is nothing to show.
    Lib_Fixture fixture(QByteArray("[c1]\r\n"));
    Scripted_Prompter prompter;
    Viewer_Window w(fixture.Dir(), prompter);
    QVERIFY(w.Load_Library());
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    // Filled in the callback and verified after it, so the dialog gets its 取消 step even when the
    // check fails. It also stays false if the callback never runs.
    bool seen = false;
    While_Open<Viewer_Search_Dialog>(Control<QPushButton>(w, "lyzz_but"), [&](Viewer_Search_Dialog &d) {
        seen = Control<QListView>(d, "List1")->model()->rowCount() == 0
            && !Control<QPushButton>(d, "Command3")->isEnabled();
        Step(d, "press 取消");
    });
    QVERIFY(seen);
    // The reverse of main_window_after_closing: without poems the cover stays enabled and the page
    // hidden.
    QVERIFY(Control<QTextEdit>(w, "rText1")->isHidden());
    QVERIFY(Control<Picture_Label>(w, "Picture1")->isEnabled());
    QVERIFY(w.Page().m_Paragraphs.isEmpty());
    QCOMPARE(prompter.m_Beeps, 0);
}

void Tst_Search_Dialog::main_window_keeps_the_criteria_data()
{
    QTest::addColumn<QString>("closing");
    QTest::newRow("取消") << "press 取消";
    QTest::newRow("close box") << "close";
    QTest::newRow("选择") << "press 选择";
    QTest::newRow("选择全部") << "press 选择全部";
    QTest::newRow("转到") << "press 转到";
}

// However the dialog closed, the window takes the criteria back and the
// next opening shows them.
void Tst_Search_Dialog::main_window_keeps_the_criteria()
{
    QFETCH(QString, closing);

    Lib_Fixture fixture = Lib_Fixture::From_Lines(Nine_Poems);
    Scripted_Prompter prompter;
    Viewer_Window w(fixture.Dir(), prompter);
    QVERIFY(w.Load_Library());
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    While_Open<Viewer_Search_Dialog>(Control<QPushButton>(w, "lyzz_but"), [&](Viewer_Search_Dialog &d) {
        // The criteria come before the click because a new criterion clears the selection, and 选择
        // and 转到 need a selected row to be enabled.
        for (const QString &step :
             {QStringLiteral("author 王维"), QStringLiteral("line 明月"), QStringLiteral("click 0"), closing})
            Step(d, step);
        if (d.isVisible())
            d.reject();
    });
    QCOMPARE(w.Searching().m_Find_Author_Text, QStringLiteral("王维"));
    QCOMPARE(w.Searching().m_Find_Line, QStringLiteral("明月"));
    // Collected from the second opening, to show that the criteria taken back also filter the list
    // and do not merely fill the fields.
    QStringList titles;
    While_Open<Viewer_Search_Dialog>(Control<QPushButton>(w, "lyzz_but"), [&](Viewer_Search_Dialog &d) {
        QCOMPARE(Control<QComboBox>(d, "Combo1")->currentText(), QStringLiteral("王维"));
        QCOMPARE(Control<QLineEdit>(d, "Text2")->text(), QStringLiteral("明月"));
        titles = Titles(Control<QListView>(d, "List1"));
        d.reject();
    });
    // 王维 alone has three hits in Nine_Poems; 明月 leaves this one.
    QCOMPARE(titles, QStringList{"山居秋暝"});
}

QTEST_MAIN(Tst_Search_Dialog)
#include "tst_search_dialog.moc"
