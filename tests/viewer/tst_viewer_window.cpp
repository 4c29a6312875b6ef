/*
 * Drives a Viewer_Window over small libraries written for the case and checks what clicks, keys,
 * menus, resizing and stored settings do to the page, the browse list, the focus and the layout.
 * Most tables describe input as short strings, which Step turns into events on the window, while
 * results are read from the window's controls and from the prompter, which records boxes and
 * beeps. Load_Library has the index ready when it returns; Start_Library returns earlier, and its
 * cases wait for Index_Is_Ready. Cases about remembered state run several windows, one after
 * another, over one settings file.
 */
#include "controls.h"
#include "deadline.h"
#include "enter_presses_buttons.h"
#include "expected_texts.h"
#include "key_driving.h"
#include "lib_fixture.h"
#include "page_view.h"
#include "picture_label.h"
#include "scripted_prompter.h"
#include "search_driving.h"
#include "seed_places.h"
#include "shown_viewer.h"
#include "viewer_controls.h"
#include "viewer_search_dialog.h"
#include "viewer_settings.h"
#include "viewer_window.h"

#include <QClipboard>
#include <QDir>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QScrollBar>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <QTextEdit>
#include <QTimer>
#include <cerrno>

namespace {

// F1 to F12, or a key of the page's turning by its name.
Qt::Key Key_Named(const QString &name)
{
    // Names that can't be worked out from a number; the rest of the tables' keys are F keys.
    static const QHash<QString, Qt::Key> named{{"Left", Qt::Key_Left},     {"Right", Qt::Key_Right},
                                               {"PageUp", Qt::Key_PageUp}, {"PageDown", Qt::Key_PageDown},
                                               {"Home", Qt::Key_Home},     {"End", Qt::Key_End}};
    // Drops the F and counts on from F1, as Qt numbers these keys in sequence: "F7" gives 7 and so
    // Key_F1 + 6. A name must therefore be in the table or be an F with its number.
    return named.value(name, Qt::Key(Qt::Key_F1 + name.mid(1).toInt() - 1));
}

// Runs one step as the user would: a click, a key with its modifiers,
// "enter" or "keypad" with a control's name: Return or the keypad's Enter
// on that control, or "focus" with a control's name.
void Step(Viewer_Window &w, const QString &step)
{
    // The space belongs to the test, and what follows it is the object name of the control. Return
    // and the keypad's Enter are two different keys in Qt, so both have a word.
    if (step.startsWith(u"enter ") || step.startsWith(u"keypad ")) {
        Press_Key_On(w.findChild<QWidget *>(step.section(u' ', 1)),
                     step.startsWith(u"enter") ? Qt::Key_Return : Qt::Key_Enter);
        return;
    }
    if (step.startsWith(u"focus ")) {
        w.findChild<QWidget *>(step.section(u' ', 1))->setFocus();
        return;
    }
    // The last part is the key or the action and the ones before it are modifiers in any order:
    // "Ctrl+Shift+F8" gives F8 with two modifiers, and "cover" is a single part without one.
    const QStringList parts = step.split(u'+');
    Qt::KeyboardModifiers modifiers;
    if (parts.contains(u"Shift"))
        modifiers |= Qt::ShiftModifier;
    if (parts.contains(u"Ctrl"))
        modifiers |= Qt::ControlModifier;
    if (parts.contains(u"Alt"))
        modifiers |= Qt::AltModifier;
    // The two buttons are clicked from code, which leaves the focus where it is. A key goes to the
    // widget with the focus, as typed input would, so a control that handles the key itself gets
    // it first; without a focus the window receives it.
    const QString what = parts.last();
    if (what == u"cover")
        QTest::mouseClick(Control<Picture_Label>(w, "Picture1"), Qt::LeftButton);
    else if (what == u"next")
        Control<QPushButton>(w, "Down_But")->click();
    else if (what == u"previous")
        Control<QPushButton>(w, "Up_But")->click();
    else
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &w, Key_Named(what), modifiers);
}

} // namespace

// Has no members, so nothing passes from one case to the next but what belongs to the application,
// such as the clipboard and the set-up of initTestCase.
class Tst_Viewer_Window : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void starts_with_the_cover();
    void waits_for_the_index_data();
    void waits_for_the_index();
    void steps_data();
    void steps();
    void cover_keys_open_the_remembered_poem_data();
    void cover_keys_open_the_remembered_poem();
    void start_at_the_poem_data();
    void start_at_the_poem();
    void empty_library_keeps_the_cover_data();
    void empty_library_keeps_the_cover();
    void missing_library();
    void positions_outside_the_list_are_ignored();
    void exit_closes_the_window_data();
    void exit_closes_the_window();
    void about_opens_from_the_button_and_f1_data();
    void about_opens_from_the_button_and_f1();
    void page_keys_data();
    void page_keys();
    void companion_keys_data();
    void companion_keys();
    void stand_ins_show_their_originals_data();
    void stand_ins_show_their_originals();
    void page_keys_scroll_a_long_page_first_data();
    void page_keys_scroll_a_long_page_first();
    void zoom_stays_while_browsing();
    void position_in_the_browse_list_data();
    void position_in_the_browse_list();
    void controls_say_what_they_are_data();
    void controls_say_what_they_are();
    void the_seed_size_is_the_smallest();
    void the_controls_fit_data();
    void the_controls_fit();
    void the_page_takes_the_growth_data();
    void the_page_takes_the_growth();
    void tab_goes_from_the_cover_through_the_buttons_to_the_page();
    void full_screen_shows_the_page_alone_data();
    void full_screen_shows_the_page_alone();
    void size_and_full_screen_are_remembered();
};

// As the program's set-up does.
void Tst_Viewer_Window::initTestCase()
{
    // Made once for the whole application before the first case; the steps "enter Down_But" and
    // "keypad Down_But" press their buttons because of it.
    Press_Buttons_On_Enter(*qApp);
}

void Tst_Viewer_Window::starts_with_the_cover()
{
    Lib_Fixture fixture = Lib_Fixture::From_Lines(Numbered_Poems(3));
    Scripted_Prompter prompter;
    Viewer_Window w(fixture.Dir(), prompter);
    QVERIFY(w.Load_Library());
    w.show();
    // Asks for the page's own hidden state. The page exists from the start and is kept hidden
    // until a poem is shown.
    QVERIFY(Control<QTextEdit>(w, "rText1")->isHidden());
    QVERIFY(Control<Picture_Label>(w, "Picture1")->isEnabled());
    QVERIFY(w.Page().m_Paragraphs.isEmpty());
    QCOMPARE(w.windowTitle(), QStringLiteral("Lyrevale"));
    // The browse list holds positions in the library counted from 0, and it is the whole library
    // until something narrows it.
    QCOMPARE(w.Browsing().m_Show_List, (QList<int>{0, 1, 2}));
    QVERIFY(prompter.m_Shown.isEmpty());
}

void Tst_Viewer_Window::waits_for_the_index_data()
{
    QTest::addColumn<QString>("step");
    QTest::addColumn<int>("show_pos");

    // The index is not there when the step is made, so the expected position is the one the same
    // step reaches in a loaded window: the cover leads to 0, next and F7 to 1, F8 to the last of
    // three, 2.
    QTest::newRow("a click on the cover before the index is there shows the first poem after") << "cover" << 0;
    QTest::newRow("the next button before the index is there shows the second poem after") << "next" << 1;
    QTest::newRow("F7 before the index is there shows the second poem after") << "F7" << 1;
    QTest::newRow("F8 before the index is there shows the last poem after") << "F8" << 2;
}

// The window is there before its index: what needs the index waits for it
// under a busy cursor while the events go on, then runs.
void Tst_Viewer_Window::waits_for_the_index()
{
    QFETCH(QString, step);
    QFETCH(int, show_pos);

    Lib_Fixture fixture = Lib_Fixture::From_Lines(Numbered_Poems(3));
    Scripted_Prompter prompter;
    Viewer_Window w(fixture.Dir(), prompter);
    // Returns before the index is there; Load_Library would leave nothing to wait for.
    QVERIFY(w.Start_Library());
    // The index comes through the event loop, which has not run yet.
    Step(w, step);
    // The step has been taken in but not carried out: the cursor is busy and the page still
    // hidden. These checks must stand before the wait below, which runs the event loop and so lets
    // the index in.
    QVERIFY(!w.Index_Is_Ready());
    QCOMPARE(w.cursor().shape(), Qt::BusyCursor);
    QVERIFY(Control<QTextEdit>(w, "rText1")->isHidden());
    QTRY_VERIFY_WITH_TIMEOUT(w.Index_Is_Ready(), Deadline_Ms);
    QCOMPARE(w.cursor().shape(), Qt::ArrowCursor);
    // The window is never shown in this case, so isVisible would be false for the page either way;
    // isHidden tells whether it has been opened.
    QVERIFY(!Control<QTextEdit>(w, "rText1")->isHidden());
    QCOMPARE(w.Browsing().m_Show_Pos, show_pos);
    QCOMPARE(w.Browsing().m_Show_List, (QList<int>{0, 1, 2}));
    QCOMPARE(prompter.m_Beeps, 0);
}

void Tst_Viewer_Window::steps_data()
{
    // The position is counted from 0. The cover's state tells how the page was reached: a click on
    // the cover or Right switches it off, while the buttons, the F keys, Page Down, Home and End
    // show a page and leave it enabled.
    QTest::addColumn<int>("poems");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<int>("show_pos");
    QTest::addColumn<int>("beeps");
    QTest::addColumn<bool>("cover_enabled");

    QTest::newRow("cover click shows the first poem") << 3 << QStringList{"cover"} << 0 << 0 << false;
    // The cover stands for position 0, so the next one is 1, and the first poem is passed over.
    QTest::newRow("next from the cover shows the second") << 3 << QStringList{"next"} << 1 << 0 << true;
    // There is nothing before position 0, so it beeps, but the page opens there all the same.
    QTest::newRow("previous from the cover shows the first and beeps")
        << 3 << QStringList{"previous"} << 0 << 1 << true;
    // Goes 0, 1, 2; the third press finds no more and beeps once.
    QTest::newRow("next on the last beeps") << 3 << QStringList{"cover", "next", "next", "next"} << 2 << 1 << false;
    QTest::newRow("one entry: next from the cover beeps") << 1 << QStringList{"next"} << 0 << 1 << true;
    // The cover leads to the place reached in the list, here 1, and not back to the first poem.
    QTest::newRow("cover click after next shows the same page") << 3 << QStringList{"next", "cover"} << 1 << 0 << false;
    QTest::newRow("F7 and F6 browse") << 3 << QStringList{"cover", "F7", "F7", "F6"} << 1 << 0 << false;
    QTest::newRow("F5 from the cover") << 3 << QStringList{"F5"} << 0 << 0 << true;
    QTest::newRow("F5 on the first page does not beep") << 3 << QStringList{"cover", "F5"} << 0 << 0 << false;
    QTest::newRow("F5 with one entry") << 1 << QStringList{"F5", "F5"} << 0 << 0 << true;
    QTest::newRow("F8 from the cover") << 3 << QStringList{"F8"} << 2 << 0 << true;
    // Going to the end where one already is stays silent, unlike a step beyond it.
    QTest::newRow("F8 on the last page does not beep") << 3 << QStringList{"F8", "F8"} << 2 << 0 << true;
    QTest::newRow("F8 with one entry from the cover") << 1 << QStringList{"F8"} << 0 << 0 << true;
    QTest::newRow("F8 then F5") << 3 << QStringList{"F8", "F5"} << 0 << 0 << true;
    // Goes 1, 2, 1 and then to the last, 2: each key does the same as without its modifiers.
    QTest::newRow("modifiers are not looked at")
        << 3 << QStringList{"cover", "Shift+F7", "Ctrl+F7", "Alt+F6", "Ctrl+Shift+F8"} << 2 << 0 << false;
    QTest::newRow("Right and Left turn the page as F7 and F6 do")
        << 3 << QStringList{"cover", "Right", "Right", "Left"} << 1 << 0 << false;
    QTest::newRow("Page Down and Page Up turn it too")
        << 3 << QStringList{"cover", "PageDown", "PageDown", "PageUp"} << 1 << 0 << false;
    // Right treats the cover as a page before the first poem and opens position 0, where F7 and
    // Page Down from the cover lead to 1.
    QTest::newRow("Right from the cover shows the poem the cover leads to")
        << 3 << QStringList{"Right"} << 0 << 0 << false;
    QTest::newRow("PageDown from the cover shows the second poem") << 3 << QStringList{"PageDown"} << 1 << 0 << true;
    // Turning back at the first poem beeps, while Home at the same place, a few rows below, does
    // not.
    QTest::newRow("Left on the first poem beeps") << 3 << QStringList{"cover", "Left"} << 0 << 1 << false;
    QTest::newRow("End shows the last poem and Home the first")
        << 3 << QStringList{"End", "Home", "End"} << 2 << 0 << true;
    QTest::newRow("Home on the first poem does not beep") << 3 << QStringList{"cover", "Home"} << 0 << 0 << false;
    // The page is a text widget, in which arrow keys usually move within the text; here they must
    // turn the page.
    QTest::newRow("the arrows turn the page with the focus on the page")
        << 3 << QStringList{"cover", "focus rText1", "Right", "Right", "Left"} << 1 << 0 << false;
    QTest::newRow("other keys do nothing") << 3 << QStringList{"cover", "F2", "F3", "F4"} << 0 << 0 << false;
    QTest::newRow("Return on the focused next button shows the next poem")
        << 3 << QStringList{"cover", "enter Down_But"} << 1 << 0 << false;
    // Goes 0, 1, 2 and back to 1, with the focus set on the button before each press.
    QTest::newRow("Return on the focused previous button goes back")
        << 3 << QStringList{"cover", "enter Down_But", "enter Down_But", "enter Up_But"} << 1 << 0 << false;
    QTest::newRow("the keypad's Enter presses the focused button too")
        << 3 << QStringList{"cover", "keypad Down_But"} << 1 << 0 << false;
    // A library of two: the first press reaches position 1 and the second has nowhere to go.
    QTest::newRow("Return on the next button at the end beeps as its click does")
        << 2 << QStringList{"cover", "enter Down_But", "enter Down_But"} << 1 << 1 << false;
    QTest::newRow("Return on the page presses nothing") << 3 << QStringList{"cover", "enter rText1"} << 0 << 0 << false;
}

void Tst_Viewer_Window::steps()
{
    QFETCH(int, poems);
    QFETCH(QStringList, steps);
    QFETCH(int, show_pos);
    QFETCH(int, beeps);
    QFETCH(bool, cover_enabled);

    Lib_Fixture fixture = Lib_Fixture::From_Lines(Numbered_Poems(poems));
    Scripted_Prompter prompter;
    Viewer_Window w(fixture.Dir(), prompter);
    QVERIFY(w.Load_Library());
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // The cover has the focus when the window opens and takes keys such as Right as a click on
    // itself. With the focus on a button, the rows without a step to set it test the keys of the
    // window.
    Control<QPushButton>(w, "Up_But")->setFocus();
    for (const QString &step : steps)
        Step(w, step);

    // Compared after the last step, so a row states where the whole sequence ends and how many
    // beeps it made in all.
    QCOMPARE(int(w.Browsing().m_Show_Pos), show_pos);
    QCOMPARE(prompter.m_Beeps, beeps);
    QCOMPARE(Control<Picture_Label>(w, "Picture1")->isEnabled(), cover_enabled);
    QVERIFY(Control<QTextEdit>(w, "rText1")->isVisible());
    // The number is put into every field of a numbered poem, and arg fills both places of %1:
    // position 1 must give "诗1", "作者1", "第1首" and "注1". Title, body and note are checked apart, so
    // a page mixed from two poems would be noticed.
    QVERIFY(Control<QTextEdit>(w, "rText1")->toPlainText().startsWith(QStringLiteral("诗%1\n作者%1").arg(show_pos)));
    QVERIFY(Control<QTextEdit>(w, "rText1")->toPlainText().contains(QStringLiteral("第%1首").arg(show_pos)));
    QVERIFY(Control<QTextEdit>(w, "rText1")->toPlainText().endsWith(QStringLiteral("注%1").arg(show_pos)));
    // The page's own paragraphs are compared too, as they are kept apart from the text widget.
    // value(0) gives an empty paragraph where the list is empty, so the check fails without
    // reading outside it.
    QCOMPARE(w.Page().m_Paragraphs.value(0).m_Text, QStringLiteral("诗%1").arg(show_pos));
}

void Tst_Viewer_Window::cover_keys_open_the_remembered_poem_data()
{
    QTest::addColumn<Qt::Key>("key");
    QTest::newRow("Return on the cover at start opens the remembered poem") << Qt::Key_Return;
    QTest::newRow("the keypad's Enter on the cover opens it") << Qt::Key_Enter;
    QTest::newRow("Space on the cover opens it") << Qt::Key_Space;
    // Position 1 is remembered; a key that turned the page instead of opening it would end at 2.
    QTest::newRow("Right on the cover opens it, not the poem after it") << Qt::Key_Right;
}

// The cover has the focus at start and takes its keys as a click: Enter
// opens the poem, not the About box.
void Tst_Viewer_Window::cover_keys_open_the_remembered_poem()
{
    QFETCH(Qt::Key, key);
    Lib_Fixture fixture = Lib_Fixture::From_Lines(Numbered_Poems(3));
    QTemporaryDir config;
    const QString file = config.filePath(QStringLiteral("lyview.conf"));
    Scripted_Prompter prompter;
    {
        // The first run only moves to position 1, without being shown or closed. What it remembers
        // has to be in the file by the end of this block, as the second run starts with new
        // objects.
        Viewer_Settings settings(file);
        Viewer_Window w(fixture.Dir(), prompter, &settings);
        QVERIFY(w.Load_Library());
        w.Next();
    }
    Viewer_Settings settings(file);
    // Given the settings by pointer, so these are declared first and live longer.
    Viewer_Window w(fixture.Dir(), prompter, &settings);
    QVERIFY(w.Load_Library());
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    // Checked before the key is sent, since the key goes to whatever has the focus.
    QCOMPARE(QApplication::focusWidget(), Control<Picture_Label>(w, "Picture1"));
    QTest::keyClick(QApplication::focusWidget(), key);
    // A key that had reached the About button would have left its box open here.
    QVERIFY(!QApplication::activeModalWidget());
    QVERIFY(Control<Page_View>(w, "rText1")->isVisible());
    QVERIFY(!Control<Picture_Label>(w, "Picture1")->isEnabled());
    QCOMPARE(w.Browsing().m_Show_Pos, 1);
    QCOMPARE(w.Page().m_Paragraphs.value(0).m_Text, QStringLiteral("诗1"));
    // The cover is switched off by now, and the focus has moved on to the page, so the next keys
    // act there.
    QCOMPARE(QApplication::focusWidget(), Control<Page_View>(w, "rText1"));
    QCOMPARE(prompter.m_Beeps, 0);
}

void Tst_Viewer_Window::start_at_the_poem_data()
{
    // How often the menu's entry is chosen in the first run: one choice turns the setting on, a
    // second turns it off again.
    QTest::addColumn<int>("choices");
    QTest::addColumn<bool>("page_at_start");
    QTest::newRow("by default the viewer starts at the cover") << 0 << false;
    QTest::newRow("chosen in the page's menu, the next start opens the remembered poem") << 1 << true;
    QTest::newRow("chosen again, the next start shows the cover") << 2 << false;
}

// The choice is made in one run and holds at the next, once the index is there.
void Tst_Viewer_Window::start_at_the_poem()
{
    QFETCH(int, choices);
    QFETCH(bool, page_at_start);
    Lib_Fixture fixture = Lib_Fixture::From_Lines(Numbered_Poems(3));
    QTemporaryDir config;
    const QString file = config.filePath(QStringLiteral("lyview.conf"));
    Scripted_Prompter prompter;
    const QString item = QStringLiteral("启动时直接打开诗页");
    {
        Viewer_Settings settings(file);
        Viewer_Window w(fixture.Dir(), prompter, &settings);
        QVERIFY(w.Load_Library());
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        Step(w, "cover");
        // Moves on to position 1, so that the next start can show it has opened the remembered
        // poem and not simply the first.
        Step(w, "next");
        // The entry must be there before it is chosen, as the loop below does not look at what its
        // calls return.
        QVERIFY(Context_Menu_Texts(Control<Page_View>(w, "rText1")->viewport()).contains(item));
        for (int i = 0; i < choices; ++i)
            Context_Menu_Texts(Control<Page_View>(w, "rText1")->viewport(), item);
    }
    Viewer_Settings settings(file);
    // Read through a new object, so the choice must have reached the file and not just the memory
    // of the first run.
    QCOMPARE(settings.Start_At_Poem(), page_at_start);
    Viewer_Window w(fixture.Dir(), prompter, &settings);
    // The page can't be composed before the index is there, so a start at the poem has to happen
    // when the index arrives, without any step by the reader.
    QVERIFY(w.Start_Library());
    w.show();
    QTRY_VERIFY_WITH_TIMEOUT(w.Index_Is_Ready(), Deadline_Ms);
    QCOMPARE(Control<Page_View>(w, "rText1")->isVisible(), page_at_start);
    // Opened in this way, the page leaves the cover switched off, as a click on it would.
    QCOMPARE(Control<Picture_Label>(w, "Picture1")->isEnabled(), !page_at_start);
    QCOMPARE(w.Page().m_Paragraphs.isEmpty(), !page_at_start);
    if (page_at_start)
        QCOMPARE(w.Page().m_Paragraphs.value(0).m_Text, QStringLiteral("诗1"));
    QCOMPARE(prompter.m_Beeps, 0);
}

void Tst_Viewer_Window::empty_library_keeps_the_cover_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // The two rows differ in what the reader of the file meets, nothing at all or two headings
    // without a poem, but both must load without an error.
    QTest::newRow("empty file") << QByteArray();
    QTest::newRow("headers only") << QByteArray("[c1]\r\n[c2]\r\n");
}

void Tst_Viewer_Window::empty_library_keeps_the_cover()
{
    QFETCH(QByteArray, bytes);
    Lib_Fixture fixture(bytes);
    Scripted_Prompter prompter;
    Viewer_Window w(fixture.Dir(), prompter);
    QVERIFY(w.Load_Library());
    w.show();
    // Seven steps and six beeps: one of them stays silent on an empty list. None may open the page
    // or move the position from 0.
    const QStringList steps{"cover", "next", "previous", "F5", "F6", "F7", "F8"};
    for (const QString &step : steps)
        Step(w, step);
    QCOMPARE(prompter.m_Beeps, 6);
    QVERIFY(Control<QTextEdit>(w, "rText1")->isHidden());
    QCOMPARE(int(w.Browsing().m_Show_Pos), 0);
    QCOMPARE(w.Browsing().Show_Count(), 0);
}

void Tst_Viewer_Window::missing_library()
{
    QTemporaryDir empty;
    Scripted_Prompter prompter;
    Viewer_Window w(empty.path(), prompter);
    // A missing file is reported by the return value and by exactly one box, which the prompter
    // records instead of showing it.
    QVERIFY(!w.Load_Library());
    QCOMPARE(prompter.m_Shown.size(), 1);
    // Refers into the prompter's list, which does not change any more in this case.
    const Prompt &box = prompter.m_Shown.first();
    // The expected text is built from the full path and the system's own wording for ENOENT, so it
    // holds in whatever language the system gives it.
    QCOMPARE(box.m_Text, Open_Failure_Box(QDir(empty.path()).filePath("Ly.lib"), qt_error_string(ENOENT)));
    QCOMPARE(box.m_Title, Error_Box_Title);
    QCOMPARE(box.m_Icon, QMessageBox::NoIcon);
    QCOMPARE(box.m_Buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
}

void Tst_Viewer_Window::positions_outside_the_list_are_ignored()
{
    Lib_Fixture fixture = Lib_Fixture::From_Lines(Numbered_Poems(2));
    Scripted_Prompter prompter;
    Viewer_Window w(fixture.Dir(), prompter);
    QVERIFY(w.Load_Library());
    // Valid positions are 0 and 1. The last one is shown first, so a call below that fell back to
    // the first poem would change the page.
    w.Show_Poem(1);
    const QString page = Whole_Poem(w.Page());
    // Below the list, then two values far above its end. The texts of the whole page are compared,
    // and these must neither change it nor clear it.
    w.Show_Poem(-1);
    w.Show_Poem(501);
    w.Show_Poem(32767);
    QCOMPARE(Whole_Poem(w.Page()), page);
}

void Tst_Viewer_Window::exit_closes_the_window_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("focus");
    // The column focus matters for the Ctrl+Q rows: a shortcut of the window must work from a
    // button as well as from the text page, which handles some Ctrl keys by itself.
    QTest::newRow("the exit picture") << "picture"
                                      << "Down_But";
    QTest::newRow("Ctrl+Q on a button") << "Ctrl+Q"
                                        << "Down_But";
    QTest::newRow("Ctrl+Q on the page") << "Ctrl+Q"
                                        << "rText1";
}

void Tst_Viewer_Window::exit_closes_the_window()
{
    QFETCH(QString, way);
    QFETCH(QString, focus);
    Shown_Viewer shown(Gbk_Lines(Numbered_Poems(2)));
    QVERIFY(shown.Show());
    Viewer_Window &w = shown.m_Window;
    // Opens the page, because a hidden rText1 could not take the focus that the last row asks for.
    Step(w, "cover");
    w.findChild<QWidget *>(focus)->setFocus();
    if (way == u"picture")
        QTest::mouseClick(Control<Picture_Label>(w, "exitpic1"), Qt::LeftButton);
    else
        Press_Ctrl(&w, Qt::Key_Q);
    QVERIFY(!w.isVisible());
    // Closing the window also gives back the library's file, although the window object still
    // exists until the end of the case.
    QVERIFY(!w.Index().m_Lib_File.Is_Open());
}

void Tst_Viewer_Window::about_opens_from_the_button_and_f1_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("title");
    const QString about = QStringLiteral("关于Lyrevale");
    const QString search = QStringLiteral("唐诗查询");
    QTest::newRow("button") << "button" << about;
    QTest::newRow("F1") << "F1" << about;
    QTest::newRow("Shift+F1") << "Shift+F1" << about;
    // These strings go through Step: "enter" and a control's name focus that control and press
    // Return. The ways "button", "Ctrl+F", "Ctrl+L" and "Tab Return" have branches of their own in
    // the test.
    QTest::newRow("Return on the focused heart button") << "enter about_but" << about;
    QTest::newRow("Return on the heart button reached by Tab from the cover") << "Tab Return" << about;
    QTest::newRow("Return on the focused search button") << "enter lyzz_but" << search;
    QTest::newRow("Ctrl+F opens the search as its button does") << "Ctrl+F" << search;
    QTest::newRow("Ctrl+L opens the shelf") << "Ctrl+L" << QStringLiteral("书架");
}

void Tst_Viewer_Window::about_opens_from_the_button_and_f1()
{
    QFETCH(QString, way);
    QFETCH(QString, title);
    Shown_Viewer shown(Gbk_Lines(Numbered_Poems(2)));
    QVERIFY(shown.Show());
    Viewer_Window &w = shown.m_Window;
    QString seen;
    // Queued before anything is opened, as a modal dialog holds up the opening call. It notes the
    // title and closes the dialog with Escape. If none opened, seen stays empty and the comparison
    // with the title fails.
    QTimer::singleShot(0, [&seen] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        seen = modal->windowTitle();
        QTest::keyClick(modal, Qt::Key_Escape);
    });
    if (way == u"button")
        Control<QPushButton>(w, "about_but")->click();
    else if (way == u"Ctrl+F")
        Press_Ctrl(&w, Qt::Key_F);
    else if (way == u"Ctrl+L")
        Press_Ctrl(&w, Qt::Key_L);
    else if (way == u"Tab Return") {
        // The focus is checked at each stage, so a wrong tab order shows up as such and not as a
        // missing About box.
        QCOMPARE(QApplication::focusWidget(), Control<Picture_Label>(w, "Picture1"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), Control<QPushButton>(w, "about_but"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    } else
        Step(w, way);
    QCOMPARE(seen, title);
    // Escape has closed the dialog, and no second one was opened behind it.
    QVERIFY(!QApplication::activeModalWidget());
    QCOMPARE(shown.m_Prompter.m_Beeps, 0);
}

void Tst_Viewer_Window::page_keys_data()
{
    QTest::addColumn<QString>("focus");
    QTest::addColumn<bool>("page_shown");
    QTest::addColumn<int>("percent");
    QTest::addColumn<QString>("clipboard");

    // The whole poem as it is copied: title, author, form, text and note, one to a line.
    const QString poem = QStringLiteral("诗0\n作者0\n五言绝句\n第0首\n注0");
    // One press of Ctrl+= goes from 100 to 110 percent. On the cover neither key may do anything,
    // so the zoom stays at 100 and the clipboard keeps what the test put there.
    QTest::newRow("on the page") << "rText1" << true << 110 << poem;
    QTest::newRow("on a button: the keys work in the whole window") << "Down_But" << true << 110 << poem;
    QTest::newRow("on the cover there is no page to zoom or copy") << "Down_But" << false << 100 << "before";
}

// Ctrl+= zooms the page and Ctrl+C copies the whole poem wherever the
// focus is in the window, while the page shows.
void Tst_Viewer_Window::page_keys()
{
    QFETCH(QString, focus);
    QFETCH(bool, page_shown);
    QFETCH(int, percent);
    QFETCH(QString, clipboard);

    Shown_Viewer shown(Gbk_Lines(Numbered_Poems(2)));
    QVERIFY(shown.Show());
    Viewer_Window &w = shown.m_Window;
    if (page_shown)
        Step(w, "cover");
    w.findChild<QWidget *>(focus)->setFocus();
    // A known text, so that a copy that did not happen can be told from one that did. The
    // clipboard outlives the case and could otherwise still hold the poem of the row before.
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    Press_Ctrl(&w, Qt::Key_Equal);
    Press_Ctrl(&w, Qt::Key_C);
    QCOMPARE(Control<Page_View>(w, "rText1")->Zoom().Percent(), percent);
    QCOMPARE(QGuiApplication::clipboard()->text(), clipboard);
    QCOMPARE(shown.m_Prompter.m_Beeps, 0);
}

void Tst_Viewer_Window::companion_keys_data()
{
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<bool>("star");
    QTest::addColumn<QString>("position");
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<bool>("picture");

    // The star is expected at the end of the title, and the position must stay as it is: marking a
    // poem doesn't move the reader.
    QTest::newRow("Ctrl+D makes the poem a favourite, starred") << QStringList{"Ctrl+D"} << true << "1 / 3"
                                                                << "" << false;
    QTest::newRow("Ctrl+D again takes the star away") << QStringList{"Ctrl+D", "Ctrl+D"} << false << "1 / 3"
                                                      << "" << false;
    // Right goes to the second poem, Ctrl+D marks it and Home goes back to the first, which has no
    // star. The last key then has to change both: the list is the one favourite, and the page is
    // the starred poem.
    QTest::newRow("Ctrl+Shift+D browses the favourites")
        << QStringList{"Right", "Ctrl+D", "Home", "Ctrl+Shift+D"} << true << "1 / 1（收藏，全库3首）"
        << "" << false;
    QTest::newRow("Ctrl+I opens the poet's page") << QStringList{"Ctrl+I"} << false << "1 / 3"
                                                  << "作者0" << false;
    QTest::newRow("Ctrl+Shift+C copies the page as a picture") << QStringList{"Ctrl+Shift+C"} << false << "1 / 3"
                                                               << "" << true;
}

// The companions' keys, with the focus on a button: they work in the whole
// window while the page shows.
void Tst_Viewer_Window::companion_keys()
{
    QFETCH(QStringList, keys);
    QFETCH(bool, star);
    QFETCH(QString, position);
    QFETCH(QString, dialog);
    QFETCH(bool, picture);
    Shown_Viewer shown(Gbk_Lines(Numbered_Poems(3)));
    QVERIFY(shown.Show());
    Viewer_Window &w = shown.m_Window;
    Step(w, "cover");
    Control<QPushButton>(w, "Down_But")->setFocus();
    // Emptied so that a picture copied in an earlier row can't count for this one.
    QGuiApplication::clipboard()->clear();
    QString opened;
    for (const QString &key : std::as_const(keys)) {
        const QStringList parts = key.split(u'+');
        Qt::KeyboardModifiers modifiers;
        if (parts.contains(u"Ctrl"))
            modifiers |= Qt::ControlModifier;
        if (parts.contains(u"Shift"))
            modifiers |= Qt::ShiftModifier;
        // A single character is its own key code, as Qt gives letter keys the code of the capital
        // letter: "D" is Key_D. The tables must therefore write capitals. Longer names such as
        // "Right" go through Key_Named.
        const Qt::Key pressed
            = parts.last().size() == 1 ? Qt::Key(parts.last().front().unicode()) : Key_Named(parts.last());
        // The title is empty when the key opened no dialog. The last title found is kept, so later
        // keys without a dialog don't wipe it out.
        const QString title
            = Modal_Opened_By([&] { QTest::keyClick(QApplication::focusWidget(), pressed, modifiers); });
        if (!title.isEmpty())
            opened = title;
    }
    QCOMPARE(w.Page().m_Paragraphs.value(0).m_Text.endsWith(QStringLiteral(" ★")), star);
    QCOMPARE(Control<QLabel>(w, "Browse_Position")->text(), position);
    QCOMPARE(opened, dialog);
    const QMimeData *copied = QGuiApplication::clipboard()->mimeData();
    // The clipboard may have no data to offer, so the pointer is tested before the format.
    QCOMPARE(copied && copied->hasFormat(QStringLiteral("image/png")), picture);
    QCOMPARE(shown.m_Prompter.m_Beeps, 0);
}

// Where the note names a stand-in's original, the page and its copy (and
// the print, laid out from the same document) show the original in the
// mark's place, and each note line the character beside its code point;
// the form follows the author. The library keeps its bytes.
void Tst_Viewer_Window::stand_ins_show_their_originals_data()
{
    // The record is in the library's own form: title in angle brackets, author in round ones, the
    // text, the notes from "/" on, and "\" as the end. The page's lines need only occur in the
    // page, while the copied text must match in full.
    QTest::addColumn<QStringList>("record");
    QTest::addColumn<QStringList>("page_lines");
    QTest::addColumn<QString>("copied");

    // The first note belongs to the first mark and the second to the second, so both are filled
    // with 䝙. In a note line the character is set before the brackets, and the code point moves
    // inside them, before the remark that was there.
    QTest::newRow("two stand-ins of one line, one note line each")
        << QStringList{"<韩碑>",
                       "(李商隐)",
                       "封狼生〓〓生罴。",
                       "/〓：原字 U+4759（“貙”的简化字）",
                       "〓：原字 U+4759（“貙”的简化字）",
                       "\\"}
        << QStringList{"封狼生䝙䝙生罴。", "〓：原字 䝙（U+4759，“貙”的简化字）"}
        << "韩碑\n李商隐\n七言古诗\n封狼生䝙䝙生罴。\n〓：原字 䝙（U+4759，“貙”的简化字）\n〓：原字 "
           "䝙（U+4759，“貙”的简化字）";
    // U+2AB62 takes two UTF-16 units in a QString, so code that put in a single unit would break
    // it. The note 又题 names no original and passes unchanged.
    QTest::newRow("a character beyond the first plane")
        << QStringList{"<燕歌行>", "(高适)", "〓金伐鼓下榆关，", "/又题：一", "〓：原字 U+2AB62", "\\"}
        << QStringList{"𪭢金伐鼓下榆关，", "〓：原字 𪭢（U+2AB62）"}
        << "燕歌行\n高适\n七言古诗\n𪭢金伐鼓下榆关，\n又题：一\n〓：原字 𪭢（U+2AB62）";
    // The marks are counted through title, author and text as one sequence: the first note fills
    // the title, the second the author and the third the text.
    QTest::newRow("the title's, the author's and the poem's marks in their order")
        << QStringList{"<〓>", "(〓)", "〓", "/〓：原字 U+4759", "〓：原字 U+4BC4", "〓：原字 U+39D1", "\\"}
        << QStringList{"䝙", "䯄", "㧑"}
        << "䝙\n䯄\n七言古诗\n㧑\n〓：原字 䝙（U+4759）\n〓：原字 䯄（U+4BC4）\n〓：原字 㧑（U+39D1）";
    // Two marks and one note, so the text stays as stored. The note line still gets its character,
    // since its own code point is beyond doubt.
    QTest::newRow("more marks than notes: which mark a note is for is not known, so every mark and a lost character "
                  "□ stay as stored")
        << QStringList{"<题>", "(作者)", "□〓〓", "/〓：原字 U+4759", "\\"} << QStringList{"□〓〓"}
        << "题\n作者\n七言古诗\n□〓〓\n〓：原字 䝙（U+4759）";
    // The first note uses up the first mark although nothing is put in, so U+20000 lands in the
    // second one and not in the first.
    QTest::newRow("a note naming U+200B, which shows nothing, keeps its mark, and the next note fills the next mark")
        << QStringList{"<静夜思>", "(李白)", "床〓前〓月光", "/〓：原字 U+200B", "〓：原字 U+20000", "\\"}
        << QStringList{"床〓前\U00020000月光"}
        << "静夜思\n李白\n七言古诗\n床〓前\U00020000月光\n〓：原字 U+200B\n〓：原字 \U00020000（U+20000）";
}

void Tst_Viewer_Window::stand_ins_show_their_originals()
{
    QFETCH(QStringList, record);
    QFETCH(QStringList, page_lines);
    QFETCH(QString, copied);

    // The heading stands before the record and gives the form line, 七言古诗, that the page shows
    // below the author.
    Lib_Fixture fixture = Lib_Fixture::From_Lines(QStringList{"[七言古诗]"} + record);
    // Taken before the window opens the file and compared at the end, to prove that the originals
    // are put in for display and not into the library.
    const QByteArray stored = fixture.Bytes();
    Scripted_Prompter prompter;
    Viewer_Window w(fixture.Dir(), prompter);
    QVERIFY(w.Load_Library());
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    Step(w, "cover");
    // On failure the whole poem is printed, since a line that was not found says little by itself.
    for (const QString &line : page_lines)
        QVERIFY2(Whole_Poem(w.Page()).contains(line), qPrintable(Whole_Poem(w.Page())));
    Press_Ctrl(&w, Qt::Key_C);
    QCOMPARE(QGuiApplication::clipboard()->text(), copied);
    QCOMPARE(fixture.Bytes(), stored);
}

// On a page longer than the view, the focused page scrolls with Page Down,
// Page Up, Home and End until it reaches its end that way; only then do
// they turn the page. With the focus on a button they turn it at once.
void Tst_Viewer_Window::page_keys_scroll_a_long_page_first_data()
{
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<int>("show_pos");
    QTest::addColumn<bool>("at_top");

    // The key moves down within the first poem: the position stays at 0 and the view is no longer
    // at its top.
    QTest::newRow("Page Down scrolls the long page") << "rText1" << QStringList{"PageDown"} << 0 << false;
    // End goes to the bottom of the poem without turning. Page Down then has nothing left to
    // scroll and shows the next poem, which starts at its top.
    QTest::newRow("End scrolls to its end, then Page Down turns")
        << "rText1" << QStringList{"End", "PageDown"} << 1 << true;
    // Page Down has left the top, so Home has somewhere to scroll to and is used up by that.
    QTest::newRow("Home goes back up before it goes to the first poem")
        << "rText1" << QStringList{"PageDown", "Home"} << 0 << true;
    // The first End scrolls to the bottom, and the second goes to the last of the three poems,
    // position 2.
    QTest::newRow("End at the end shows the last poem") << "rText1" << QStringList{"End", "End"} << 2 << true;
    QTest::newRow("Right turns at once: the page wraps, it has nothing to scroll across")
        << "rText1" << QStringList{"Right"} << 1 << true;
    QTest::newRow("on a button Page Down turns at once") << "Down_But" << QStringList{"PageDown"} << 1 << true;
}

void Tst_Viewer_Window::page_keys_scroll_a_long_page_first()
{
    QFETCH(QString, focus);
    QFETCH(QStringList, keys);
    QFETCH(int, show_pos);
    QFETCH(bool, at_top);

    // Eighty lines are far more than the page holds at the window's smallest size.
    QStringList lines{"[五言绝句]", "<长诗>", "(作者)"};
    for (int i = 0; i < 80; ++i)
        lines << QStringLiteral("第%1句").arg(i);
    lines << "/注"
          << "\\";
    // mid(1) leaves out the first line of the numbered poems, so they follow on under the heading
    // above. The long poem is position 0 and the two short ones are 1 and 2.
    Shown_Viewer shown(Gbk_Lines(lines + Numbered_Poems(2).mid(1)));
    QVERIFY(shown.Show());
    Viewer_Window &w = shown.m_Window;
    Step(w, "cover");
    auto *page = Control<Page_View>(w, "rText1");
    // Makes sure that there is something to scroll; with a page that fits, the keys would turn at
    // once and the rows would test nothing.
    QVERIFY(page->verticalScrollBar()->maximum() > 0);
    w.findChild<QWidget *>(focus)->setFocus();
    for (const QString &key : keys)
        Step(w, key);
    QCOMPARE(int(w.Browsing().m_Show_Pos), show_pos);
    // A poem just turned to also counts as being at the top, so the position compared above tells
    // the two apart.
    QCOMPARE(page->verticalScrollBar()->value() == 0, at_top);
    QCOMPARE(shown.m_Prompter.m_Beeps, 0);
}

// The zoom stays on every page composed afterwards: browsing, the function
// keys and the return from the search dialog.
void Tst_Viewer_Window::zoom_stays_while_browsing()
{
    Shown_Viewer shown(Gbk_Lines(Numbered_Poems(3)));
    QVERIFY(shown.Show());
    Viewer_Window &w = shown.m_Window;
    Step(w, "cover");
    auto *page = Control<Page_View>(w, "rText1");
    page->setFocus();
    Press_Ctrl(&w, Qt::Key_Equal);
    Press_Ctrl(&w, Qt::Key_Equal);
    // Two presses lead to 125 percent, so the 12 points of the plain page become 15.
    const qreal zoomed = 12 * 1.25;
    QCOMPARE(page->document()->defaultFont().pointSizeF(), zoomed);
    Step(w, "next");
    QCOMPARE(page->document()->defaultFont().pointSizeF(), zoomed);
    Step(w, "F8");
    QCOMPARE(page->document()->defaultFont().pointSizeF(), zoomed);
    // Opens the search and lets it close again without a choice, which must bring back the same
    // poem at the same zoom.
    Modal_Opened_By([&] { Control<QPushButton>(w, "lyzz_but")->click(); });
    QVERIFY(page->toPlainText().startsWith(QStringLiteral("诗2")));
    QCOMPARE(page->document()->defaultFont().pointSizeF(), zoomed);
    // The dialog took the activation with it, and shortcuts work in the active window, so the
    // window has to have it back before Ctrl+0 is pressed.
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    Press_Ctrl(&w, Qt::Key_0);
    // Back to 12 points. The poem stays the one F8 led to, since a change of zoom must not turn
    // the page.
    QCOMPARE(page->document()->defaultFont().pointSizeF(), 12.0);
    QVERIFY(page->toPlainText().startsWith(QStringLiteral("诗2")));
}

void Tst_Viewer_Window::position_in_the_browse_list_data()
{
    QTest::addColumn<QStringList>("search");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("shown");

    // Positions are counted from 0 inside and from 1 on the label: cover, next, next ends at 2 and
    // reads "3 / 5".
    QTest::newRow("the whole library, third poem") << QStringList() << QStringList{"cover", "next", "next"} << "3 / 5";
    QTest::newRow("the last one with End") << QStringList() << QStringList{"End"} << "5 / 5";
    // Rows 1 and 3 of the search become a list of two, opened at its first. One step on is its
    // second, and the remark gives the size of the whole library.
    QTest::newRow("two titles chosen: the list is the search's")
        << QStringList{"click 1", "ctrl 3", "press 选择"} << QStringList{"next"} << "2 / 2（查询所选，全库5首）";
    // All five poems are chosen, which is the same list as the whole library, so the remark about
    // a search is left out.
    QTest::newRow("every hit of a search chosen")
        << QStringList{"title 诗", "press 选择全部"} << QStringList() << "1 / 5";
    // The window has first been narrowed to two poems. 转到 on row 3 must undo that: poem 3 is the
    // fourth of five, without a remark.
    QTest::newRow("转到 goes back to the whole library")
        << QStringList{"click 1", "ctrl 3", "press 选择"} << QStringList{"search", "click 3", "press 转到"} << "4 / 5";
    // Rows 0 and 4 are chosen, End goes to the second of them, and a search that is cancelled
    // changes neither the list nor the place.
    QTest::newRow("取消 leaves the narrowed list")
        << QStringList{"click 0", "ctrl 4", "press 选择"} << QStringList{"End", "search", "press 取消"}
        << "2 / 2（查询所选，全库5首）";
}

// The window shows where the page is in the browse list and, while a
// search has narrowed it, says so; the caption stays the program's name.
void Tst_Viewer_Window::position_in_the_browse_list()
{
    QFETCH(QStringList, search);
    QFETCH(QStringList, steps);
    QFETCH(QString, shown);

    Shown_Viewer viewer(Gbk_Lines(Numbered_Poems(5)));
    QVERIFY(viewer.Show());
    Viewer_Window &w = viewer.m_Window;
    auto *position = Control<QLabel>(w, "Browse_Position");
    // On the cover there is no page whose place could be told, so the label is hidden.
    QVERIFY(position->isHidden());
    // Each search runs its steps in the dialog once it is open.
    const auto run_search = [&w](const QStringList &in_dialog) {
        // Set by the callback, so a dialog that did not open makes the search count as failed. A
        // failing check inside leaves the callback alone but is still recorded by Qt Test.
        bool opened = false;
        While_Open<Viewer_Search_Dialog>(Control<QPushButton>(w, "lyzz_but"), [&](Viewer_Search_Dialog &dialog) {
            opened = true;
            for (const QString &step : in_dialog)
                QVERIFY(Search_Step(dialog, step.section(u' ', 0, 0), step.section(u' ', 1)));
        });
        // Closing the dialog has to give the activation back before the following steps send keys
        // to the window.
        w.activateWindow();
        return opened && QTest::qWaitForWindowActive(&w);
    };
    if (!search.isEmpty())
        QVERIFY(run_search(search));
    for (int i = 0; i < steps.size(); ++i) {
        // The word "search" divides the row: what stands before it is done in the window, what
        // follows it in the dialog. For {"End", "search", "press 取消"} the index is 1, so mid(2)
        // hands "press 取消" to the dialog, and the loop ends because no window step is left.
        if (steps[i] != u"search") {
            Step(w, steps[i]);
            continue;
        }
        QVERIFY(run_search(steps.mid(i + 1)));
        break;
    }
    QVERIFY(position->isVisible());
    QCOMPARE(position->text(), shown);
    // The position must not have leaked into the caption.
    QCOMPARE(w.windowTitle(), QStringLiteral("Lyrevale"));
}

// The controls a screen reader names and the tips that say what the
// buttons and the door do.
void Tst_Viewer_Window::controls_say_what_they_are_data()
{
    // The name is the control's object name. An empty tip is a check as well: the control must not
    // have one.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("spoken");
    QTest::addColumn<QString>("tip");

    QTest::newRow("the page is the poem's page") << "rText1"
                                                 << "诗页"
                                                 << "";
    QTest::newRow("the right arrow leads to the next poem") << "Down_But"
                                                            << "下一首诗"
                                                            << "下一首诗";
    QTest::newRow("the left arrow leads to the previous poem") << "Up_But"
                                                               << "上一首诗"
                                                               << "上一首诗";
    // Pictures that do nothing still need a spoken name, but no tip, since there is no action to
    // explain.
    QTest::newRow("the calligraphy is a picture only") << "Picture2"
                                                       << "书法"
                                                       << "";
    QTest::newRow("the banner is the program's name") << "btpic1"
                                                      << "Lyrevale"
                                                      << "";
    QTest::newRow("the cover is the cover") << "Picture1"
                                            << "封面"
                                            << "";
    QTest::newRow("the search button opens the search") << "lyzz_but"
                                                        << "唐诗查询"
                                                        << "唐诗查询";
    QTest::newRow("the heart opens the About box") << "about_but"
                                                   << "关于"
                                                   << "关于";
    QTest::newRow("the door ends the program") << "exitpic1"
                                               << "退出Lyrevale"
                                               << "退出Lyrevale";
}

void Tst_Viewer_Window::controls_say_what_they_are()
{
    QFETCH(QString, name);
    QFETCH(QString, spoken);
    QFETCH(QString, tip);

    Scripted_Prompter prompter;
    // No library is loaded and the window is not shown, so the names and tips have to be set when
    // the window is built.
    Viewer_Window w(QString(), prompter);
    // Looks among the window's own children alone; a widget of the same name inside another
    // control would not count.
    auto *control = w.findChild<QWidget *>(name, Qt::FindDirectChildrenOnly);
    QVERIFY(control);
    QCOMPARE(control->accessibleName(), spoken);
    QCOMPARE(control->toolTip(), tip);
}

// The window starts at the seed size, its smallest, with every control
// where the window's table places it, a picture at its picture's size.
void Tst_Viewer_Window::the_seed_size_is_the_smallest()
{
    Shown_Viewer shown(Gbk_Lines(Numbered_Poems(2)));
    QVERIFY(shown.Show());
    Viewer_Window &w = shown.m_Window;
    // Written out as numbers once; the other layout cases take the size from Seed_Size and would
    // follow a changed one without noticing.
    QCOMPARE(Viewer_Window::Seed_Size(), QSize(509, 370));
    QCOMPARE(w.size(), Viewer_Window::Seed_Size());
    QCOMPARE(w.minimumSize(), Viewer_Window::Seed_Size());
    QVERIFY(w.windowFlags() & Qt::WindowMaximizeButtonHint);
    // Asks for less than the minimum, which QWidget raises to the minimum, so the size stays as it
    // was.
    w.resize(300, 200);
    QCOMPARE(w.size(), Viewer_Window::Seed_Size());
    // The list names the controls that are not where the table puts them, so a failure shows which
    // ones they are.
    QCOMPARE(Misplaced_Controls(w, Viewer_Controls()), QStringList());
}

void Tst_Viewer_Window::the_controls_fit_data()
{
    QTest::addColumn<QSize>("size");

    QTest::newRow("at the smallest window") << Viewer_Window::Seed_Size();
    // Grows by 391 by 331 pixels, both odd, so whatever is centred can't split the growth evenly
    // and a rounding error would show.
    QTest::newRow("a growth of odd pixels") << QSize(900, 701);
    QTest::newRow("at a screen's width") << QSize(1280, 1000);
    // Growth in one direction alone, here and in the next row, finds controls that follow the
    // wrong side.
    QTest::newRow("wide and low") << QSize(1280, Viewer_Window::Seed_Size().height());
    QTest::newRow("narrow and high") << QSize(Viewer_Window::Seed_Size().width(), 1000);
}

// On the cover and on the page, every control lies in the window and none
// over another, but the page over the cover, which stays a thin frame
// around it, and the outlines around the buttons they frame.
void Tst_Viewer_Window::the_controls_fit()
{
    QFETCH(QSize, size);

    Shown_Viewer shown(Gbk_Lines(Numbered_Poems(2)));
    QVERIFY(shown.Show());
    Viewer_Window &w = shown.m_Window;
    w.resize(size);
    // The window system may carry out the new size later, and the controls are measured only once
    // it is there.
    QTRY_COMPARE(w.size(), size);
    // Allows an overlap if the outer control is one of the three holders and the inner one lies
    // wholly within it. A page that stuck out of the cover by a pixel would still be reported.
    const auto may_hold = [](const QWidget *outer, const QWidget *inner) {
        static const QSet<QString> holders{"Picture1", "Shape1", "Shape2"};
        return holders.contains(outer->objectName()) && outer->geometry().contains(inner->geometry());
    };
    // The cover has to come first, as the click that opens the page is not undone before the
    // window goes.
    for (const bool on_page : {false, true}) {
        if (on_page)
            Step(w, "cover");
        QList<QWidget *> shown_controls;
        for (QWidget *child : w.findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            if (child->isVisible())
                shown_controls.append(child);
        }
        // On the cover two controls are missing, the page and the position label, both hidden
        // until a poem shows. The count also guards the loops below, which would pass if too few
        // controls were visible.
        QCOMPARE(shown_controls.size(), Viewer_Controls().size() - (on_page ? 0 : 2));
        for (int i = 0; i < shown_controls.size(); ++i) {
            const QWidget *a = shown_controls[i];
            QVERIFY2(w.rect().contains(a->geometry()), qPrintable(a->objectName()));
            // Starts after i, so each pair is looked at once and no control is compared with
            // itself.
            for (int j = i + 1; j < shown_controls.size(); ++j) {
                const QWidget *b = shown_controls[j];
                // Asked both ways, because the order of the children does not tell which of the
                // two is the holder.
                QVERIFY2(!a->geometry().intersects(b->geometry()) || may_hold(a, b) || may_hold(b, a),
                         qPrintable(QStringLiteral("%1 overlaps %2 on the %3")
                                        .arg(a->objectName(), b->objectName(), on_page ? "page" : "cover")));
            }
        }
        // The frame of the cover: 3 pixels on the left and at the bottom, 4 at
        // the top and on the right.
        QCOMPARE(Control<QWidget>(w, "rText1")->geometry(),
                 Control<QWidget>(w, "Picture1")->geometry().adjusted(3, 4, -4, -3));
    }
    // Both outlines go around the heart and the search button together, so each of the four pairs
    // must fit.
    for (const char *framed : {"about_but", "lyzz_but"}) {
        for (const char *outline : {"Shape1", "Shape2"})
            QVERIFY(Control<QWidget>(w, outline)->geometry().contains(Control<QWidget>(w, framed)->geometry()));
    }
}

void Tst_Viewer_Window::the_page_takes_the_growth_data()
{
    QTest::addColumn<QSize>("size");

    QTest::newRow("wider and taller by odd pixels") << QSize(900, 701);
    QTest::newRow("a screen's width") << QSize(1280, 1000);
    QTest::newRow("wider only") << QSize(1280, Viewer_Window::Seed_Size().height());
    QTest::newRow("taller only") << QSize(Viewer_Window::Seed_Size().width(), 1000);
}

// The page and the cover take all the room a larger window gives; the other
// controls keep their sizes and the edges they stand by, the banner stays
// centred above the page and the calligraphy midway down the right edge.
void Tst_Viewer_Window::the_page_takes_the_growth()
{
    QFETCH(QSize, size);

    Shown_Viewer shown(Gbk_Lines(Numbered_Poems(2)));
    QVERIFY(shown.Show());
    Viewer_Window &w = shown.m_Window;
    // Opens the page, so that the growth is measured with the page in use; geometry is kept for
    // hidden controls as well.
    Step(w, "cover");
    // Collects the places by object name, so that those before and after can be compared. Children
    // without a name are left out, as they would all share one key.
    const auto places = [&w] {
        QHash<QString, QRect> at;
        for (const QWidget *child : w.findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            if (!child->objectName().isEmpty())
                at.insert(child->objectName(), child->geometry());
        }
        return at;
    };
    // Must be taken before the resize: all expected places below are worked out from it.
    const QHash<QString, QRect> seed = places();
    w.resize(size);
    QTRY_COMPARE(w.size(), size);
    const QHash<QString, QRect> large = places();
    // For 900 by 701 this is 391 by 331, counted from 509 by 370.
    const QSize growth = size - Viewer_Window::Seed_Size();
    const QPoint far_corner(growth.width(), growth.height());

    // Fixed at the upper left corner, so the whole growth goes into the size and nothing into the
    // place.
    for (const char *growing : {"rText1", "Picture1"}) {
        QCOMPARE(large[growing].topLeft(), seed[growing].topLeft());
        QCOMPARE(large[growing].size(), seed[growing].size() + growth);
    }
    // Comparing whole rectangles also proves that the sizes have not changed.
    for (const char *top_right : {"about_but", "lyzz_but", "Shape1", "Shape2"})
        QCOMPARE(large[top_right], seed[top_right].translated(growth.width(), 0));
    for (const char *bottom_right : {"Up_But", "Down_But", "exitpic1"})
        QCOMPARE(large[bottom_right], seed[bottom_right].translated(far_corner));
    // The label stays at the left and moves down with the lower edge.
    QCOMPARE(large["Browse_Position"], seed["Browse_Position"].translated(0, growth.height()));
    // Centred to the pixel: twice each centre differs by at most one.
    const auto twice_centre = [](const QRect &r) { return QPoint(2 * r.x() + r.width(), 2 * r.y() + r.height()); };
    QCOMPARE(large["btpic1"].size(), seed["btpic1"].size());
    QCOMPARE(large["btpic1"].top(), seed["btpic1"].top());
    QVERIFY(qAbs(twice_centre(large["btpic1"]).x() - twice_centre(large["rText1"]).x()) <= 1);
    QCOMPARE(large["Picture2"].size(), seed["Picture2"].size());
    QCOMPARE(large["Picture2"].x(), seed["Picture2"].x() + growth.width());
    // How much room was added above the picture, and below it how much was added underneath. A
    // growth of 331 can at best be split into 165 and 166. QRect's bottom() is one less than top
    // plus height, but that cancels out, as it is in both terms of the subtraction.
    const int above = large["Picture2"].top() - seed["Picture2"].top();
    const int below = (size.height() - large["Picture2"].bottom())
        - (Viewer_Window::Seed_Size().height() - seed["Picture2"].bottom());
    QVERIFY2(qAbs(above - below) <= 1, qPrintable(QStringLiteral("%1 above, %2 below").arg(above).arg(below)));
}

// The order Tab takes: the cover first, then the heart, the search, the
// arrows, and the page once it shows in the cover's place.
void Tst_Viewer_Window::tab_goes_from_the_cover_through_the_buttons_to_the_page()
{
    Shown_Viewer shown(Gbk_Lines(Numbered_Poems(2)));
    QVERIFY(shown.Show());
    Viewer_Window &w = shown.m_Window;
    // Walks Qt's focus chain once around from the named control and notes where Tab would stop.
    // The chain also holds widgets inside the controls and ones that can't take the focus now; the
    // inner loop passes over them. The limit of 100 ends a walk that does not come back to its
    // start.
    const auto order = [&w](const char *first_name) {
        QWidget *first = Control<QWidget>(w, first_name);
        QStringList names;
        QWidget *at = first;
        do {
            names.append(at->objectName());
            at = at->nextInFocusChain();
            while (at->parentWidget() != &w || !(at->focusPolicy() & Qt::TabFocus) || !at->isVisible()
                   || !at->isEnabled())
                at = at->nextInFocusChain();
        } while (at != first && names.size() < 100);
        return names;
    };
    QCOMPARE(QApplication::focusWidget(), Control<QWidget>(w, "Picture1"));
    // The page is missing here because it is still hidden.
    QCOMPARE(order("Picture1"), (QStringList{"Picture1", "about_but", "lyzz_but", "Up_But", "Down_But"}));
    Step(w, "cover");
    // The walk starts at the heart, as the cover is switched off by now. The chain is a ring, so
    // the page, coming last, stands just before the heart, where the cover was.
    QCOMPARE(order("about_but"), (QStringList{"about_but", "lyzz_but", "Up_But", "Down_But", "rText1"}));
}

void Tst_Viewer_Window::full_screen_shows_the_page_alone_data()
{
    QTest::addColumn<int>("leave");
    QTest::newRow("F11 leaves") << int(Qt::Key_F11);
    QTest::newRow("Escape leaves") << int(Qt::Key_Escape);
}

// F11 shows the page alone on the whole screen, the cover making way for
// it; F11 or Escape brings the window back as it was.
void Tst_Viewer_Window::full_screen_shows_the_page_alone()
{
    QFETCH(int, leave);
    Shown_Viewer shown(Gbk_Lines(Numbered_Poems(2)));
    QVERIFY(shown.Show());
    Viewer_Window &w = shown.m_Window;
    // Remembered at the seed size, to compare with after the return from the full screen.
    const QRect cover = Control<QWidget>(w, "Picture1")->geometry();
    // Pressed while the cover shows, so the key also has to open the page.
    QTest::keyClick(&w, Qt::Key_F11);
    QVERIFY(w.Page_Alone());
    QVERIFY(w.isFullScreen());
    auto *page = Control<QTextEdit>(w, "rText1");
    QVERIFY(page->isVisible());
    // One control of every kind: banner, cover, arrow, search, door and position.
    for (const char *other : {"btpic1", "Picture1", "Down_But", "lyzz_but", "exitpic1", "Browse_Position"})
        QVERIFY2(w.findChild<QWidget *>(QString::fromLatin1(other))->isHidden(), other);
    // More than nine tenths of the width; the multiplication comes first, as integer division
    // would make 9 / 10 zero.
    QVERIFY(page->width() > w.width() * 9 / 10);
    // Escape does nothing else outside the full screen; here it leaves.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(leave));
    QVERIFY(!w.Page_Alone());
    // The window system leaves the full screen in its own time, while Page_Alone changes at once,
    // so only this check is repeated.
    QTRY_VERIFY(!w.isFullScreen());
    // The cover counts as visible although the page lies over it: isVisible does not look at what
    // covers a widget.
    for (const char *other : {"btpic1", "Picture1", "Down_But", "lyzz_but", "exitpic1", "Browse_Position"})
        QVERIFY2(w.findChild<QWidget *>(QString::fromLatin1(other))->isVisible(), other);
    QTRY_COMPARE(w.size(), Viewer_Window::Seed_Size());
    QCOMPARE(Control<QWidget>(w, "Picture1")->geometry(), cover);
    // The page stays open after the return, inside the cover's frame again.
    QCOMPARE(page->geometry(), cover.adjusted(3, 4, -4, -3));
}

// The window's size and place, and the page alone, come back at the next start.
void Tst_Viewer_Window::size_and_full_screen_are_remembered()
{
    Lib_Fixture fixture = Lib_Fixture::From_Lines(Numbered_Poems(2));
    QTemporaryDir config;
    const QString file = config.filePath(QStringLiteral("lyview.conf"));
    Scripted_Prompter prompter;
    {
        Viewer_Settings settings(file);
        Viewer_Window w(fixture.Dir(), prompter, &settings);
        QVERIFY(w.Load_Library());
        w.show();
        w.resize(800, 600);
        // The new size must have arrived before the window is closed, or the old one might be the
        // one stored.
        QTRY_COMPARE(w.size(), QSize(800, 600));
        w.close();
    }
    {
        Viewer_Settings settings(file);
        Viewer_Window w(fixture.Dir(), prompter, &settings);
        QVERIFY(w.Load_Library());
        // Looked at before show, so the window opens at its size at once and does not jump to it.
        QCOMPARE(w.size(), QSize(800, 600));
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QTest::keyClick(&w, Qt::Key_F11);
        QVERIFY(w.Page_Alone());
        // Closed while the page is alone on the screen; the state is not left first, so it is what
        // has to be stored.
        w.close();
    }
    Viewer_Settings settings(file);
    // The stored flag is checked apart from the window, which tells a fault in writing from one in
    // restoring.
    QVERIFY(settings.Full_Screen());
    Viewer_Window w(fixture.Dir(), prompter, &settings);
    QVERIFY(w.Load_Library());
    w.show();
    // Nothing is pressed in this run: showing the window is enough to bring the page back alone,
    // once the window system has answered.
    QTRY_VERIFY(w.Page_Alone());
}

// Gives the program its main and its application object, which the widgets and initTestCase need.
// The moc file included below holds the generated code of the class in this source file.
QTEST_MAIN(Tst_Viewer_Window)
#include "tst_viewer_window.moc"
