/*
 * Works a Manager_Window through its named controls and keys on a library in a temporary
 * directory, and compares the fields, boxes, beeps and the exact bytes of the file. A test
 * typically creates the fixture, the prompter and the window, loads the library, scripts the
 * answers and hands its steps to Run. The window uses the test's own prompter and file operations,
 * which record what it asked and did. Where file operations are watched or made to fail,
 * Set_File_Ops comes before Load_Library. Answers have to be scripted before the steps that raise
 * the questions.
 */
#include "controls.h"
#include "deadline.h"
#include "enter_presses_buttons.h"
#include "expected_texts.h"
#include "failing_file_ops.h"
#include "gbk_text.h"
#include "key_driving.h"
#include "lib_fixture.h"
#include "manager_window.h"
#include "open_problem.h"
#include "picture_label.h"
#include "poem_lookup.h"
#include "scripted_prompter.h"
#include "search_driving.h"
#include "shown_poem.h"
#include "song_font.h"
#include "two_categories.h"

#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <cerrno>

#include <sys/stat.h>

namespace {

using Answers = QList<QMessageBox::StandardButton>;
constexpr auto Yes = QMessageBox::Yes;
constexpr auto No = QMessageBox::No;
constexpr auto Cancel = QMessageBox::Cancel;

// Runs the steps: a button's name; field=text; "Ctrl+S" or "Ctrl+N"
// wherever the focus is; "enter" or "keypad" and a control's name, Return
// or the keypad's Enter pressed on that control.
void Run(Manager_Window &w, const QStringList &steps)
{
    // The order of the tests matters: prefixes first, then the exact button names, and whatever is
    // left counts as field=text, so a misspelt button name ends up as the name of a field. After
    // "Ctrl+" only a final S is told apart, and any other letter presses Ctrl+N. The text is
    // everything after the first "=", so it may hold line breaks or further "=" signs, and
    // "Bt_Text=" empties the title.
    for (const QString &step : steps) {
        if (step.startsWith(u"Ctrl+"))
            Press_Ctrl(&w, step.endsWith(u'S') ? Qt::Key_S : Qt::Key_N);
        else if (step.startsWith(u"enter ") || step.startsWith(u"keypad "))
            Press_Key_On(w.findChild<QWidget *>(step.section(u' ', 1)),
                         step.startsWith(u"enter") ? Qt::Key_Return : Qt::Key_Enter);
        else if (step == u"next")
            Control<QPushButton>(w, "Down_Com")->click();
        else if (step == u"previous")
            Control<QPushButton>(w, "Up_Com")->click();
        else if (step == u"save")
            Control<QPushButton>(w, "Save_Com")->click();
        else if (step == u"new")
            Control<QPushButton>(w, "New_Com")->click();
        else if (step == u"delete")
            Control<QPushButton>(w, "Del_Com")->click();
        else
            Type_Into(Field(w, step.section(u'=', 0, 0)), step.section(u'=', 1));
    }
}

QStringList Entries(const QString &dir)
{
    // System and Hidden make the list include pipes, broken links and dot files, so that nothing
    // left behind goes unnoticed. Sorting by name lets the result be compared with a fixed list.
    return QDir(dir).entryList(QDir::Files | QDir::System | QDir::Hidden, QDir::Name);
}

} // namespace

// Qt Test takes the private slots as the tests. A slot whose name ends in _data is not a test
// itself: it fills the table for the slot of the same name without the ending, which then runs
// once for each row.
class Tst_Manager_Window : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void starts_on_the_first_poem();
    void waits_for_the_index_data();
    void waits_for_the_index();
    void lists_data();
    void lists();
    void scripts_data();
    void scripts();
    void the_status_line_goes_after_a_while();
    void prompts_are_questions();
    void nothing_changed_writes_nothing_data();
    void nothing_changed_writes_nothing();
    void failed_steps_keep_the_library_data();
    void failed_steps_keep_the_library();
    void directory_flush_failure_keeps_the_save();
    void changed_on_disk_data();
    void changed_on_disk();
    void unopenable_after_another_save_data();
    void unopenable_after_another_save();
    void read_only_library();
    void refusals_keep_the_edits_data();
    void refusals_keep_the_edits();
    void long_paste_is_kept_whole_data();
    void long_paste_is_kept_whole();
    void another_manager_at_start_data();
    void another_manager_at_start();
    void library_in_another_letter_case();
    void a_record_without_a_field_saves_none_of_another_data();
    void a_record_without_a_field_saves_none_of_another();
    void empty_library_data();
    void empty_library();
    void new_beyond_the_old_capacity();
    void lone_cr_is_no_change();
    void closing_asks_about_edits_data();
    void closing_asks_about_edits();
    void keys_open_the_dialogs_data();
    void keys_open_the_dialogs();
    void long_fields_show_their_start_data();
    void long_fields_show_their_start();
    void missing_library();
    void controls_data();
    void controls();
};

// As the program's set-up does.
void Tst_Manager_Window::initTestCase()
{
    // Runs once before the first test. The "enter" and "keypad" steps on buttons depend on it.
    Press_Buttons_On_Enter(*qApp);
}

void Tst_Manager_Window::starts_on_the_first_poem()
{
    Lib_Fixture fixture(Base);
    Scripted_Prompter prompter;
    Manager_Window w(fixture.Dir(), prompter);
    // The constructor shows no poem yet, so what is checked below comes from Load_Library.
    QVERIFY(Control<QLineEdit>(w, "Bt_Text")->text().isEmpty());
    QVERIFY(w.Load_Library());
    w.show();

    QCOMPARE(Shown_Poem_Of(w), 0);
    QCOMPARE(Control<QComboBox>(w, "Gl_Com")->currentText(), QStringLiteral("五言绝句"));
    QCOMPARE(Control<QComboBox>(w, "Zz_Com")->currentText(), QStringLiteral("李白"));
    QCOMPARE(Control<QLineEdit>(w, "Bt_Text")->text(), QStringLiteral("静夜思"));
    QCOMPARE(Control<QPlainTextEdit>(w, "Sz_Text")->toPlainText(), QStringLiteral("床前明月光\n疑是地上霜"));
    QCOMPARE(Control<QPlainTextEdit>(w, "Zs_Text")->toPlainText(), QStringLiteral("李白的名作"));
    // The shown record holds the lines as the library does.
    QCOMPARE(w.Editing().m_Shown.m_Body, QStringLiteral("床前明月光\r\n疑是地上霜"));
    QVERIFY(prompter.m_Shown.isEmpty());
}

void Tst_Manager_Window::waits_for_the_index_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("author");
    QTest::addColumn<int>("cur_index");

    QTest::newRow("the first poem shows before the index is there")
        << QStringList{} << QStringLiteral("诗0") << QStringLiteral("作者0") << 0;
    QTest::newRow("the next button before the index is there shows the second poem after")
        << QStringList{"next"} << QStringLiteral("诗1") << QStringLiteral("作者1") << 1;
    QTest::newRow("an author typed before the index is there stays when the lists fill")
        << QStringList{"Zz_Com=杜甫"} << QStringLiteral("诗0") << QStringLiteral("杜甫") << 0;
}

// A library larger than the head of the file the first poem is read from:
// the rest is indexed in the background, and a button waits for it under a
// busy cursor while the events go on.
void Tst_Manager_Window::waits_for_the_index()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, title);
    QFETCH(QString, author);
    QFETCH(int, cur_index);

    // The number has to be large enough that the index is still missing when Start_Library
    // returns; with a small library the checks for that state would fail.
    Lib_Fixture fixture = Lib_Fixture::From_Lines(Numbered_Poems(8000));
    Scripted_Prompter prompter;
    Manager_Window w(fixture.Dir(), prompter);
    // Start_Library returns as soon as the first poem is shown, while Load_Library, used by the
    // other tests, returns with the lists filled.
    QVERIFY(w.Start_Library());
    // The index comes through the event loop, which has not run yet.
    QVERIFY(!w.Index_Is_Ready());
    QCOMPARE(Control<QLineEdit>(w, "Bt_Text")->text(), QStringLiteral("诗0"));
    QCOMPARE(Control<QComboBox>(w, "Gl_Com")->currentText(), QStringLiteral("五言绝句"));
    Run(w, steps);
    // A click on next returns without the index: the move is remembered and made when the index
    // arrives. If the click waited for it, the index would be ready here.
    QVERIFY(!w.Index_Is_Ready());
    // Only a waiting button brings the busy cursor. Typing into the author field needs no index
    // and leaves the arrow.
    QCOMPARE(w.cursor().shape(), steps.contains(u"next") ? Qt::BusyCursor : Qt::ArrowCursor);
    // Runs the event loop until the index has arrived or the deadline has passed.
    QTRY_VERIFY_WITH_TIMEOUT(w.Index_Is_Ready(), Deadline_Ms);
    QCOMPARE(w.cursor().shape(), Qt::ArrowCursor);
    QCOMPARE(Shown_Poem_Of(w), cur_index);
    QCOMPARE(Control<QLineEdit>(w, "Bt_Text")->text(), title);
    QCOMPARE(Control<QComboBox>(w, "Zz_Com")->currentText(), author);
    QCOMPARE(Control<QComboBox>(w, "Gl_Com")->currentText(), QStringLiteral("五言绝句"));
    // Each of the 8000 poems has an author of its own. The typed 杜甫 is not among them and must not
    // be added to the list by typing alone.
    QCOMPARE(Control<QComboBox>(w, "Zz_Com")->count(), 8000);
    QCOMPARE(w.Index().Poem_Count(), 8000);
    QVERIFY(prompter.m_Shown.isEmpty());
}

void Tst_Manager_Window::lists_data()
{
    QTest::addColumn<QByteArray>("library");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("cats");
    QTest::addColumn<QStringList>("authors");

    // Authors in file order 张继, 孟浩然, 李白; by code point 孟, 张, 李.
    const QByteArray mixed = Gbk_Blocks({H5, P3, P1, H7, P0});
    // By pinyin Li comes before Meng and Meng before Zhang. This differs from both the file order
    // and the code point order, so a list sorted in either way fails the row.
    QTest::newRow("categories in library order, authors by pinyin")
        << mixed << QStringList() << QStringList{"五言绝句", "七言绝句"} << QStringList{"李白", "孟浩然", "张继"};
    // The poem shown and saved is the first in the file, the only one by 张继, so his name leaves
    // the list when 王维 replaces it. Wang sorts after Meng, which puts the new name last.
    QTest::newRow("a saved new category comes first, a new author takes its place")
        << mixed << QStringList{"Gl_Com=乐府", "Zz_Com=王维", "save"} << QStringList{"乐府", "五言绝句", "七言绝句"}
        << QStringList{"李白", "孟浩然", "王维"};
}

void Tst_Manager_Window::lists()
{
    QFETCH(QByteArray, library);
    QFETCH(QStringList, steps);
    QFETCH(QStringList, cats);
    QFETCH(QStringList, authors);

    Lib_Fixture fixture(library);
    Scripted_Prompter prompter;
    Manager_Window w(fixture.Dir(), prompter);
    QVERIFY(w.Load_Library());
    Run(w, steps);
    QCOMPARE(Items(Control<QComboBox>(w, "Gl_Com")), cats);
    QCOMPARE(Items(Control<QComboBox>(w, "Zz_Com")), authors);
}

void Tst_Manager_Window::scripts_data()
{
    // Here start is how often next is clicked before the steps, and cur the place of the poem
    // shown after them, counted from 0. The boxes are listed in the order they appear, messages as
    // well as questions, and library is the whole file expected at the end.
    QTest::addColumn<int>("start");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<Answers>("answers");
    QTest::addColumn<int>("cur");
    QTest::addColumn<int>("beeps");
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QByteArray>("library");

    // The records as a save should write them: the title in <>, the author in (), the poem's
    // lines, the note after "/", and a line with "\" that ends the record.
    const QStringList P0_Title{"<新题>", "(李白)", "床前明月光", "疑是地上霜", "/李白的名作", "\\"};
    const QStringList P0_Body{"<静夜思>", "(李白)", "一", "二", "/李白的名作", "\\"};
    const QStringList P1_Note{"<春晓>", "(孟浩然)", "春眠不觉晓", "/新注", "\\"};
    const QStringList P3_Note{"<枫桥夜泊>", "(张继)", "月落乌啼霜满天", "/新注", "\\"};
    // No note is typed for this poem, yet its record gets a note line, a lone "/".
    const QStringList Added{"<新诗>", "(王维)", "一", "二", "/", "\\"};
    const QStringList type_new{"new", "Bt_Text=新诗", "Zz_Com=王维", "Sz_Text=一\n二", "Gl_Com=七言绝句"};

    // Moving.
    QTest::newRow("nothing changed: next moves without asking")
        << 0 << QStringList{"next"} << Answers() << 1 << 0 << QStringList() << "春晓" << Base;
    QTest::newRow("nothing changed: previous on the first poem beeps")
        << 0 << QStringList{"previous"} << Answers() << 0 << 1 << QStringList() << "静夜思" << Base;
    QTest::newRow("nothing changed: next on the last poem beeps")
        << 3 << QStringList{"next"} << Answers() << 3 << 1 << QStringList() << "枫桥夜泊" << Base;
    // A saved poem goes to the front of its category. 静夜思 is there already, so its place stays 0
    // and next leads to 1.
    QTest::newRow("changed, Yes: saved, then the move goes on")
        << 0 << QStringList{"Bt_Text=新题", "next"} << Answers{Yes} << 1 << 0 << QStringList{Save_Asked} << "春晓"
        << Gbk_Blocks({H5, P0_Title, P1, H7, P2, P3});
    QTest::newRow("changed, No: the edits are dropped and the move goes on")
        << 0 << QStringList{"Bt_Text=新题", "next"} << Answers{No} << 1 << 0 << QStringList{Save_Asked} << "春晓"
        << Base;
    QTest::newRow("changed, Cancel: no move, no beep, the edits stay")
        << 0 << QStringList{"Bt_Text=新题", "next"} << Answers{Cancel} << 0 << 0 << QStringList{Save_Asked} << "新题"
        << Base;
    // No poem comes before the first, so after No the move fails with a beep and the edits are not
    // dropped. They still count as unsaved, which is why the second previous asks again; Cancel
    // then ends it without another beep.
    QTest::newRow("changed on the first poem, previous, No: a beep, the edits stay, and it asks again")
        << 0 << QStringList{"Bt_Text=新题", "previous", "previous"} << Answers{No, Cancel} << 0 << 1
        << QStringList{Save_Asked, Save_Asked} << "新题" << Base;
    // The Yes leads to a save that is refused, and a refused save also stops the move. It does not
    // beep, since the message has already told the user.
    QTest::newRow("Yes with a required field empty: its message and no move")
        << 1 << QStringList{"Bt_Text=", "previous"} << Answers{Yes} << 1 << 0
        << QStringList{Save_Asked, "标题不能为空，请输入！"} << "" << Base;
    // The save takes 枫桥夜泊 from place 3 to place 2, before 早发白帝城, which becomes 3. The move starts
    // from the new place, so next goes from 2 to 3. The lone "\" at the end is the end line of the
    // record that was last before.
    QTest::newRow("changed on the last poem, Yes: it moves to the front of its category, and next goes on from there")
        << 3 << QStringList{"Zs_Text=新注", "next"} << Answers{Yes} << 3 << 0 << QStringList{Save_Asked} << "早发白帝城"
        << Gbk_Blocks({H5, P0, P1, H7, P3_Note, P2, {"\\"}});
    // 静夜思 leaves place 0, 春晓 moves up to it, and the saved poem takes place 1 at the front of
    // 七言绝句. Next then leads from 1 to 2.
    QTest::newRow("another category, Yes: the move goes on from the poem's new place")
        << 0 << QStringList{"Gl_Com=七言绝句", "next"} << Answers{Yes} << 2 << 0 << QStringList{Save_Asked}
        << "早发白帝城" << Gbk_Blocks({H5, P1, H7, P0, P2, P3});
    // A category the library lacks is written at the top of the file, so 春晓 goes from place 1 to
    // place 0. Nothing comes before it there, and previous beeps.
    QTest::newRow("a new category, Yes: header and poem go to the top, so previous beeps there")
        << 1 << QStringList{"Gl_Com=乐府", "previous"} << Answers{Yes} << 0 << 1 << QStringList{Save_Asked} << "春晓"
        << Gbk_Blocks({{"[乐府]"}, P1, H5, P0, H7, P2, P3});
    QTest::newRow("poem lines typed with Return are stored as lines")
        << 0 << QStringList{"Sz_Text=一\n二", "next"} << Answers{Yes} << 1 << 0 << QStringList{Save_Asked} << "春晓"
        << Gbk_Blocks({H5, P0_Body, P1, H7, P2, P3});

    // Saving.
    QTest::newRow("save writes without asking, and the fields show the poem at its new place")
        << 1 << QStringList{"Zs_Text=新注", "save"} << Answers() << 0 << 0 << QStringList() << "春晓"
        << Gbk_Blocks({H5, P1_Note, P0, H7, P2, P3});
    QTest::newRow("save refused: the message, the edits stay")
        << 2 << QStringList{"Zz_Com=", "save"} << Answers() << 2 << 0 << QStringList{"作者不能为空，请输入！"}
        << "早发白帝城" << Base;

    // New.
    QTest::newRow("new empties the fields; next with nothing typed beeps")
        << 1 << QStringList{"new", "next"} << Answers() << 4 << 1 << QStringList() << "" << Base;
    // A new poem counts as standing behind the last one. With four poems in the library its place
    // is 4, so previous leads to 3, while next has nowhere to go.
    QTest::newRow("new, then previous with nothing typed shows the last poem")
        << 1 << QStringList{"new", "previous"} << Answers() << 3 << 0 << QStringList() << "枫桥夜泊" << Base;
    // The closing previous shows that the new poem was really begun: it leads from 4 to 3. From
    // 静夜思 at place 0 it would have beeped.
    QTest::newRow("new with unsaved edits asks; No drops them")
        << 0 << QStringList{"Bt_Text=新题", "new", "previous"} << Answers{No} << 3 << 0 << QStringList{Save_Asked}
        << "枫桥夜泊" << Base;
    QTest::newRow("new with unsaved edits asks; Cancel keeps them in the fields")
        << 0 << QStringList{"Bt_Text=新题", "new"} << Answers{Cancel} << 0 << 0 << QStringList{Save_Asked} << "新题"
        << Base;
    QTest::newRow("new with unsaved edits asks; Yes saves them, then the fields are empty")
        << 0 << QStringList{"Bt_Text=新题", "new"} << Answers{Yes} << 4 << 0 << QStringList{Save_Asked} << ""
        << Gbk_Blocks({H5, P0_Title, P1, H7, P2, P3});
    QTest::newRow("new while a typed new poem is not saved asks; Cancel keeps it")
        << 0 << QStringList{"new", "Bt_Text=新诗", "new"} << Answers{Cancel} << 4 << 0 << QStringList{Save_Asked}
        << "新诗" << Base;
    // As on the first poem, No cannot drop the edits when there is no poem to move to, so the
    // typed title stays in the field.
    QTest::newRow("new, typed, next, No: the prompt, then a beep")
        << 0 << QStringList{"new", "Bt_Text=新诗", "next"} << Answers{No} << 4 << 1 << QStringList{Save_Asked} << "新诗"
        << Base;
    // The front of 七言绝句 is place 2, behind the two poems of the first category, and the fields go
    // there with the poem.
    QTest::newRow("new, typed, saved: first of its category, and shown there")
        << 0 << type_new + QStringList{"save"} << Answers() << 2 << 0 << QStringList() << "新诗"
        << Gbk_Blocks({H5, P0, P1, H7, Added, P2, P3});
    // The saved poem takes place 2 and pushes 早发白帝城 from 2 to 3. Next starts from the saved poem,
    // not from place 4, where it was typed.
    QTest::newRow("new, typed, next, Yes: saved, then the poem after its place")
        << 0 << type_new + QStringList{"next"} << Answers{Yes} << 3 << 0 << QStringList{Save_Asked} << "早发白帝城"
        << Gbk_Blocks({H5, P0, P1, H7, Added, P2, P3});
    // Title, author and text are typed, so the category is the one thing the message can name. The
    // refused save keeps the new poem at place 4.
    QTest::newRow("new, typed, Yes with the category missing: stays on the new poem")
        << 0 << QStringList{"new", "Bt_Text=新诗", "Zz_Com=王维", "Sz_Text=一", "previous"} << Answers{Yes} << 4 << 0
        << QStringList{Save_Asked, "格律不能为空，请输入！"} << "新诗" << Base;

    // Delete.
    QTest::newRow("delete, Yes: the poem after it is shown")
        << 1 << QStringList{"delete"} << Answers{Yes} << 1 << 0 << QStringList{Delete_Asked} << "早发白帝城"
        << Gbk_Blocks({H5, P0, H7, P2, P3});
    QTest::newRow("delete, No: nothing happens")
        << 1 << QStringList{"delete"} << Answers{No} << 1 << 0 << QStringList{Delete_Asked} << "春晓" << Base;
    // No poem follows the deleted one, so the place goes back from 3 to 2. The end line of the
    // removed record stays in the file.
    QTest::newRow("delete the last poem: the new last one is shown")
        << 3 << QStringList{"delete"} << Answers{Yes} << 2 << 0 << QStringList{Delete_Asked} << "早发白帝城"
        << Gbk_Blocks({H5, P0, P1, H7, P2, {"\\"}});
    // A single box is expected, the question about deleting. Asking about the edits of a poem that
    // is about to go would add a second one.
    QTest::newRow("delete drops unsaved edits without asking about them")
        << 1 << QStringList{"Bt_Text=新题", "delete"} << Answers{Yes} << 1 << 0 << QStringList{Delete_Asked}
        << "早发白帝城" << Gbk_Blocks({H5, P0, H7, P2, P3});
    // The poem being entered has no record yet, so the Yes only discards what was typed. The file
    // stays as it was, and place 3 holds the last poem.
    QTest::newRow("delete while a new poem is entered: the library stays, the last poem is shown")
        << 0 << QStringList{"new", "Bt_Text=新诗", "delete"} << Answers{Yes} << 3 << 0 << QStringList{Delete_Asked}
        << "枫桥夜泊" << Base;

    // Keys: each takes its button's path.
    QTest::newRow("Ctrl+S in the note saves as the save button does")
        << 1 << QStringList{"Zs_Text=新注", "Ctrl+S"} << Answers() << 0 << 0 << QStringList() << "春晓"
        << Gbk_Blocks({H5, P1_Note, P0, H7, P2, P3});
    QTest::newRow("Ctrl+S in the title field saves")
        << 0 << QStringList{"Bt_Text=新题", "Ctrl+S"} << Answers() << 0 << 0 << QStringList() << "新题"
        << Gbk_Blocks({H5, P0_Title, P1, H7, P2, P3});
    QTest::newRow("Ctrl+S refused: the message, the edits stay")
        << 2 << QStringList{"Zz_Com=", "Ctrl+S"} << Answers() << 2 << 0 << QStringList{"作者不能为空，请输入！"}
        << "早发白帝城" << Base;
    QTest::newRow("Ctrl+N asks about unsaved edits, as the new button does")
        << 0 << QStringList{"Bt_Text=新题", "Ctrl+N"} << Answers{Cancel} << 0 << 0 << QStringList{Save_Asked} << "新题"
        << Base;
    // The closing previous tells the new poem's place from the old one, as for the button: it
    // leads to 3 instead of beeping at 0.
    QTest::newRow("Ctrl+N with unsaved edits, No: the fields are empty")
        << 0 << QStringList{"Bt_Text=新题", "Ctrl+N", "previous"} << Answers{No} << 3 << 0 << QStringList{Save_Asked}
        << "枫桥夜泊" << Base;
    QTest::newRow("Ctrl+N then typed and saved")
        << 0 << QStringList{"Ctrl+N", "Bt_Text=新诗", "Zz_Com=王维", "Sz_Text=一\n二", "Gl_Com=七言绝句", "Ctrl+S"}
        << Answers() << 2 << 0 << QStringList() << "新诗" << Gbk_Blocks({H5, P0, P1, H7, Added, P2, P3});
    QTest::newRow("Return on the focused next button moves")
        << 0 << QStringList{"enter Down_Com"} << Answers() << 1 << 0 << QStringList() << "春晓" << Base;
    QTest::newRow("Return on the focused next button asks about the edits as its click does")
        << 0 << QStringList{"Bt_Text=新题", "enter Down_Com"} << Answers{Cancel} << 0 << 0 << QStringList{Save_Asked}
        << "新题" << Base;
    QTest::newRow("Return on the focused previous button on the first poem beeps")
        << 0 << QStringList{"enter Up_Com"} << Answers() << 0 << 1 << QStringList() << "静夜思" << Base;
    QTest::newRow("Return on the focused 保存 saves")
        << 1 << QStringList{"Zs_Text=新注", "enter Save_Com"} << Answers() << 0 << 0 << QStringList() << "春晓"
        << Gbk_Blocks({H5, P1_Note, P0, H7, P2, P3});
    // The keypad sends Qt::Key_Enter, another key code than Return's Qt::Key_Return, so it needs a
    // row of its own.
    QTest::newRow("the keypad's Enter on 保存 saves")
        << 1 << QStringList{"Zs_Text=新注", "keypad Save_Com"} << Answers() << 0 << 0 << QStringList() << "春晓"
        << Gbk_Blocks({H5, P1_Note, P0, H7, P2, P3});
    QTest::newRow("Return on the focused 新增 empties the fields")
        << 1 << QStringList{"enter New_Com"} << Answers() << 4 << 0 << QStringList() << "" << Base;
    QTest::newRow("Return on the focused 删除 asks, then deletes")
        << 1 << QStringList{"enter Del_Com"} << Answers{Yes} << 1 << 0 << QStringList{Delete_Asked} << "早发白帝城"
        << Gbk_Blocks({H5, P0, H7, P2, P3});
    // A button pressed by accident would give itself away by a box, a beep, another poem or a
    // changed file, and the row expects none of these.
    QTest::newRow("Return in the title field presses nothing")
        << 0 << QStringList{"Bt_Text=新题", "enter Bt_Text"} << Answers() << 0 << 0 << QStringList() << "新题" << Base;
    QTest::newRow("Return in the author field presses nothing")
        << 0 << QStringList{"Zz_Com=王维", "enter Zz_Com"} << Answers() << 0 << 0 << QStringList() << "静夜思" << Base;
    QTest::newRow("Return in the category field presses nothing")
        << 0 << QStringList{"Gl_Com=乐府", "enter Gl_Com"} << Answers() << 0 << 0 << QStringList() << "静夜思" << Base;
}

// Runs one row from a fresh copy of the library to the end state and compares every trace it
// leaves: the place, the beeps, the boxes, the title, the file and the directory.
void Tst_Manager_Window::scripts()
{
    QFETCH(int, start);
    QFETCH(QStringList, steps);
    QFETCH(Answers, answers);
    QFETCH(int, cur);
    QFETCH(int, beeps);
    QFETCH(QStringList, boxes);
    QFETCH(QString, title);
    QFETCH(QByteArray, library);

    Lib_Fixture fixture(Base);
    Scripted_Prompter prompter;
    Manager_Window w(fixture.Dir(), prompter);
    QVERIFY(w.Load_Library());
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    // Nothing has been typed yet, so these moves ask no question. The comparison after the loop
    // makes sure that the steps really begin on the intended poem.
    for (int i = 0; i < start; ++i)
        Control<QPushButton>(w, "Down_Com")->click();
    QCOMPARE(Shown_Poem_Of(w), start);

    prompter.m_Answers = answers;
    Run(w, steps);
    QCOMPARE(Shown_Poem_Of(w), cur);
    QCOMPARE(prompter.m_Beeps, beeps);
    QCOMPARE(Texts(prompter.m_Shown), boxes);
    // An answer left over means that a question the row expects was never asked.
    QVERIFY(prompter.m_Answers.isEmpty());
    QCOMPARE(Control<QLineEdit>(w, "Bt_Text")->text(), title);
    QCOMPARE(fixture.Bytes(), library);
    // A save that left its temporary file behind would show up here, even with the right bytes in
    // the library.
    QCOMPARE(Entries(fixture.Dir()), Lib_Files);
    QVERIFY(!w.Quit_Requested());
    // A save says so in the status line, and only a save; a delete shows
    // the poem after it.
    auto *status = Control<QLabel>(w, "Status_Line");
    // Changed bytes mean that something was written, and the two delete steps are taken out
    // because they change the file without a save. This works as long as no row saves a poem
    // without changing the file: such a row would count as unsaved here.
    const bool saved = library != Base && !steps.contains(u"delete") && !steps.contains(u"enter Del_Com");
    QCOMPARE(status->isVisible(), saved);
    if (saved)
        QVERIFY2(status->text().startsWith(QStringLiteral("已保存：")), qPrintable(status->text()));
}

// The status line names the poem saved and goes by itself; the fields keep
// showing the poem.
void Tst_Manager_Window::the_status_line_goes_after_a_while()
{
    Lib_Fixture fixture(Base);
    Scripted_Prompter prompter;
    Manager_Window w(fixture.Dir(), prompter);
    QVERIFY(w.Load_Library());
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    Control<QPushButton>(w, "Down_Com")->click();
    Run(w, {"Zs_Text=新注", "save"});
    auto *status = Control<QLabel>(w, "Status_Line");
    // Has to be seen visible first, or a line that never appeared would pass the wait below.
    QVERIFY(status->isVisible());
    QCOMPARE(status->text(), QStringLiteral("已保存：春晓（孟浩然）"));
    // Waits up to three times the duration itself, which leaves room for a slow machine, and goes
    // on as soon as the line is hidden.
    QTRY_VERIFY_WITH_TIMEOUT(status->isHidden(), int(Manager_Window::Status_Shown.count()) * 3);
    QCOMPARE(Control<QLineEdit>(w, "Bt_Text")->text(), QStringLiteral("春晓"));
    QVERIFY(prompter.m_Shown.isEmpty());
}

void Tst_Manager_Window::prompts_are_questions()
{
    Lib_Fixture fixture(Base);
    Scripted_Prompter prompter;
    Manager_Window w(fixture.Dir(), prompter);
    QVERIFY(w.Load_Library());
    // Cancel and No change nothing, so both questions can be raised in one run: after Cancel the
    // window is still on the edited poem, and the delete asks about that one.
    prompter.m_Answers = {Cancel, No};
    Run(w, {"Bt_Text=新题", "next", "delete"});
    QCOMPARE(prompter.m_Shown.size(), 2);
    const Prompt &save = prompter.m_Shown[0];
    QCOMPARE(save.m_Title, QString());
    QCOMPARE(save.m_Icon, QMessageBox::Question);
    // Leaving an edited poem has three outcomes, to save, to drop or to stay, and so three
    // buttons. A deletion is either done or not, so its box has no Cancel.
    QCOMPARE(save.m_Buttons, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    QCOMPARE(save.m_Default_Button, QMessageBox::Yes);
    const Prompt &del = prompter.m_Shown[1];
    QCOMPARE(del.m_Title, QString());
    QCOMPARE(del.m_Icon, QMessageBox::Question);
    QCOMPARE(del.m_Buttons, QMessageBox::Yes | QMessageBox::No);
    QCOMPARE(del.m_Default_Button, QMessageBox::Yes);
}

void Tst_Manager_Window::nothing_changed_writes_nothing_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::newRow("save untouched") << QStringList{"save"};
    // The title is back to what the record holds, so neither save nor next may treat the poem as
    // changed. What counts is the difference from the stored record, not that the field was typed
    // into.
    QTest::newRow("changed and changed back") << QStringList{"Bt_Text=新题", "Bt_Text=静夜思", "save", "next"};
    QTest::newRow("new with nothing typed, then save") << QStringList{"new", "save"};
}

void Tst_Manager_Window::nothing_changed_writes_nothing()
{
    QFETCH(QStringList, steps);
    Lib_Fixture fixture(Base);
    Scripted_Prompter prompter;
    Failing_File_Ops ops;
    Manager_Window w(fixture.Dir(), prompter);
    w.Set_File_Ops(ops);
    QVERIFY(w.Load_Library());
    Run(w, steps);
    // A save that wrote the same contents again would pass the comparison of the bytes. The empty
    // list of calls shows that no save was even begun.
    QVERIFY(ops.m_Calls.isEmpty());
    QVERIFY(prompter.m_Shown.isEmpty());
    QCOMPARE(fixture.Bytes(), Base);
}

void Tst_Manager_Window::failed_steps_keep_the_library_data()
{
    QTest::addColumn<QString>("fail");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<Answers>("answers");
    QTest::addColumn<QString>("message");

    const QString unchanged = "库文件没有改动。";
    // The first of each pair names the file operation made to fail, the second is the message
    // expected for it. A failed flush and a failed close share one text, as both leave it open
    // whether the temporary file is complete.
    const QList<std::pair<QString, QString>> failures{
        {"write", "写临时文件LyLib.$$$时出错（磁盘可能已满）。" + unchanged},
        {"flush", "临时文件LyLib.$$$没能完整地写到磁盘上。" + unchanged},
        {"close", "临时文件LyLib.$$$没能完整地写到磁盘上。" + unchanged},
        {"rename", "不能用新写的库文件替换原来的库文件。" + unchanged},
        // <temp> stands for the temporary file's path.
        {"create", "不能创建临时文件<temp>（No space left on device）。" + unchanged + "你的修改还在窗口里。"}};
    // Five failures with three ways to start a write give 15 rows. Each way types the title first,
    // so that the test can check that it is still there.
    for (const auto &[fail, message] : failures) {
        QTest::addRow("%s, save button", qPrintable(fail))
            << fail << QStringList{"Bt_Text=新题", "save"} << Answers() << message;
        QTest::addRow("%s, Yes in the prompt: no move", qPrintable(fail))
            << fail << QStringList{"Bt_Text=新题", "next"} << Answers{Yes} << message;
        QTest::addRow("%s, delete", qPrintable(fail))
            << fail << QStringList{"Bt_Text=新题", "delete"} << Answers{Yes} << message;
    }
}

void Tst_Manager_Window::failed_steps_keep_the_library()
{
    QFETCH(QString, fail);
    QFETCH(QStringList, steps);
    QFETCH(Answers, answers);
    QFETCH(QString, message);

    Lib_Fixture fixture(Base);
    Scripted_Prompter prompter;
    Failing_File_Ops ops(fail);
    Manager_Window w(fixture.Dir(), prompter);
    w.Set_File_Ops(ops);
    QVERIFY(w.Load_Library());
    // The spy counts only signals sent after it was created, so it has to come before the steps.
    QSignalSpy quit(&w, &Manager_Window::Must_Quit);
    // Moves to place 1, so that staying on the poem can be told from a reload that starts again at
    // place 0.
    Control<QPushButton>(w, "Down_Com")->click();
    prompter.m_Answers = answers;
    Run(w, steps);

    // The failed write must leave the old library whole and take its temporary file away, at
    // whichever operation it stopped.
    QCOMPARE(fixture.Bytes(), Base);
    QCOMPARE(Entries(fixture.Dir()), Lib_Files);
    QVERIFY(!prompter.m_Shown.isEmpty());
    // In the rows that answer a question, the question is the first box and the error the last.
    const Prompt &box = prompter.m_Shown.last();
    // The directory exists only once the fixture is made, so the path is filled in here. Messages
    // without <temp> pass through unchanged.
    QCOMPARE(box.m_Text, QString(message).replace("<temp>", QDir(fixture.Dir()).filePath("LyLib.$$$")));
    QCOMPARE(box.m_Title, Error_Box_Title);
    QCOMPARE(box.m_Icon, QMessageBox::Warning);
    QCOMPARE(box.m_Buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    // On the same poem, with the edits still in the fields.
    QCOMPARE(Shown_Poem_Of(w), 1);
    QCOMPARE(Control<QLineEdit>(w, "Bt_Text")->text(), QStringLiteral("新题"));
    QCOMPARE(prompter.m_Beeps, 0);
    // Not even a temporary file that cannot be created ends the program:
    // that would lose the edits.
    QVERIFY(!w.Quit_Requested());
    QCOMPARE(quit.count(), 0);
}

void Tst_Manager_Window::directory_flush_failure_keeps_the_save()
{
    Lib_Fixture fixture(Base);
    Scripted_Prompter prompter;
    // This operation comes after the rename, when the new library is already in place. The window
    // therefore has to treat the poem as saved and only report that the write is not confirmed.
    Failing_File_Ops ops("sync dir");
    Manager_Window w(fixture.Dir(), prompter);
    w.Set_File_Ops(ops);
    QVERIFY(w.Load_Library());
    Run(w, {"Gl_Com=乐府", "save"});
    // The new category and its poem head the file, and the old header keeps the poem that remains
    // under it.
    QCOMPARE(fixture.Bytes(), Gbk_Blocks({{"[乐府]"}, P0, H5, P1, H7, P2, P3}));
    QCOMPARE(Texts(prompter.m_Shown), QStringList{"新的库文件已经替换了原来的，但没能确认它已写到磁盘上。"});
    QCOMPARE(Items(Control<QComboBox>(w, "Gl_Com")).value(0), QStringLiteral("乐府"));
    QVERIFY(!w.Quit_Requested());
}

void Tst_Manager_Window::changed_on_disk_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<Answers>("answers");
    // What the other manager saved meanwhile.
    QTest::addColumn<QByteArray>("other");
    QTest::addColumn<int>("cur_index");
    QTest::addColumn<QString>("title");
    // The library once the user saves again; null when nothing was typed.
    QTest::addColumn<QByteArray>("saved_again");

    const QStringList retitled{"<新题>", "(李白)", "床前明月光", "疑是地上霜", "/李白的名作", "\\"};
    const QStringList by_wang_wei{"<静夜思>", "(王维)", "空山不见人", "/", "\\"};
    // Two poems are left, neither of them the one being edited, so a new poem's place in this
    // library is 2.
    const QByteArray gone = Gbk_Blocks({H7, P3, P2});
    // The edited 静夜思 is still there, but now as the last of four poems, at place 3.
    const QByteArray moved = Gbk_Blocks({H7, P2, P3, H5, P1, P0});
    const QByteArray namesake = Gbk_Blocks({H5, by_wang_wei, P0, P1, H7, P2, P3});
    const QStringList retitle{"Bt_Text=新题", "save"};

    // The first save is refused and only reloads. The library has lost the header 五言绝句, so the
    // second save writes it anew, with the poem, at the top.
    QTest::newRow("save button, the poem gone: the typed text stays as a new poem")
        << retitle << Answers() << gone << 2 << "新题" << Gbk_Blocks({H5, retitled, H7, P3, P2});
    QTest::newRow("Yes in the prompt, the poem gone: no move, the typed text stays as a new poem")
        << QStringList{"Bt_Text=新题", "next"} << Answers{Yes} << gone << 2 << "新题"
        << Gbk_Blocks({H5, retitled, H7, P3, P2});
    // It was the last record: its end line stays behind, as after any removal of the last record.
    QTest::newRow("the poem moved: the typed text stays on it, and the next save replaces it")
        << retitle << Answers() << moved << 3 << "新题" << Gbk_Blocks({H7, P2, P3, H5, retitled, P1, {"\\"}});
    // The title alone would match the poem by 王维 at place 0. With the author it is the one at
    // place 1, and the next save takes that to the front of the category.
    QTest::newRow("a poem of the same title by another author first: the edits go to the poem by the same author")
        << retitle << Answers() << namesake << 1 << "新题" << Gbk_Blocks({H5, retitled, by_wang_wei, P1, H7, P2, P3});
    QTest::newRow("a new poem: the typed text stays as a new poem of the library read anew")
        << QStringList{"new", "Gl_Com=五言绝句", "Zz_Com=王维", "Bt_Text=鹿柴", "Sz_Text=空山不见人", "save"}
        << Answers() << gone << 2 << "鹿柴"
        << Gbk_Blocks({H5, {"<鹿柴>", "(王维)", "空山不见人", "/", "\\"}, H7, P3, P2});
    // Place 0 now holds 枫桥夜泊, which the user did not mean to delete, so the Yes must not remove
    // it. The null array at the end tells the test that nothing is left to save.
    QTest::newRow("delete, nothing typed, the poem gone: the poem now at its place is shown")
        << QStringList{"delete"} << Answers{Yes} << gone << 0 << "枫桥夜泊" << QByteArray();
}

void Tst_Manager_Window::changed_on_disk()
{
    QFETCH(QStringList, steps);
    QFETCH(Answers, answers);
    QFETCH(QByteArray, other);
    QFETCH(int, cur_index);
    QFETCH(QString, title);
    QFETCH(QByteArray, saved_again);

    Lib_Fixture fixture(Base);
    Scripted_Prompter prompter;
    Failing_File_Ops ops;
    Manager_Window w(fixture.Dir(), prompter);
    w.Set_File_Ops(ops);
    QVERIFY(w.Load_Library());
    // Another copy of the manager saves meanwhile, through its own rename.
    {
        Lib_Fixture elsewhere(other);
        // QFile::copy does not overwrite, so the old file has to go first. The path then leads to
        // a different file, as it does after a rename.
        QVERIFY(QFile::remove(fixture.Path()));
        QVERIFY(QFile::copy(elsewhere.Path(), fixture.Path()));
    }
    prompter.m_Answers = answers;
    Run(w, steps);

    // The change is noticed before the save starts writing, so no file operation is recorded and
    // the other manager's library stays as it is.
    QVERIFY(ops.m_Calls.isEmpty());
    QCOMPARE(fixture.Bytes(), other);
    const Prompt &box = prompter.m_Shown.last();
    QCOMPARE(box.m_Title, Error_Box_Title);
    QCOMPARE(box.m_Icon, QMessageBox::Warning);
    QVERIFY(box.m_Text.contains(QStringLiteral("改动过")));
    // Reloaded: the lists come from the file as it is now, the fields keep
    // what the user typed.
    QCOMPARE(Items(Control<QComboBox>(w, "Gl_Com")).contains("七言绝句"), true);
    QCOMPARE(Shown_Poem_Of(w), cur_index);
    QCOMPARE(Control<QLineEdit>(w, "Bt_Text")->text(), title);
    QVERIFY(!w.Quit_Requested());

    // The reload has made the window accept the file as it now is. This save must therefore go
    // through without a box, and without undoing what the other manager wrote.
    prompter.m_Shown.clear();
    Run(w, {"save"});
    if (saved_again.isNull()) {
        // Nothing typed, nothing to save.
        QCOMPARE(fixture.Bytes(), other);
        QCOMPARE(Texts(prompter.m_Shown), QStringList());
        return;
    }
    QCOMPARE(Texts(prompter.m_Shown), QStringList());
    QCOMPARE(fixture.Bytes(), saved_again);
    QCOMPARE(Entries(fixture.Dir()), Lib_Files);
}

// Another manager saved a library that no program opens any more (one
// beyond the size limit, as an older manager could write): the save finds
// the library changed, cannot read it anew, and says so; the window stays
// open with what was typed.
void Tst_Manager_Window::unopenable_after_another_save_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<Answers>("answers");

    QTest::newRow("the save button") << QStringList{"Zs_Text=新注", "save"} << Answers();
    QTest::newRow("Yes in the prompt of next") << QStringList{"Zs_Text=新注", "next"} << Answers{Yes};
    QTest::newRow("Yes in the prompt of 新增") << QStringList{"Zs_Text=新注", "new"} << Answers{Yes};
}

void Tst_Manager_Window::unopenable_after_another_save()
{
    QFETCH(QStringList, steps);
    QFETCH(Answers, answers);

    Lib_Fixture fixture(Base);
    Scripted_Prompter prompter;
    Manager_Window w(fixture.Dir(), prompter);
    QVERIFY(w.Load_Library());
    {
        // ReadWrite keeps the contents, where WriteOnly alone would empty the file on opening.
        QFile other(fixture.Path());
        QVERIFY(other.open(QIODevice::ReadWrite));
        // One byte more than the limit is the smallest size that has to be refused.
        QVERIFY(other.resize(Max_Lib_Bytes + 1));
    }
    prompter.m_Answers = answers;
    Run(w, steps);

    QVERIFY(!w.Quit_Requested());
    QCOMPARE(Control<QPlainTextEdit>(w, "Zs_Text")->toPlainText(), QStringLiteral("新注"));
    const QString said = prompter.m_Shown.last().m_Text;
    // The message has to say both that the edits are kept and which limit the file exceeds, here
    // 64.0 MB.
    QVERIFY2(said.contains(QStringLiteral("你的修改还在窗口里")) && said.contains(QStringLiteral("64.0 MB")),
             qPrintable(said));
    QCOMPARE(QFileInfo(fixture.Path()).size(), Max_Lib_Bytes + 1);
    // The edits are still there to be saved or dropped: closing asks.
    prompter.m_Shown.clear();
    // With Cancel the window refuses to close, so close() returns false. That the question comes
    // at all shows that the edits still count as unsaved after the failed reload.
    prompter.m_Answers = {Cancel};
    QVERIFY(!w.close());
    QCOMPARE(Texts(prompter.m_Shown), QStringList{Save_Asked});
}

void Tst_Manager_Window::read_only_library()
{
    Lib_Fixture fixture(Base);
    // A rename needs write permission on the directory only, so it could replace this file in
    // spite of its mode. The refusal has to come from a look at the library itself, before
    // anything is written.
    QCOMPARE(::chmod(QFile::encodeName(fixture.Path()).constData(), 0444), 0);
    Scripted_Prompter prompter;
    Failing_File_Ops ops;
    Manager_Window w(fixture.Dir(), prompter);
    w.Set_File_Ops(ops);
    QVERIFY(w.Load_Library());
    Run(w, {"Bt_Text=新题", "save"});
    QVERIFY(ops.m_Calls.isEmpty());
    QCOMPARE(fixture.Bytes(), Base);
    QCOMPARE(Texts(prompter.m_Shown), QStringList{"库文件是只读的，不能写入。库文件没有改动。"});
    QCOMPARE(prompter.m_Shown.first().m_Title, Error_Box_Title);
    QCOMPARE(Control<QLineEdit>(w, "Bt_Text")->text(), QStringLiteral("新题"));
}

void Tst_Manager_Window::refusals_keep_the_edits_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    // The character lies beyond U+FFFF and takes two units in a QString. The message has to show
    // it whole and with its full number, not one half of the pair.
    QTest::newRow("a character GBK lacks") << "Sz_Text"
                                           << "床前😀"
                                           << "诗词中的字“😀”（U+1F600）不能存入库文件（GBK编码中没有这个字），请修改！";
    // Lines starting with "(" hold the author in the file, just as "\" ends a record in the next
    // row. Such a line would be taken for something else when the library is read again. The
    // message counts lines from 1, so the line after the first break is the second.
    QTest::newRow("a poem line read back as an author line")
        << "Sz_Text"
        << "床前明月光\n(疑是地上霜"
        << "诗词的第2行以“(”开头，库文件会把这一行读成别的内容，请修改！";
    QTest::newRow("a note line read back as an end line")
        << "Zs_Text"
        << "注\n\\完"
        << "注释的第2行以“\\”开头，库文件会把这一行读成别的内容，请修改！";
    // The places take the field's name, the character and its code point, in this order. The
    // pattern below has the last two written out, because it serves a single character.
    const QString strict = QStringLiteral("%1中的字“%2”（%3）不能存入库文件（别的GBK程序读不了它的编码），请修改！");
    const QString dropped
        = QStringLiteral("%1中的字“\uFEFF”（U+FEFF）不能存入库文件（这个看不见的字存入时会被丢掉），请修改！");
    QTest::newRow("the euro sign, which GBK gives the single byte 0x80")
        << "Sz_Text" << QStringLiteral("价值€五") << strict.arg("诗词", "€", "U+20AC");
    QTest::newRow("a private use character, which GBK puts in a user-defined area")
        << "Zs_Text" << QStringLiteral("注\uE000") << strict.arg("注释", QStringLiteral("\uE000"), "U+E000");
    QTest::newRow("a byte order mark at the start of the poem text, which the encoder would drop")
        << "Sz_Text" << QStringLiteral("\uFEFF床前明月光") << dropped.arg("诗词");
}

void Tst_Manager_Window::another_manager_at_start_data()
{
    QTest::addColumn<int>("answer");
    QTest::newRow("Yes: the second manager goes on") << int(Yes);
    QTest::newRow("No: the second manager ends") << int(No);
}

// A manager that starts while another has the library open asks first.
void Tst_Manager_Window::another_manager_at_start()
{
    QFETCH(int, answer);
    Lib_Fixture fixture(Base);
    Scripted_Prompter first_prompter;
    Manager_Window first(fixture.Dir(), first_prompter);
    // Nobody else has the library open yet, so this one starts without a question and holds the
    // library while the second starts.
    QVERIFY(first.Load_Library());
    QCOMPARE(first_prompter.m_Shown.size(), 0);

    Scripted_Prompter prompter;
    prompter.m_Answers = {QMessageBox::StandardButton(answer)};
    Manager_Window second(fixture.Dir(), prompter);
    // After No the library is not opened and the load counts as failed. Quit_Chosen then tells
    // that the user wanted this, as opposed to an error.
    QCOMPARE(second.Load_Library(), answer == Yes);
    QCOMPARE(prompter.m_Shown.size(), 1);
    QVERIFY(prompter.m_Shown.first().m_Text.contains(QStringLiteral("另一个库文件管理程序也打开了这个库文件")));
    QCOMPARE(prompter.m_Shown.first().m_Buttons, QMessageBox::Yes | QMessageBox::No);
    QCOMPARE(second.Quit_Chosen(), answer == No);
    QCOMPARE(fixture.Bytes(), Base);

    // Once the first has ended, a manager starts without a question.
    first.close();
    // After Yes the second manager is present too, so both have to close before a third can start
    // without a question.
    second.close();
    Scripted_Prompter third_prompter;
    Manager_Window third(fixture.Dir(), third_prompter);
    QVERIFY(third.Load_Library());
    QCOMPARE(third_prompter.m_Shown.size(), 0);
}

void Tst_Manager_Window::long_paste_is_kept_whole_data()
{
    QTest::addColumn<QString>("field");
    const QList<std::pair<const char *, const char *>> fields{
        {"title", "title"}, {"author", "author"}, {"cat", "category"}, {"body", "poem text"}, {"note", "note"}};
    for (const auto &[field, name] : fields)
        QTest::addRow("100,000 characters pasted into the %s", name) << field;
}

// No field cuts what is pasted into it: the whole text is read back and saved.
void Tst_Manager_Window::long_paste_is_kept_whole()
{
    QFETCH(QString, field);
    // A QLineEdit holds at most 32767 characters unless told otherwise, so a text of this length
    // shows whether the limit was raised for the title, the author and the category.
    const QString pasted = QString(100000, QChar(u'月'));

    Lib_Fixture fixture(Base);
    Scripted_Prompter prompter;
    Manager_Window w(fixture.Dir(), prompter);
    QVERIFY(w.Load_Library());
    QApplication::clipboard()->setText(pasted);
    if (field == u"title") {
        auto *box = Control<QLineEdit>(w, "Bt_Text");
        // The paste then replaces the old text. Without the selection it would be added to it, and
        // the length would be more than 100,000.
        box->selectAll();
        box->paste();
    } else if (field == u"author" || field == u"cat") {
        QLineEdit *line = Control<QComboBox>(w, field == u"cat" ? "Gl_Com" : "Zz_Com")->lineEdit();
        line->selectAll();
        line->paste();
    } else {
        auto *box = Control<QPlainTextEdit>(w, field == u"body" ? "Sz_Text" : "Zs_Text");
        box->selectAll();
        box->paste();
    }
    const Poem_Fields read = w.Read_Fields();
    const QString got = field == u"title" ? read.m_Title
        : field == u"author"              ? read.m_Author
        : field == u"cat"                 ? read.m_Cat
        : field == u"body"                ? read.m_Body
                                          : read.m_Note;
    // Only the length is compared here. The contents are checked through the bytes found in the
    // file after the save.
    QCOMPARE(got.size(), pasted.size());
    Run(w, {"save"});
    QCOMPARE(Texts(prompter.m_Shown), QStringList());
    QByteArray encoded;
    // The character takes two bytes in GBK, so 200,000 bytes have to stand in the file in one
    // piece, with no line break put in between.
    QVERIFY(Gbk_Encode(pasted, &encoded));
    QVERIFY(fixture.Bytes().contains(encoded));
}

void Tst_Manager_Window::refusals_keep_the_edits()
{
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, message);

    Lib_Fixture fixture(Base);
    Scripted_Prompter prompter;
    Failing_File_Ops ops;
    Manager_Window w(fixture.Dir(), prompter);
    w.Set_File_Ops(ops);
    QVERIFY(w.Load_Library());
    // The answers are used up box by box: the message of the save takes Ok, and the question
    // raised by next takes Yes. The save started by that Yes is refused again, which gives the
    // third box and stops the move.
    prompter.m_Answers = {QMessageBox::Ok, Yes};
    Run(w, {field + u'=' + text, "save", "next"});
    QVERIFY(ops.m_Calls.isEmpty());
    QCOMPARE(fixture.Bytes(), Base);
    QCOMPARE(Texts(prompter.m_Shown), (QStringList{message, Save_Asked, message}));
    QCOMPARE(prompter.m_Shown.first().m_Title, Error_Box_Title);
    QCOMPARE(prompter.m_Shown.first().m_Icon, QMessageBox::Warning);
    QCOMPARE(Shown_Poem_Of(w), 0);
    QCOMPARE(Control<QPlainTextEdit>(w, qPrintable(field))->toPlainText(), text);
}

// A record without a note or an author line shows none, not the one of the
// poem shown before it, and its save writes none of that poem's.
void Tst_Manager_Window::a_record_without_a_field_saves_none_of_another_data()
{
    QTest::addColumn<QStringList>("second");
    QTest::addColumn<QString>("author");
    QTest::addColumn<QStringList>("saved");

    // The missing note line is read as an empty note. The save writes it as a lone "/", so the
    // record has one line more than before.
    QTest::newRow("no note line: the note stays empty") << QStringList{"<乙>", "(杜甫)", "乙诗句", "\\"} << "杜甫"
                                                        << QStringList{"<乙>", "(杜甫)", "乙诗句改", "/", "\\"};
    // The empty list in the last column marks a save that has to be refused.
    QTest::newRow("no author line: the author stays empty, and the save asks for one")
        << QStringList{"<乙>", "乙诗句", "/乙注", "\\"} << "" << QStringList();
}

void Tst_Manager_Window::a_record_without_a_field_saves_none_of_another()
{
    QFETCH(QStringList, second);
    QFETCH(QString, author);
    QFETCH(QStringList, saved);

    // This poem is shown first and has both an author and a note, so anything left over from it
    // would be seen in the fields of the second one. It also brings the category header for both.
    const QStringList first{"[类]", "<甲>", "(李白)", "甲诗句", "/甲的注释", "\\"};
    Lib_Fixture fixture = Lib_Fixture::From_Lines(first + second);
    const QByteArray before = fixture.Bytes();
    Scripted_Prompter prompter;
    Manager_Window w(fixture.Dir(), prompter);
    QVERIFY(w.Load_Library());
    Run(w, {"next"});
    QCOMPARE(Control<QPlainTextEdit>(w, "Zs_Text")->toPlainText(), second.contains("/乙注") ? "乙注" : "");
    QCOMPARE(Control<QComboBox>(w, "Zz_Com")->currentText(), author);
    Run(w, {"Sz_Text=乙诗句改", "save"});
    if (saved.isEmpty()) {
        QCOMPARE(Texts(prompter.m_Shown), QStringList{"作者不能为空，请输入！"});
        QCOMPARE(fixture.Bytes(), before);
    } else {
        // The saved poem goes first; the end line of the last record stays
        // behind, as after any removal of the last record.
        QCOMPARE(fixture.Bytes(), Gbk_Lines(QStringList{"[类]"} + saved + first.mid(1) + QStringList{"\\"}));
    }
}

void Tst_Manager_Window::library_in_another_letter_case()
{
    // The library is found although its name is in capitals, and it has to keep that spelling when
    // it is replaced.
    Lib_Fixture fixture(Base, QStringLiteral("LY.LIB"));
    Scripted_Prompter prompter;
    Manager_Window w(fixture.Dir(), prompter);
    QVERIFY(w.Load_Library());
    // No answer is scripted for this delete, so it removes nothing. The final comparison confirms
    // it: of the four poems just the first is gone.
    Run(w, {"delete"});
    prompter.m_Answers = {Yes};
    Run(w, {"delete"});
    // The save put the new file under the old name and did not create a second one called Ly.lib.
    // The lock file has one spelling, whatever the case of the library's name.
    QCOMPARE(Entries(fixture.Dir()), (QStringList{"LY.LIB", "Ly.lib.lock"}));
    QCOMPARE(fixture.Bytes(), Gbk_Blocks({H5, P1, H7, P2, P3}));
}

void Tst_Manager_Window::empty_library_data()
{
    QTest::addColumn<QByteArray>("library");
    QTest::addColumn<QString>("cat");
    QTest::addColumn<QByteArray>("saved");

    const QStringList poem{"<新诗>", "(王维)", "一", "/", "\\"};
    // With no header in the file, the category typed is a new one, and its header is written
    // before the poem.
    QTest::newRow("empty file") << QByteArray() << "乐府" << Gbk_Blocks({{"[乐府]"}, poem});
    QTest::newRow("headers only, into the last: after the last line")
        << Gbk_Lines({"[c1]", "[c2]"}) << "c2" << Gbk_Blocks({{"[c1]", "[c2]"}, poem});
    // The poem has to come between the two headers. After [c2] it would be read as a poem of c2.
    QTest::newRow("headers only, into the first")
        << Gbk_Lines({"[c1]", "[c2]"}) << "c1" << Gbk_Blocks({{"[c1]"}, poem, {"[c2]"}});
}

void Tst_Manager_Window::empty_library()
{
    QFETCH(QByteArray, library);
    QFETCH(QString, cat);
    QFETCH(QByteArray, saved);

    Lib_Fixture fixture(library);
    Scripted_Prompter prompter;
    Manager_Window w(fixture.Dir(), prompter);
    QVERIFY(w.Load_Library());
    w.show();
    QCOMPARE(Control<QLineEdit>(w, "Bt_Text")->text(), QString());
    QCOMPARE(Control<QPlainTextEdit>(w, "Sz_Text")->toPlainText(), QString());
    // There is no poem to leave, to reach or to delete, so the five steps end in three beeps, with
    // no question and an untouched file.
    Run(w, {"next", "previous", "delete", "new", "save"});
    QCOMPARE(prompter.m_Beeps, 3);
    QVERIFY(prompter.m_Shown.isEmpty());
    QCOMPARE(fixture.Bytes(), library);

    Run(w, {"Bt_Text=新诗", "Zz_Com=王维", "Sz_Text=一", "Gl_Com=" + cat, "save"});
    QVERIFY(prompter.m_Shown.isEmpty());
    QCOMPARE(fixture.Bytes(), saved);
    QCOMPARE(Shown_Poem_Of(w), 0);
    QCOMPARE(Control<QLineEdit>(w, "Bt_Text")->text(), QStringLiteral("新诗"));
}

// The index once held 501 poems: a 502nd is a poem like any other, saved
// at the top of its category.
void Tst_Manager_Window::new_beyond_the_old_capacity()
{
    // The poems are numbered T0 to T500 and share one category and one author, so the expected
    // file can be built from the old bytes.
    QStringList lines{"[C]"};
    for (int i = 0; i < 501; ++i)
        lines << QStringLiteral("<T%1>").arg(i) << "(A)"
              << "text"
              << "/"
              << "\\";
    Lib_Fixture fixture = Lib_Fixture::From_Lines(lines);
    const QByteArray before = fixture.Bytes();
    Scripted_Prompter prompter;
    Manager_Window w(fixture.Dir(), prompter);
    QVERIFY(w.Load_Library());
    Run(w, {"new", "Bt_Text=新", "Zz_Com=B", "Sz_Text=text", "Gl_Com=C", "save"});
    QVERIFY(prompter.m_Shown.isEmpty());
    // The header line "[C]" takes 5 bytes, three characters with CR and LF. Everything after it
    // has to follow the new poem unchanged.
    QCOMPARE(fixture.Bytes(), Gbk_Lines({"[C]", "<新>", "(B)", "text", "/", "\\"}) + before.mid(5));
    QCOMPARE(w.Index().Poem_Count(), 502);
}

void Tst_Manager_Window::lone_cr_is_no_change()
{
    // A CR inside a line shows as a line break; untouched, it is no change.
    const QByteArray library = QByteArray("[A]\r\n<T>\r\n(W)\r\na\rb\r\n/\r\n\\\r\n") + Gbk_Lines(P1);
    Lib_Fixture fixture(library);
    Scripted_Prompter prompter;
    Manager_Window w(fixture.Dir(), prompter);
    QVERIFY(w.Load_Library());
    // The field gives the break back as another character than the record holds. Leaving the poem
    // without a question and saving without a write show that the comparison takes the two as
    // equal.
    Run(w, {"next", "previous", "save"});
    QVERIFY(prompter.m_Shown.isEmpty());
    QCOMPARE(Shown_Poem_Of(w), 0);
    QCOMPARE(fixture.Bytes(), library);
}

// Every way of closing takes one path: edits not saved are asked about as
// when moving on. Yes saves them and closes, No closes without them, and
// Cancel keeps the window open with the edits in the fields.
void Tst_Manager_Window::closing_asks_about_edits_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("field");
    QTest::addColumn<Answers>("answers");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<bool>("saved");

    // An empty field name means that nothing is typed first, so no question may come and the
    // window closes at once.
    QTest::newRow("exit picture, no edits") << "picture"
                                            << "" << Answers{} << true << false;
    QTest::newRow("Ctrl+Q, no edits") << "Ctrl+Q"
                                      << "" << Answers{} << true << false;
    QTest::newRow("exit picture, Yes saves and closes") << "picture"
                                                        << "Bt_Text" << Answers{Yes} << true << true;
    QTest::newRow("title bar, No closes without the edits") << "close"
                                                            << "Bt_Text" << Answers{No} << true << false;
    QTest::newRow("Ctrl+Q in the title field, Cancel stays") << "Ctrl+Q"
                                                             << "Bt_Text" << Answers{Cancel} << false << false;
    QTest::newRow("Ctrl+Q in the poem text, Yes saves and closes") << "Ctrl+Q"
                                                                   << "Sz_Text" << Answers{Yes} << true << true;
}

void Tst_Manager_Window::closing_asks_about_edits()
{
    QFETCH(QString, way);
    QFETCH(QString, field);
    QFETCH(Answers, answers);
    QFETCH(bool, closed);
    QFETCH(bool, saved);

    Lib_Fixture fixture(Base);
    Scripted_Prompter prompter;
    Manager_Window w(fixture.Dir(), prompter);
    QVERIFY(w.Load_Library());
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    if (!field.isEmpty())
        Run(w, {field + QStringLiteral("=新题")});
    prompter.m_Answers = answers;
    if (way == u"picture")
        QTest::mouseClick(Control<Picture_Label>(w, "Picture1"), Qt::LeftButton);
    else if (way == u"Ctrl+Q")
        Press_Ctrl(&w, Qt::Key_Q);
    else
        w.close();
    QCOMPARE(Texts(prompter.m_Shown), field.isEmpty() ? QStringList() : QStringList{Save_Asked});
    QCOMPARE(w.isVisible(), !closed);
    // A closed window lets go of the library file, and a refused close keeps it open. The window
    // object itself lives until the end of the test, so its index can still be read.
    QCOMPARE(w.Index().m_Lib_File.Is_Open(), !closed);
    QCOMPARE(fixture.Bytes() != Base, saved);
    if (!closed) {
        // After Cancel the fields still differ from the stored record, so the next attempt to
        // leave the poem asks again.
        QVERIFY(!Same_Fields(w.Read_Fields(), w.Editing().m_Shown));
    }
}

void Tst_Manager_Window::keys_open_the_dialogs_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("title");
    QTest::newRow("Ctrl+F in a field opens the search") << "Ctrl+F" << QStringLiteral("唐诗查询");
    QTest::newRow("Ctrl+O in a field opens the shelf, which asks nothing until a library is chosen")
        << "Ctrl+O" << QStringLiteral("书架");
    QTest::newRow("Return on the focused 查找 opens the search") << "enter Command1" << QStringLiteral("唐诗查询");
    QTest::newRow("Return on the focused heart button opens the About box")
        << "enter Command5" << QStringLiteral("关于Lyrevale");
}

// The search asks about the edits not saved first, as a click on 查找
// does; answered 否, closing it shows the stored poem again.
void Tst_Manager_Window::keys_open_the_dialogs()
{
    QFETCH(QString, way);
    QFETCH(QString, title);
    Lib_Fixture fixture(Base);
    Scripted_Prompter prompter;
    Manager_Window w(fixture.Dir(), prompter);
    QVERIFY(w.Load_Library());
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    Run(w, {"Zs_Text=新注"});
    // Used only where the search opens. The shelf and the About box ask nothing, and the answer
    // stays in the list.
    prompter.m_Answers = {No};
    const QString opened = Modal_Opened_By([&] {
        if (way == u"Ctrl+F")
            Press_Ctrl(&w, Qt::Key_F);
        else if (way == u"Ctrl+O")
            Press_Ctrl(&w, Qt::Key_O);
        else
            Run(w, {way});
    });
    QCOMPARE(opened, title);
    const bool searched = title == u"唐诗查询";
    // 否 has dropped the typed note before the search opened, so the field shows the library's text
    // again. In the other rows the typed note is still there.
    QCOMPARE(Control<QPlainTextEdit>(w, "Zs_Text")->toPlainText(), searched ? "李白的名作" : "新注");
    QCOMPARE(Texts(prompter.m_Shown), searched ? QStringList{Save_Asked} : QStringList());
    QCOMPARE(fixture.Bytes(), Base);
}

// A title, author or category too long for its field shows its start
// whenever a poem is shown, and the whole text as the field's tooltip.
void Tst_Manager_Window::long_fields_show_their_start_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<bool>("long_tips");

    QTest::newRow("the first poem shown") << QStringList() << true;
    QTest::newRow("moved to by next and back") << QStringList{"next", "previous"} << true;
    // Next leads to 春晓, whose three texts all fit. It comes after the long poem, so tooltips left
    // over from that one would be noticed.
    QTest::newRow("a short poem has no tooltips") << QStringList{"next"} << false;
    QTest::newRow("saved and shown again") << QStringList{"Zs_Text=新注", "save"} << true;
}

void Tst_Manager_Window::long_fields_show_their_start()
{
    QFETCH(QStringList, steps);
    QFETCH(bool, long_tips);

    const QString title = QStringLiteral("清平调·云想衣裳花想容（红艳露凝香）");
    const QString author = QStringLiteral("李白李白李白李白李白李白李白");
    const QString cat = QStringLiteral("七言绝句七言绝句七言绝句");
    // The long poem is the first in the file and so the one on show before any step. The short one
    // follows in a category of its own.
    const QByteArray library
        = Gbk_Blocks({{"[" + cat + "]", "<" + title + ">", "(" + author + ")", "云想衣裳花想容", "/", "\\"}, H5, P1});
    Lib_Fixture fixture(library);
    Scripted_Prompter prompter;
    Manager_Window w(fixture.Dir(), prompter);
    QVERIFY(w.Load_Library());
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    Run(w, steps);

    const QList<QLineEdit *> fields{Control<QLineEdit>(w, "Bt_Text"), Control<QComboBox>(w, "Zz_Com")->lineEdit(),
                                    Control<QComboBox>(w, "Gl_Com")->lineEdit()};
    const QStringList texts{title, author, cat};
    for (int i = 0; i < fields.size(); ++i) {
        // The three texts belong to the long poem, so they are not compared when the short one is
        // shown.
        if (long_tips)
            QCOMPARE(fields[i]->text(), texts[i]);
        // A line edit scrolls to keep its cursor in view, and after its text is set the cursor
        // stands at the end. Only at position 0 is the start of a long text seen.
        QCOMPARE(fields[i]->cursorPosition(), 0);
        Hover(fields[i]);
        QCOMPARE(fields[i]->toolTip(), long_tips ? texts[i] : QString());
    }
    // The tooltip follows the typing and the field's size.
    Type_Into(Field(w, "Bt_Text"), "春");
    // A single character fits into the field, so the tooltip goes although no other poem was
    // shown.
    QCOMPARE(fields[0]->toolTip(), QString());
    Type_Into(Field(w, "Bt_Text"), title);
    QCOMPARE(fields[0]->toolTip(), title);
    // The whole title fits into 1000 pixels, so the tooltip has to go on a change of size alone,
    // with the text left as it is.
    fields[0]->resize(1000, fields[0]->height());
    QCOMPARE(fields[0]->toolTip(), QString());
}

void Tst_Manager_Window::missing_library()
{
    QTemporaryDir empty;
    Scripted_Prompter prompter;
    Manager_Window w(empty.path(), prompter);
    // Without a library there is nothing to edit, so the failed load asks for the program to end.
    // No edits can be lost by that, unlike after a failed save.
    QVERIFY(!w.Load_Library());
    QVERIFY(w.Quit_Requested());
    QCOMPARE(prompter.m_Shown.size(), 1);
    const Prompt &box = prompter.m_Shown.first();
    // The box names the file by its usual spelling. The reason is taken from the system, because
    // its wording depends on the platform and the language.
    QCOMPARE(box.m_Text, Open_Failure_Box(QDir(empty.path()).filePath("Ly.lib"), qt_error_string(ENOENT)));
    QCOMPARE(box.m_Title, Error_Box_Title);
    QCOMPARE(box.m_Icon, QMessageBox::NoIcon);
}

void Tst_Manager_Window::controls_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("accessible");
    QTest::addColumn<QString>("tip");

    // Where each control is and how large, the layout's tests check.
    QTest::newRow("Picture2") << "Picture2"
                              << ""
                              << "Lyrevale"
                              << "";
    // This button shows a picture and no text, so the accessible name is all a screen reader gets,
    // and the tooltip explains the picture to everyone else.
    QTest::newRow("Command5") << "Command5"
                              << ""
                              << "关于"
                              << "关于";
    QTest::newRow("Label3") << "Label3"
                            << "诗句："
                            << "诗句："
                            << "";
    // The field has no words of its own and takes those of its label as the accessible name.
    QTest::newRow("Sz_Text") << "Sz_Text"
                             << ""
                             << "诗句："
                             << "";
    QTest::newRow("Label4") << "Label4"
                            << "注释："
                            << "注释："
                            << "";
    QTest::newRow("Zs_Text") << "Zs_Text"
                             << ""
                             << "注释："
                             << "";
    QTest::newRow("Label1") << "Label1"
                            << "格律："
                            << "格律："
                            << "";
    QTest::newRow("Gl_Com") << "Gl_Com"
                            << ""
                            << "格律："
                            << "";
    QTest::newRow("Label2") << "Label2"
                            << "作者："
                            << "作者："
                            << "";
    QTest::newRow("Zz_Com") << "Zz_Com"
                            << ""
                            << "作者："
                            << "";
    QTest::newRow("Label5") << "Label5"
                            << "标题："
                            << "标题："
                            << "";
    QTest::newRow("Bt_Text") << "Bt_Text"
                             << ""
                             << "标题："
                             << "";
    QTest::newRow("Up_Com") << "Up_Com"
                            << ""
                            << "上一首诗"
                            << "上一首诗";
    QTest::newRow("Down_Com") << "Down_Com"
                              << ""
                              << "下一首诗"
                              << "下一首诗";
    // The caption already says what the button does, so it needs no tooltip and also serves as the
    // accessible name.
    QTest::newRow("Save_Com") << "Save_Com"
                              << "保存"
                              << "保存"
                              << "";
    QTest::newRow("Command1") << "Command1"
                              << "查找"
                              << "查找"
                              << "";
    QTest::newRow("New_Com") << "New_Com"
                             << "新增"
                             << "新增"
                             << "";
    QTest::newRow("Del_Com") << "Del_Com"
                             << "删除"
                             << "删除"
                             << "";
    // A picture that is clicked to leave needs its name and tooltip for the same reason as the
    // buttons with pictures.
    QTest::newRow("Picture1") << "Picture1"
                              << ""
                              << "退出"
                              << "退出";
}

void Tst_Manager_Window::controls()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(QString, accessible);
    QFETCH(QString, tip);

    Lib_Fixture fixture(Base);
    Scripted_Prompter prompter;
    Manager_Window w(fixture.Dir(), prompter);
    QVERIFY(w.Load_Library());
    w.show();
    QCOMPARE(w.windowTitle(), QStringLiteral("Lyrevale库文件管理"));
    // The flag is picked out with & because other flags are set beside it.
    QVERIFY(w.windowFlags() & Qt::WindowMaximizeButtonHint);
    QVERIFY(w.windowFlags() & Qt::WindowMinimizeButtonHint);

    QWidget *control = w.findChild<QWidget *>(name);
    QVERIFY(control);
    QCOMPARE(control->accessibleName(), accessible);
    QCOMPARE(control->toolTip(), tip);
    // The text column is compared for labels and buttons only. The "" given for an input field is
    // not checked, as the fields hold the first poem by now.
    if (auto *label = qobject_cast<QLabel *>(control))
        QCOMPARE(label->text(), text);
    if (auto *button = qobject_cast<QPushButton *>(control)) {
        QCOMPARE(button->text(), text);
        // A button has either a caption or a picture: 保存 must have no icon, and Up_Com, whose text
        // is empty, must have one.
        QCOMPARE(button->icon().isNull(), !text.isEmpty());
    }
    // Only the font families are compared, so a field may use another size than the 12 given here.
    if (qobject_cast<QPlainTextEdit *>(control) || qobject_cast<QComboBox *>(control)
        || qobject_cast<QLineEdit *>(control))
        QCOMPARE(control->font().families(), Song_Font(12).families());
}

// Provides the main function with its QApplication. The .moc file has to be included after the
// class, because the class with Q_OBJECT is declared in a source file and not in a header.
QTEST_MAIN(Tst_Manager_Window)
#include "tst_manager_window.moc"
