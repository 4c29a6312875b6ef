/*
 * Runs one set of checks against two search dialogs through the base type they share, with table
 * rows named after the dialog they test. A test makes a library and criteria of its own, opens a
 * dialog on them, and waits for the first answer inside Open_Dialog. Most tests then play a script
 * of text steps, which Step splits and carries out on the shown dialog. Afterwards they look
 * controls up by object name and compare lists, buttons, tooltips or places, the dialog's own
 * criteria, and the choice put into words by Chosen. Criteria go from one dialog to the next only
 * when a test assigns them back to the program.
 */
#include "controls.h"
#include "enter_presses_buttons.h"
#include "find_state.h"
#include "key_driving.h"
#include "manager_search_controls.h"
#include "manager_search_dialog.h"
#include "search_driving.h"
#include "seed_places.h"
#include "verify.h"
#include "viewer_search_controls.h"
#include "viewer_search_dialog.h"

#include <QComboBox>
#include <QCompleter>
#include <QHash>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTest>

#include <memory>

// The half of the search dialogs that both programs share, the criteria
// and how they are restored, run against the viewer's and the manager's
// dialog alike.

enum class Dialog_Kind { Viewer, Manager };
// A table column and QFETCH find the enum by its metatype. The macro specialises a Qt template, so
// it has to stand at global scope and not in the unnamed namespace below.
Q_DECLARE_METATYPE(Dialog_Kind)

namespace {

// The dialog once it answers the criteria it restored: in either script
// after the library's fold is made. One that never answers fails the
// comparisons after.
std::unique_ptr<Search_Criteria> Open_Dialog(Dialog_Kind kind, Ly_Library &library, const Find_State &find)
{
    // Held by the shared base, so that a test reaches the criteria of either dialog in the same
    // way and needs the kind only where the two differ.
    std::unique_ptr<Search_Criteria> dialog;
    if (kind == Dialog_Kind::Viewer)
        dialog = std::make_unique<Viewer_Search_Dialog>(library, find);
    else
        dialog = std::make_unique<Manager_Search_Dialog>(library, find);
    // Comes before the return, so callers may read the list, the buttons and the hit count at once
    // without waiting themselves.
    Answered(*dialog);
    return dialog;
}

// A program around the dialog: the library and the criteria it keeps,
// which it gives the dialog and takes back when the dialog closes.
struct Program : Scanned_Library
{
    // A test builds its own Program for the row it runs, so criteria changed under one row cannot
    // reach the next.
    Program() : Scanned_Library(Nine_Poems) {}

    // Nothing flows back to m_Find from here. A test that wants the closing criteria kept assigns
    // d->Criteria() to it before the dialog is destroyed, as reopening_restores does.
    std::unique_ptr<Search_Criteria> Open(Dialog_Kind kind) { return Open_Dialog(kind, m_Library, m_Find); }

    // Starts as a program with nothing stored: position 0 in both lists, empty title and line, and
    // a hit count of 0.
    Find_State m_Find;
};

// What the dialog chose, as a sentence: the viewer's "poems 0 2" to browse
// or "library at 2", the whole library at that poem; the manager's
// "poem 2"; or "nothing".
QString Chosen(const QDialog &d)
{
    // The cast gives null for a dialog that is not the viewer's, and that alone decides which of
    // the two ways of choosing is read below.
    if (const auto *viewer = qobject_cast<const Viewer_Search_Dialog *>(&d)) {
        const auto &choice = viewer->Chosen();
        if (!choice)
            return QStringLiteral("nothing");
        // A choice with no list of poems stands for the whole library opened at one poem, so "转到"
        // with poem 2 selected reads "library at 2".
        if (choice->m_List.isEmpty())
            return QStringLiteral("library at %1").arg(choice->m_Poem);
        // Poems are written in the order the choice holds them, so a comparison checks the order
        // too. A list of 0 and 2 gives "poems 0 2". The choice's m_Poem is left out of this
        // sentence.
        QStringList poems;
        for (int poem : choice->m_List)
            poems.append(QString::number(poem));
        return QStringLiteral("poems ") + poems.join(u' ');
    }
    // The static cast holds only because a dialog that is not the viewer's must be the manager's
    // here. A third kind of dialog would need a branch of its own before this line.
    const std::optional<int> poem = static_cast<const Manager_Search_Dialog &>(d).Chosen_Poem();
    return poem ? QStringLiteral("poem %1").arg(*poem) : QStringLiteral("nothing");
}

// Each dialog's table.
const QList<Control_Row> &Controls(Dialog_Kind kind)
{
    return kind == Dialog_Kind::Viewer ? Viewer_Search_Controls() : Manager_Search_Controls();
}

// The size a dialog opens at and cannot be made smaller than; the_seed_size_is_the_smallest checks
// both.
QSize Seed_Size(Dialog_Kind kind)
{
    return kind == Dialog_Kind::Viewer ? Viewer_Search_Seed_Size() : Manager_Search_Seed_Size();
}

// Carries out one line of a script. The verb ends at the first space and the rest is its argument,
// so "author 王维" gives "author" and "王维", while "author " and "close" give an empty argument.
// Later spaces stay in the argument. Tests hand this function to Show_And_Run.
void Step(QDialog &d, const QString &step)
{
    // QFAIL records the failure and returns from this function alone, not from the test that
    // started the script.
    if (!Search_Step(d, step.section(u' ', 0, 0), step.section(u' ', 1)))
        QFAIL(qPrintable(QStringLiteral("unknown step ") + step));
}

// After the list is filled anew nothing in it is selected: the viewer's
// "选择" and "转到" and the manager's "确定" wait for a click, and the
// viewer's "选择全部" needs only hits.
void Check_Buttons_After_Filling(Dialog_Kind kind, const QDialog &d, bool any_hits)
{
    // The checks here return from this helper when they fail, not from the test, so callers wrap
    // the call in VERIFY_IN.
    if (kind == Dialog_Kind::Viewer) {
        QVERIFY(!Control<QPushButton>(d, "Command1")->isEnabled());
        QVERIFY(!Control<QPushButton>(d, "Command4")->isEnabled());
        QCOMPARE(Control<QPushButton>(d, "Command3")->isEnabled(), any_hits);
    } else {
        // The manager's button depends on a selection and not on the number of hits, so any_hits
        // plays no part in this branch.
        QVERIFY(!Control<QPushButton>(d, "Ok_Com")->isEnabled());
    }
}

// One row of a table for each dialog, named after it.
template <class Row>
void Add_For_Both(const char *name, Row row)
{
    // The first pair spells out its type so that the bare braces of the second can take it. The
    // kind is streamed before the caller's lambda gets the row, so a table filled this way must
    // declare "kind" as its first column, and the lambda adds the remaining values in column
    // order. The name "author" becomes "viewer: author" and "manager: author".
    for (const auto &[kind, label] : {std::pair{Dialog_Kind::Viewer, "viewer"}, {Dialog_Kind::Manager, "manager"}})
        row(QTest::newRow(qPrintable(QStringLiteral("%1: %2").arg(label, name))) << kind);
}

// A traditional library of six forms out of their order, one poet under
// both scripts, 韓愈 only in traditional, and a stand-in in a title.
const QStringList Forms_And_Poets{"[乐府]",
                                  "<從軍行>",
                                  "(王昌齡)",
                                  "青海長雲暗雪山，",
                                  "/",
                                  "\\",
                                  "[五言古诗]",
                                  "<送別>",
                                  "(王维)",
                                  "下馬飲君酒，",
                                  "/",
                                  "\\",
                                  "[七言律诗]",
                                  "<積雨輞川莊作>",
                                  "(王維)",
                                  "積雨空林煙火遲，",
                                  "/",
                                  "\\",
                                  "[五言绝句]",
                                  "<鹿柴>",
                                  "(王維)",
                                  "空山不見人，",
                                  "/",
                                  "\\",
                                  "[杂言]",
                                  "<〓湖山寺>",
                                  "(韓愈)",
                                  "空山新雨後，",
                                  "/〓：原字 U+3D29",
                                  "\\",
                                  "[其他]",
                                  "<山石>",
                                  "(韓愈)",
                                  "山石犖确行徑微，",
                                  "/",
                                  "\\"};

// The controls that overlap, as "a b", or lie outside the dialog, as
// "a outside"; a caption may reach into the field it names.
QStringList Overlaps(const QDialog &d)
{
    QStringList pairs;
    // Geometry is relative to the parent, so only siblings can be compared with each other.
    // Searching deeper would also bring in the inner parts of lists and combo boxes, which lie
    // over their owners by design.
    const QList<QWidget *> controls = d.findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
    // True when the first widget is a label whose buddy is the second. It looks one way only, so
    // the loop below asks it in both directions.
    const auto names = [](const QWidget *caption, const QWidget *field) {
        const auto *label = qobject_cast<const QLabel *>(caption);
        return label && label->buddy() == field;
    };
    // An empty result means that all is well placed, which is what the tests compare with.
    for (const QWidget *a : controls) {
        if (!d.rect().contains(a->geometry()))
            pairs.append(a->objectName() + QStringLiteral(" outside"));
        for (const QWidget *b : controls) {
            // Comparing the addresses takes a pair once and never sets a control against itself.
            // Which of the two names comes first in an entry therefore depends on where the
            // widgets lie in memory.
            if (a < b && a->geometry().intersects(b->geometry()) && !names(a, b) && !names(b, a))
                pairs.append(a->objectName() + u' ' + b->objectName());
        }
    }
    // Orders the entries so that a failure message lists them by name and not by the order of the
    // search.
    pairs.sort();
    return pairs;
}

} // namespace

// QTest runs a slot ending in _data first, to build the table, and then the slot of the same name
// without the ending once for each row. The two names must therefore be changed together.
class Tst_Search_Criteria : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void the_seed_size_is_the_smallest_data();
    void the_seed_size_is_the_smallest();
    void faces_and_names_data();
    void faces_and_names();
    void first_opening_data();
    void first_opening();
    void results_name_each_author_data();
    void results_name_each_author();
    void criteria_data();
    void criteria();
    void reopening_restores_data();
    void reopening_restores();
    void restored_positions_data();
    void restored_positions();
    void the_category_list_takes_typing_data();
    void the_category_list_takes_typing();
    void keys_close_nothing_data();
    void keys_close_nothing();
    void escape_cancels_data();
    void escape_cancels();
    void enter_presses_the_focused_button_data();
    void enter_presses_the_focused_button();
    void long_criteria_show_their_start_data();
    void long_criteria_show_their_start();
    void sizes_data();
    void sizes();
    void count_of_hits_data();
    void count_of_hits();
    void poets_and_forms_data();
    void poets_and_forms();
};

// As the programs' set-up does.
void Tst_Search_Criteria::initTestCase()
{
    // Installed on the application, so it is in force for dialogs opened later. QTest calls
    // initTestCase once before the first test, and enter_presses_the_focused_button depends on it.
    Press_Buttons_On_Enter(*qApp);
}

// At the seed size, the smallest, every control stands where the dialog's
// table places it, and nothing overlaps but a caption reaching into the
// field it names.
void Tst_Search_Criteria::the_seed_size_is_the_smallest_data()
{
    // The kind is the only column, which Add_For_Both fills by itself, so the lambda has nothing
    // to add.
    QTest::addColumn<Dialog_Kind>("kind");
    Add_For_Both("every control at its seed place", [](QTestData &) {});
}

void Tst_Search_Criteria::the_seed_size_is_the_smallest()
{
    QFETCH(Dialog_Kind, kind);

    // Declared before the dialog and so destroyed after it. The dialog is given the library by
    // reference and must not outlive it; the other tests keep the same order.
    Program p;
    const auto d = p.Open(kind);
    d->show();
    QVERIFY(QTest::qWaitForWindowExposed(d.get()));
    QCOMPARE(d->size(), Seed_Size(kind));
    QCOMPARE(d->minimumSize(), Seed_Size(kind));
    // Asks for 50 pixels less each way. Qt holds a resize to the widget's minimum size, so the
    // dialog must still measure the seed size on the next line.
    d->resize(Seed_Size(kind) - QSize(50, 50));
    QCOMPARE(d->size(), Seed_Size(kind));
    const QList<Control_Row> &rows = Controls(kind);
    // The counts have to agree because a control with no row in the table would otherwise go
    // unnoticed by a check that walks the rows.
    QCOMPARE(d->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly).size(), rows.size());
    QCOMPARE(Misplaced_Controls(*d, rows), QStringList());
    QCOMPARE(Overlaps(*d), QStringList());
}

// Each control's text, face and accessible name; the criteria stand in both
// dialogs, each dialog's captions and buttons in its own face.
void Tst_Search_Criteria::faces_and_names_data()
{
    QTest::addColumn<Dialog_Kind>("kind");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    // In the viewer only the two text boxes are false. In the manager it is the author and
    // category captions and both buttons, while its text boxes are true. This difference is why
    // the rows are written out for each dialog and not made by Add_For_Both.
    QTest::addColumn<bool>("song_font");
    // The name assistive tools read out. A box or drop-down list has no caption text of its own
    // and goes by the caption beside it; the results list has no caption and has a name to itself.
    QTest::addColumn<QString>("accessible");

    QTest::newRow("viewer: results") << Dialog_Kind::Viewer << "List1"
                                     << "" << true << "查询结果";
    QTest::newRow("viewer: author label") << Dialog_Kind::Viewer << "Label4"
                                          << "作者：" << true << "作者：";
    QTest::newRow("viewer: authors") << Dialog_Kind::Viewer << "Combo1"
                                     << "" << true << "作者：";
    QTest::newRow("viewer: category label") << Dialog_Kind::Viewer << "Label5"
                                            << "格律：" << true << "格律：";
    QTest::newRow("viewer: categories") << Dialog_Kind::Viewer << "Combo2"
                                        << "" << true << "格律：";
    QTest::newRow("viewer: choose") << Dialog_Kind::Viewer << "Command1"
                                    << "选择" << true << "选择";
    QTest::newRow("viewer: cancel") << Dialog_Kind::Viewer << "Command2"
                                    << "取消" << true << "取消";
    QTest::newRow("viewer: choose all") << Dialog_Kind::Viewer << "Command3"
                                        << "选择全部" << true << "选择全部";
    QTest::newRow("viewer: go to") << Dialog_Kind::Viewer << "Command4"
                                   << "转到" << true << "转到";
    // The title and text captions end in an ASCII colon, the author and category captions in a
    // full-width one. The expected strings keep that difference, so it must survive an edit here.
    QTest::newRow("viewer: title label") << Dialog_Kind::Viewer << "Label2"
                                         << "标题:" << true << "标题:";
    QTest::newRow("viewer: title box") << Dialog_Kind::Viewer << "Text1"
                                       << "" << false << "标题:";
    QTest::newRow("viewer: text label") << Dialog_Kind::Viewer << "Label3"
                                        << "诗句:" << true << "诗句:";
    QTest::newRow("viewer: text box") << Dialog_Kind::Viewer << "Text2"
                                      << "" << false << "诗句:";

    // The manager's list, drop-down lists, captions and text boxes carry the same object names as
    // the viewer's; the buttons do not. Tests can therefore share most look-ups and branch only
    // for buttons.
    QTest::newRow("manager: results") << Dialog_Kind::Manager << "List1"
                                      << "" << true << "查询结果";
    QTest::newRow("manager: author label") << Dialog_Kind::Manager << "Label4"
                                           << "作者：" << false << "作者：";
    QTest::newRow("manager: authors") << Dialog_Kind::Manager << "Combo1"
                                      << "" << true << "作者：";
    QTest::newRow("manager: category label") << Dialog_Kind::Manager << "Label5"
                                             << "格律：" << false << "格律：";
    QTest::newRow("manager: categories") << Dialog_Kind::Manager << "Combo2"
                                         << "" << true << "格律：";
    QTest::newRow("manager: ok") << Dialog_Kind::Manager << "Ok_Com"
                                 << "确定" << false << "确定";
    QTest::newRow("manager: title label") << Dialog_Kind::Manager << "Label2"
                                          << "标题:" << true << "标题:";
    QTest::newRow("manager: title box") << Dialog_Kind::Manager << "Text1"
                                        << "" << true << "标题:";
    QTest::newRow("manager: cancel") << Dialog_Kind::Manager << "No_Com"
                                     << "取消" << false << "取消";
    QTest::newRow("manager: text label") << Dialog_Kind::Manager << "Label3"
                                         << "诗句:" << true << "诗句:";
    QTest::newRow("manager: text box") << Dialog_Kind::Manager << "Text2"
                                       << "" << true << "诗句:";
}

void Tst_Search_Criteria::faces_and_names()
{
    QFETCH(Dialog_Kind, kind);
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(bool, song_font);
    QFETCH(QString, accessible);

    Program p;
    const std::unique_ptr<QDialog> d = p.Open(kind);
    auto *control = d->findChild<QWidget *>(name);
    // A name that is not in the dialog gives null, and stopping here keeps the comparison from
    // being handed it.
    QVERIFY(control);
    VERIFY_IN(Compare_Control(control, text, song_font, accessible));
}

void Tst_Search_Criteria::first_opening_data()
{
    QTest::addColumn<Dialog_Kind>("kind");
    Add_For_Both("nothing stored yet", [](QTestData &) {});
}

// With no criteria stored, the lists hold the empty entry first, then the
// authors in pinyin order and the categories in library order, and every
// poem is a hit.
void Tst_Search_Criteria::first_opening()
{
    QFETCH(Dialog_Kind, kind);

    Program p;
    const auto d = p.Open(kind);
    // The positions in this list are the numbers other tests use: 0 is no author, 杜甫 is 1, 王维 is 4
    // and 张继, the last, is 5. A new poet in the library would shift them.
    QCOMPARE(Items(Control<QComboBox>(*d, "Combo1")), (QStringList{"", "杜甫", "李白", "李商隐", "王维", "张继"}));
    // Positions count in the same way here: 五言绝句 is 2, 五言律诗 is 3 and 乐府, the last, is 4.
    QCOMPARE(Items(Control<QComboBox>(*d, "Combo2")), (QStringList{"", "七言绝句", "五言绝句", "五言律诗", "乐府"}));
    QCOMPARE(Control<QComboBox>(*d, "Combo1")->currentIndex(), 0);
    QCOMPARE(Control<QComboBox>(*d, "Combo2")->currentIndex(), 0);
    QVERIFY(Control<QLineEdit>(*d, "Text1")->text().isEmpty());
    QVERIFY(Control<QLineEdit>(*d, "Text2")->text().isEmpty());
    QCOMPARE(Titles(Control<QListView>(*d, "List1")), Nine_Titles);
    QVERIFY(Control<QListView>(*d, "List1")->selectionModel()->selectedRows().isEmpty());
    VERIFY_IN(Check_Buttons_After_Filling(kind, *d, true));
    // Cancelling must be possible without a selection; only the button's object name differs
    // between the dialogs.
    QVERIFY(Control<QPushButton>(*d, kind == Dialog_Kind::Viewer ? "Command2" : "No_Com")->isEnabled());
    // The hit count belongs to the dialog's own criteria, filled by the search made on opening,
    // although the stored state it was given had a count of 0.
    QCOMPARE(d->Criteria().m_Hit_Count, 9);
    QCOMPARE(int(d->Criteria().m_Find_Author), 0);
    QCOMPARE(int(d->Criteria().m_Find_Cat), 0);
    QCOMPARE(Chosen(*d), QStringLiteral("nothing"));
}

void Tst_Search_Criteria::results_name_each_author_data()
{
    QTest::addColumn<Dialog_Kind>("kind");
    Add_For_Both("two poems of one title, and one whose record lacks its author", [](QTestData &) {});
}

// Each result is its title with its author, so that poems of one title
// are told apart; a record without its author line shows the title alone.
void Tst_Search_Criteria::results_name_each_author()
{
    QFETCH(Dialog_Kind, kind);

    // The category line stands once, before the first of the three poems. The last record goes
    // from its title straight to its text with no line in brackets, which is the case of the
    // missing author.
    Scanned_Library lib({"[五言律诗]", "<月夜>", "(杜甫)", "今夜鄜州月", "/", "\\", "<月夜>", "(刘方平)",
                         "更深月色半人家", "/", "\\", "<无名>", "一句", "/", "\\"});
    const auto d = Open_Dialog(kind, lib.m_Library, Find_State());
    // Labels gives the whole entry with the author in full-width brackets, where Titles, used by
    // the other tests, leaves the author out. Two entries reading 月夜 would look the same through
    // Titles.
    QCOMPARE(Labels(Control<QListView>(*d, "List1")), (QStringList{"月夜（杜甫）", "月夜（刘方平）", "无名"}));
}

void Tst_Search_Criteria::criteria_data()
{
    QTest::addColumn<Dialog_Kind>("kind");
    QTest::addColumn<QStringList>("script");
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<int>("find_cat");
    QTest::addColumn<int>("find_author");
    QTest::addColumn<QString>("author_text");

    // Takes the values in the order of the columns after "kind" and makes a row for each dialog
    // from them.
    const auto row = [](const char *name, const QStringList &script, const QStringList &titles, int cat, int author,
                        const QString &author_text) {
        // Captures by reference because Add_For_Both calls the lambda before it returns; it is not
        // kept for later.
        Add_For_Both(name, [&](QTestData &data) { data << script << titles << cat << author << author_text; });
    };
    row("author", {"author 王维"}, {"送元二使安西", "鹿柴", "山居秋暝"}, 0, 4, "王维");
    // The space after the verb matters: it leaves an empty argument, which picks the empty entry
    // and so lifts the author again.
    row("author, then the empty entry", {"author 王维", "author "}, Nine_Titles, 0, 0, "");
    // A "cat" step takes a position in the list, not a name, so the number in the script comes
    // back as the expected m_Find_Cat.
    row("category", {"cat 2"}, {"静夜思", "鹿柴"}, 2, 0, "");
    row("last category", {"cat 4"}, {"枫桥夜泊"}, 4, 0, "");
    row("category, then the empty entry", {"cat 3", "cat 0"}, Nine_Titles, 0, 0, "");
    // The criteria narrow each other. 王维 has three poems and 五言律诗 has three, and 山居秋暝 is the only
    // one in both.
    row("category and author", {"cat 3", "author 王维"}, {"山居秋暝"}, 3, 4, "王维");
    row("title, one commit", {"title 白帝"}, {"早发白帝城"}, 0, 0, "");
    row("equal titles are two entries", {"title 无题"}, {"无题", "无题"}, 0, 0, "");
    row("text, each commit filters", {"line 明"}, {"静夜思", "山居秋暝"}, 0, 0, "");
    // 明月松 holds three characters: 静夜思's 明月光 follows as a near hit.
    row("text, a second commit narrows", {"line 明", "line 月松"}, {"山居秋暝", "〔近似〕静夜思"}, 0, 0, "");
    // Text typed in two steps adds up in the box, and erasing must search again each time. 静夜思 has
    // to return as a full hit, without the mark of a near one, and in its earlier place before
    // 山居秋暝.
    row("text, erasing widens again", {"line 明", "line 月松", "erase line", "erase line"}, {"静夜思", "山居秋暝"}, 0,
        0, "");
    row("title typed and erased", {"title 山", "erase title"}, Nine_Titles, 0, 0, "");
    // An empty result leaves the criteria standing: the author is still at position 1 with the
    // name 杜甫, so the reader can loosen the line and find poems again.
    row("nothing matches", {"author 杜甫", "line 明月"}, {}, 0, 1, "杜甫");
}

void Tst_Search_Criteria::criteria()
{
    QFETCH(Dialog_Kind, kind);
    QFETCH(QStringList, script);
    QFETCH(QStringList, titles);
    QFETCH(int, find_cat);
    QFETCH(int, find_author);
    QFETCH(QString, author_text);

    Program p;
    const auto d = p.Open(kind);
    QVERIFY(Show_And_Run(*d, script, Step));
    QCOMPARE(Titles(Control<QListView>(*d, "List1")), titles);
    QCOMPARE(int(d->Criteria().m_Find_Cat), find_cat);
    QCOMPARE(int(d->Criteria().m_Find_Author), find_author);
    QCOMPARE(d->Criteria().m_Find_Author_Text, author_text);
    // Compared with the box and not with a column, so whatever the steps typed and erased, the
    // criterion must have followed the text on show.
    QCOMPARE(d->Criteria().m_Find_Title, Control<QLineEdit>(*d, "Text1")->text());
    QCOMPARE(d->Criteria().m_Find_Line, Control<QLineEdit>(*d, "Text2")->text());
    // The emptiness of the expected titles is what tells the helper whether the viewer's "选择全部"
    // should be enabled.
    VERIFY_IN(Check_Buttons_After_Filling(kind, *d, !titles.isEmpty()));
    // The program's own criteria stay as they were until it takes them back.
    QCOMPARE(p.m_Find.m_Hit_Count, 0);
    QCOMPARE(p.m_Find.m_Find_Cat, 0);
    QCOMPARE(p.m_Find.m_Find_Author, 0);
    QVERIFY(p.m_Find.m_Find_Title.isEmpty());
    QVERIFY(p.m_Find.m_Find_Line.isEmpty());
}

void Tst_Search_Criteria::reopening_restores_data()
{
    QTest::addColumn<Dialog_Kind>("kind");
    // The last step of the script, which has to close the dialog by itself.
    QTest::addColumn<QString>("closing");

    // Cancelling and the close box are listed with the ways that choose a poem because the
    // criteria are kept in all of them; only the choice differs.
    Add_For_Both("取消", [](QTestData &data) { data << QStringLiteral("press 取消"); });
    Add_For_Both("close box", [](QTestData &data) { data << QStringLiteral("close"); });
    QTest::newRow("viewer: 选择") << Dialog_Kind::Viewer << "press 选择";
    QTest::newRow("viewer: 选择全部") << Dialog_Kind::Viewer << "press 选择全部";
    QTest::newRow("viewer: 转到") << Dialog_Kind::Viewer << "press 转到";
    QTest::newRow("manager: 确定") << Dialog_Kind::Manager << "press 确定";
    QTest::newRow("manager: double-click") << Dialog_Kind::Manager << "double 0";
}

void Tst_Search_Criteria::reopening_restores()
{
    QFETCH(Dialog_Kind, kind);
    QFETCH(QString, closing);

    Program p;
    {
        // The inner block destroys the first dialog before the second one opens, so what the
        // second shows can only have come through p.m_Find.
        const auto d = p.Open(kind);
        // The four criteria leave one hit, 山居秋暝. The click on entry 0 selects it, which enables
        // the buttons that some of the closing steps press.
        const QStringList script{"cat 3", "author 王维", "title 山", "line 明月", "click 0", closing};
        QVERIFY(Show_And_Run(*d, script, Step));
        QVERIFY(d->isHidden());
        // Takes the criteria back as the program does, and must do so inside the block while the
        // dialog still exists.
        p.m_Find = d->Criteria();
    }
    const auto again = p.Open(kind);
    QCOMPARE(Control<QComboBox>(*again, "Combo2")->currentIndex(), 3);
    QCOMPARE(Control<QComboBox>(*again, "Combo1")->currentText(), QStringLiteral("王维"));
    QCOMPARE(Control<QLineEdit>(*again, "Text1")->text(), QStringLiteral("山"));
    QCOMPARE(Control<QLineEdit>(*again, "Text2")->text(), QStringLiteral("明月"));
    QCOMPARE(Titles(Control<QListView>(*again, "List1")), QStringList{"山居秋暝"});
    // Only the criteria are restored. The selected title is not, so the buttons that need one are
    // disabled again.
    QVERIFY(Control<QListView>(*again, "List1")->selectionModel()->selectedRows().isEmpty());
    VERIFY_IN(Check_Buttons_After_Filling(kind, *again, true));
    QCOMPARE(int(again->Criteria().m_Find_Author), 4);
    QCOMPARE(again->Criteria().m_Find_Author_Text, QStringLiteral("王维"));
}

// What opening makes of stored criteria: a choice is restored by its text,
// wherever the entry of that text stands now, and a text the list no
// longer holds clears the choice.
void Tst_Search_Criteria::restored_positions_data()
{
    QTest::addColumn<Dialog_Kind>("kind");
    // The columns from here to "title" are what the program had stored; those from "shown_author"
    // on are what the opened dialog must make of it.
    QTest::addColumn<int>("author");
    QTest::addColumn<QString>("author_text");
    QTest::addColumn<int>("cat");
    QTest::addColumn<QString>("cat_text");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("shown_author");
    QTest::addColumn<QString>("shown_author_text");
    QTest::addColumn<int>("shown_cat");
    QTest::addColumn<QStringList>("titles");

    const auto row = [](const char *name, int author, const QString &author_text, int cat, const QString &cat_text,
                        const QString &title, int shown_author, const QString &shown_text, int shown_cat,
                        const QStringList &titles) {
        Add_For_Both(name, [&](QTestData &data) {
            data << author << author_text << cat << cat_text << title << shown_author << shown_text << shown_cat
                 << titles;
        });
    };
    // Position 2 holds 李白, but the stored text is 王维, whose entry is at 4. The text wins, and the
    // dialog must report 4 from then on.
    row("the author found by its text, not the entry at the stored position", 2, "王维", 0, "", "", 4, "王维", 0,
        {"送元二使安西", "鹿柴", "山居秋暝"});
    row("the last author", 5, "张继", 0, "", "", 5, "张继", 0, {"枫桥夜泊"});
    // The stored text joins two written forms of the name with ／, while this library writes only
    // one. The entry is found although the two strings differ, and the criteria then hold the
    // entry's present text.
    row("a poet of two forms found by its fold when a rewrite left one", 4, "王維／王维", 0, "", "", 4, "王维", 0,
        {"送元二使安西", "鹿柴", "山居秋暝"});
    // Position 3 is a valid one and holds 李商隐. Falling back on the number would search for a poet
    // the reader never picked, so the choice is cleared.
    row("an author the list no longer holds is cleared", 3, "白居易", 0, "", "", 0, "", 0, Nine_Titles);
    // The list has six entries, 0 to 5, so 6 is the first position outside it.
    row("author one past the end, its text no longer held", 6, "孟浩然", 0, "", "", 0, "", 0, Nine_Titles);
    row("author far past the end, its text still held", 150, "张继", 0, "", "", 5, "张继", 0, {"枫桥夜泊"});
    row("the category found by its name past the end", 0, "", 5, "乐府", "", 0, "", 4, {"枫桥夜泊"});
    // Position 1 holds 七言绝句 while the stored name stands at 3, so categories follow the same rule
    // as authors.
    row("the category found by its name at another position", 0, "", 1, "五言律诗", "", 0, "", 3,
        {"春望", "山居秋暝", "无题"});
    row("a category the list no longer holds is cleared", 0, "", 2, "七言律诗", "", 0, "", 0, Nine_Titles);
    // Clearing a choice must not touch the other criteria: the title still filters and leaves the
    // two poems called 无题.
    row("both cleared, the title kept", 9, "孟浩然", 7, "七言律诗", "无题", 0, "", 0, {"无题", "无题"});
}

void Tst_Search_Criteria::restored_positions()
{
    QFETCH(Dialog_Kind, kind);
    QFETCH(int, author);
    QFETCH(QString, author_text);
    QFETCH(int, cat);
    QFETCH(QString, cat_text);
    QFETCH(QString, title);
    QFETCH(int, shown_author);
    QFETCH(QString, shown_author_text);
    QFETCH(int, shown_cat);
    QFETCH(QStringList, titles);

    Program p;
    // Set before the dialog opens, since opening is the moment at which stored criteria are
    // matched with the lists.
    p.m_Find.m_Find_Author = author;
    p.m_Find.m_Find_Author_Text = author_text;
    p.m_Find.m_Find_Cat = cat;
    p.m_Find.m_Find_Cat_Text = cat_text;
    p.m_Find.m_Find_Title = title;
    const auto d = p.Open(kind);
    QCOMPARE(Control<QComboBox>(*d, "Combo1")->currentIndex(), shown_author);
    QCOMPARE(Control<QComboBox>(*d, "Combo1")->currentText(), shown_author_text);
    QCOMPARE(Control<QComboBox>(*d, "Combo2")->currentIndex(), shown_cat);
    // What the dialog would hand back must agree with what it shows. Otherwise an outdated
    // position or name would be stored again when it closes.
    QCOMPARE(int(d->Criteria().m_Find_Author), shown_author);
    QCOMPARE(d->Criteria().m_Find_Author_Text, shown_author_text);
    QCOMPARE(int(d->Criteria().m_Find_Cat), shown_cat);
    QCOMPARE(d->Criteria().m_Find_Cat_Text, Control<QComboBox>(*d, "Combo2")->currentText());
    QCOMPARE(Titles(Control<QListView>(*d, "List1")), titles);
    VERIFY_IN(Check_Buttons_After_Filling(kind, *d, !titles.isEmpty()));
}

// No button is a default one, so Enter in a list or a text box neither
// closes the dialog nor chooses anything.
void Tst_Search_Criteria::the_category_list_takes_typing_data()
{
    QTest::addColumn<Dialog_Kind>("kind");
    QTest::addColumn<QString>("typed");
    // How many names the completer offers for the typed text, counted before Enter is pressed.
    QTest::addColumn<int>("offered");
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<int>("find_cat");

    const auto row = [](const char *name, const QString &typed, int offered, const QStringList &titles, int cat) {
        Add_For_Both(name, [&](QTestData &data) { data << typed << offered << titles << cat; });
    };
    row("a whole name chooses its category", "五言律诗", 1, {"春望", "山居秋暝", "无题"}, 3);
    // 绝句 is part of both 七言绝句 and 五言绝句, hence two offers. As it is neither name in full, Enter
    // picks neither, and the category stays at 0 with every poem listed.
    row("a piece offers the names that contain it and chooses none", "绝句", 2, Nine_Titles, 0);
    row("a name no category has goes back to any", "宋词", 0, Nine_Titles, 0);
}

// Typing a piece of a form's name offers the names that contain it; Enter
// on a whole name chooses that category, as in the author list.
void Tst_Search_Criteria::the_category_list_takes_typing()
{
    QFETCH(Dialog_Kind, kind);
    QFETCH(QString, typed);
    QFETCH(int, offered);
    QFETCH(QStringList, titles);
    QFETCH(int, find_cat);

    Program p;
    const auto d = p.Open(kind);
    d->show();
    // The test goes on to press keys and move the focus, which needs an active window and not
    // merely a visible one.
    QVERIFY(QTest::qWaitForWindowActive(d.get()));
    auto *cat = Control<QComboBox>(*d, "Combo2");
    // Selecting first makes the typed text replace whatever the field holds instead of being added
    // to it.
    cat->lineEdit()->selectAll();
    Commit(cat->lineEdit(), typed);
    QCOMPARE(cat->completer()->completionCount(), offered);
    QTest::keyClick(cat->lineEdit(), Qt::Key_Return);
    // Leaving the field ends the typing. Text that chose nothing must by then have given way to
    // the entry in force, so that for 绝句 the field is compared with the empty entry at 0.
    Control<QLineEdit>(*d, "Text1")->setFocus();
    QCOMPARE(int(d->Criteria().m_Find_Cat), find_cat);
    QCOMPARE(cat->currentText(), cat->itemText(find_cat));
    QCOMPARE(Titles(Control<QListView>(*d, "List1")), titles);
    // Enter was pressed in the field on the way here, and it must not have closed the dialog.
    QVERIFY(d->isVisible());
}

void Tst_Search_Criteria::keys_close_nothing_data()
{
    QTest::addColumn<Dialog_Kind>("kind");
    // Kept as a plain int in the table and turned back into a Qt::Key where the key is pressed.
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("focus");

    const auto row = [](const char *name, Qt::Key key, const QString &focus) {
        Add_For_Both(name, [&](QTestData &data) { data << int(key) << focus; });
    };
    row("enter in the list", Qt::Key_Return, "List1");
    row("enter in a text box", Qt::Key_Return, "Text1");
    row("enter in the other text box", Qt::Key_Return, "Text2");
    // Qt reports the keypad's Enter as Key_Enter and the main one as Key_Return, so each needs a
    // row.
    row("the keypad's enter in a text box", Qt::Key_Enter, "Text1");
    row("enter in the author list", Qt::Key_Return, "Combo1");
    row("enter in the category list", Qt::Key_Return, "Combo2");
}

void Tst_Search_Criteria::keys_close_nothing()
{
    QFETCH(Dialog_Kind, kind);
    QFETCH(int, key);
    QFETCH(QString, focus);

    Program p;
    const auto d = p.Open(kind);
    // Selects an entry first, so that there is something Enter could wrongly choose. With nothing
    // selected the last check would prove little.
    QVERIFY(Show_And_Run(*d, {"click 2"}, Step));
    // Makes sure the manager's "确定" is ready to be pressed, so that an Enter reaching it would
    // show up as a closed dialog or a chosen poem.
    if (kind == Dialog_Kind::Manager)
        QVERIFY(Control<QPushButton>(*d, "Ok_Com")->isEnabled());
    auto *target = d->findChild<QWidget *>(focus);
    QVERIFY(target);
    target->setFocus();
    QTest::keyClick(target, Qt::Key(key));
    QVERIFY(d->isVisible());
    QCOMPARE(Chosen(*d), QStringLiteral("nothing"));
}

// Escape is 取消 wherever the focus is: the dialog closes and chooses
// nothing, also with a title selected.
void Tst_Search_Criteria::escape_cancels_data()
{
    QTest::addColumn<Dialog_Kind>("kind");
    QTest::addColumn<QString>("focus");

    for (const char *focus : {"List1", "Text1", "Text2", "Combo1", "Combo2"})
        Add_For_Both(qPrintable(QStringLiteral("escape in %1").arg(focus)),
                     [&](QTestData &data) { data << QString::fromLatin1(focus); });
    // The buttons go by different names in the two dialogs, so these rows are written singly.
    QTest::newRow("viewer: escape on 选择") << Dialog_Kind::Viewer << "Command1";
    QTest::newRow("manager: escape on 确定") << Dialog_Kind::Manager << "Ok_Com";
}

void Tst_Search_Criteria::escape_cancels()
{
    QFETCH(Dialog_Kind, kind);
    QFETCH(QString, focus);

    Program p;
    const auto d = p.Open(kind);
    // Besides giving the dialog something it must not choose, the click enables the buttons named
    // in the last two rows; a disabled widget cannot take the focus.
    QVERIFY(Show_And_Run(*d, {"click 2"}, Step));
    auto *target = d->findChild<QWidget *>(focus);
    QVERIFY(target);
    target->setFocus();
    QTest::keyClick(target, Qt::Key_Escape);
    QVERIFY(d->isHidden());
    // Rejected is 0, which is also the result of a dialog that has not closed yet, so the check on
    // the line before is needed to show that it did close.
    QCOMPARE(d->result(), int(QDialog::Rejected));
    QCOMPARE(Chosen(*d), QStringLiteral("nothing"));
}

// Enter on the button the reader has tabbed to presses it, as a click
// does; the default button the dialogs do not have is not needed for it.
void Tst_Search_Criteria::enter_presses_the_focused_button_data()
{
    QTest::addColumn<Dialog_Kind>("kind");
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("key");
    // The sentence that Chosen gives, so that one column covers both the viewer's and the
    // manager's kind of choice.
    QTest::addColumn<QString>("chosen");

    QTest::newRow("viewer: 选择 chooses the selected title")
        << Dialog_Kind::Viewer << "Command1" << int(Qt::Key_Return) << "poems 2";
    QTest::newRow("viewer: 取消 closes and chooses nothing")
        << Dialog_Kind::Viewer << "Command2" << int(Qt::Key_Return) << "nothing";
    // No criteria are set, so the hits are all nine poems, 0 to 8, whichever title is selected.
    QTest::newRow("viewer: 选择全部 chooses every hit")
        << Dialog_Kind::Viewer << "Command3" << int(Qt::Key_Return) << "poems 0 1 2 3 4 5 6 7 8";
    // The same poem 2 as in the row for "选择", but as a place in the whole library and not as a
    // list of one.
    QTest::newRow("viewer: 转到 goes to the title")
        << Dialog_Kind::Viewer << "Command4" << int(Qt::Key_Return) << "library at 2";
    QTest::newRow("viewer: the keypad's enter on 转到")
        << Dialog_Kind::Viewer << "Command4" << int(Qt::Key_Enter) << "library at 2";
    QTest::newRow("manager: 确定 chooses the selected poem")
        << Dialog_Kind::Manager << "Ok_Com" << int(Qt::Key_Return) << "poem 2";
    QTest::newRow("manager: 取消 closes and chooses nothing")
        << Dialog_Kind::Manager << "No_Com" << int(Qt::Key_Return) << "nothing";
}

void Tst_Search_Criteria::enter_presses_the_focused_button()
{
    QFETCH(Dialog_Kind, kind);
    QFETCH(QString, button);
    QFETCH(int, key);
    QFETCH(QString, chosen);

    Program p;
    const auto d = p.Open(kind);
    // Entry 2 is poem 2, since nothing filters the list. The selection enables the buttons that
    // need one and supplies the number expected in the table.
    QVERIFY(Show_And_Run(*d, {"click 2"}, Step));
    Press_Key_On(d->findChild<QPushButton *>(button), Qt::Key(key));
    QVERIFY(d->isHidden());
    QCOMPARE(Chosen(*d), chosen);
}

// A criterion too long for its box opens showing its start, with the whole
// of it as the box's tooltip; typing on keeps the tooltip up to date.
void Tst_Search_Criteria::long_criteria_show_their_start_data()
{
    QTest::addColumn<Dialog_Kind>("kind");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("typed");
    // Whether a tooltip is expected, which is the case only when the text does not fit the box.
    QTest::addColumn<bool>("tip");

    // Twenty-eight characters, too wide for either dialog's title and line box at the seed size.
    const QString long_text = QStringLiteral("云想衣裳花想容春风拂槛露华浓若非群玉山头见会向瑶台月下逢");
    const auto row = [](const char *name, const QString &box, const QString &stored, const QString &typed, bool tip) {
        Add_For_Both(name, [&](QTestData &data) { data << box << stored << typed << tip; });
    };
    row("a long title", "Text1", long_text, "", true);
    row("a long line", "Text2", long_text, "", true);
    row("a short title has no tooltip", "Text1", "云想", "", false);
    // Here the box opens empty and the text comes by typing, so the tooltip has to be worked out
    // after the opening as well.
    row("typing a title past the box's end", "Text1", "", long_text, true);
    row("typing a line past the box's end", "Text2", "", long_text, true);
}

void Tst_Search_Criteria::long_criteria_show_their_start()
{
    QFETCH(Dialog_Kind, kind);
    QFETCH(QString, box);
    QFETCH(QString, stored);
    QFETCH(QString, typed);
    QFETCH(bool, tip);

    Program p;
    (box == u"Text1" ? p.m_Find.m_Find_Title : p.m_Find.m_Find_Line) = stored;
    const auto d = p.Open(kind);
    auto *line = d->findChild<QLineEdit *>(box);
    QVERIFY(line);
    // Rows with stored text check the opening: a line edit normally leaves its cursor at the end
    // of the text it is given and shows that end, so position 0 is what brings the start into
    // view. Rows with typed text skip this check, as typing moves the cursor.
    if (typed.isEmpty())
        QCOMPARE(line->cursorPosition(), 0);
    else
        QVERIFY(Show_And_Run(*d, {(box == u"Text1" ? "title " : "line ") + typed}, Step));
    Hover(line);
    // Short text must leave the tooltip empty, as it would only repeat what can already be read.
    QCOMPARE(line->toolTip(), tip ? line->text() : QString());
}

void Tst_Search_Criteria::sizes_data()
{
    QTest::addColumn<Dialog_Kind>("kind");
    QTest::addColumn<double>("times");
    Add_For_Both("at the seed size, the smallest", [](QTestData &data) { data << 1.0; });
    Add_For_Both("at twice the seed size", [](QTestData &data) { data << 2.0; });
}

// The dialog grows from its seed size: the results list takes the room,
// the column of lists and buttons keeps to the right edge, the boxes below
// the list to the bottom, and nothing overlaps.
void Tst_Search_Criteria::sizes()
{
    QFETCH(Dialog_Kind, kind);
    QFETCH(double, times);

    Program p;
    const auto d = p.Open(kind);
    // The places at the seed size are taken before the resize and serve as the measure for the
    // checks that follow.
    const QSize seed = d->size();
    QCOMPARE(d->minimumSize(), seed);
    const QRect list = Control<QWidget>(*d, "List1")->geometry();
    const QRect poem = Control<QWidget>(*d, "Text2")->geometry();
    QHash<QString, QRect> seed_places;
    for (const QWidget *control : d->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        seed_places.insert(control->objectName(), control->geometry());
    QCOMPARE(Overlaps(*d), QStringList());
    d->resize(seed * times);
    d->show();
    QVERIFY(QTest::qWaitForWindowExposed(d.get()));
    // Worked out from the size the dialog really has. At 1.0 it is zero and the checks below say
    // that nothing moved; at 2.0 it equals the seed size.
    const QSize growth = d->size() - seed;
    QCOMPARE(d->size(), seed * times);
    QCOMPARE(Overlaps(*d), QStringList());
    // The list takes all of the growth both ways while its top left corner stays where it was.
    QCOMPARE(Control<QWidget>(*d, "List1")->geometry(), QRect(list.topLeft(), list.size() + growth));
    // The column on the list's right keeps its size by the right edge; the
    // rows below the list keep their height by the bottom.
    for (auto at = seed_places.cbegin(); at != seed_places.cend(); ++at) {
        const QRect now = Control<QWidget>(*d, qPrintable(at.key()))->geometry();
        // Whatever began to the right of the list moves right by the added width and keeps its
        // height, width and distance from the top.
        if (at->left() > list.right())
            QCOMPARE(now, at->translated(growth.width(), 0));
        // For the rows under the list only the top and the height are compared, because a box
        // there may also grow in width.
        if (at->left() <= list.right() && at->top() > list.bottom()) {
            QCOMPARE(now.top(), at->top() + growth.height());
            QCOMPARE(now.height(), at->height());
        }
    }
    QCOMPARE(Control<QWidget>(*d, "Text2")->geometry().bottom(), poem.bottom() + growth.height());
    QCOMPARE(Control<QWidget>(*d, "Text2")->geometry().width(), poem.width() + growth.width());
    // The count line takes the list's width, with the viewer's 全部书架 beside it.
    const QRect count = Control<QWidget>(*d, "Hit_Count")->geometry();
    // The manager has no such control, and the look-up then gives null instead of failing the
    // test; the count line must fill the width alone.
    const auto *box = d->findChild<QWidget *>(QStringLiteral("Whole_Shelf"));
    const int right = box ? box->geometry().right() : count.right();
    // QRect::right() is left plus width minus 1, hence the 1 added. A line at 10 that is 100 wide
    // has its right at 109, and 109 - 10 + 1 gives 100 again.
    QCOMPARE(right - count.left() + 1, list.width() + growth.width());
    auto *results = Control<QListView>(*d, "List1");
    // An entry is a title followed by its author, so cutting the middle keeps the start of the
    // title and the poet in view.
    QCOMPARE(results->textElideMode(), Qt::ElideMiddle);
}

void Tst_Search_Criteria::count_of_hits_data()
{
    QTest::addColumn<Dialog_Kind>("kind");
    QTest::addColumn<QStringList>("script");
    QTest::addColumn<QString>("count");
    const auto row = [](const char *name, const QStringList &script, const QString &count) {
        Add_For_Both(name, [&](QTestData &data) { data << script << count; });
    };
    row("every poem at the opening", {}, "9 首");
    row("a piece's hits", {"line 明"}, "2 首");
    // The same search as in the criteria test: 山居秋暝 is the full hit and 静夜思 the near one, and the
    // two are counted apart.
    row("the exact hits and the near ones", {"line 明月松"}, "1 首，近似 1 首");
    // With no full hit the first part is left out altogether, so the line does not begin with a
    // zero.
    row("near hits alone", {"line 床前看月光"}, "近似 1 首");
    row("nothing found says so", {"author 杜甫", "line 明月"}, "没有找到");
}

// The line under the results counts the hits as the criteria change, and
// says plainly when nothing is found.
void Tst_Search_Criteria::count_of_hits()
{
    QFETCH(Dialog_Kind, kind);
    QFETCH(QStringList, script);
    QFETCH(QString, count);

    Program p;
    const auto d = p.Open(kind);
    // The first row has an empty script, so it reads the count just as the opening left it.
    QVERIFY(Show_And_Run(*d, script, Step));
    QCOMPARE(Control<QLabel>(*d, "Hit_Count")->text(), count);
}

void Tst_Search_Criteria::poets_and_forms_data()
{
    QTest::addColumn<Dialog_Kind>("kind");
    QTest::addColumn<QStringList>("script");
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<QString>("author_text");
    const auto row
        = [](const char *name, const QStringList &script, const QStringList &labels, const QString &author_text) {
              Add_For_Both(name, [&](QTestData &data) { data << script << labels << author_text; });
          };
    // The entry's text joins both forms with ／, while each result keeps the form its own record
    // writes, one simplified and two traditional.
    row("a poet of two scripts is one entry", {"author 王维／王維"},
        {"送別（王维）", "積雨輞川莊作（王維）", "鹿柴（王維）"}, "王维／王維");
    // Only one of the two forms is typed, yet the whole joined entry is chosen and stored.
    row("typing the simplified name chooses the poet", {"type 王维"},
        {"送別（王维）", "積雨輞川莊作（王維）", "鹿柴（王維）"}, "王维／王維");
    row("typing a simplified name the library writes only in traditional", {"type 韩愈"},
        {"㴩湖山寺（韓愈）", "山石（韓愈）"}, "韓愈");
    // No poem here is by 杜甫, so the typed name is dropped. The choice in force was the empty
    // entry, which leaves all six poems listed and the author text empty.
    row("a typed name no poet has goes back to the choice", {"type 杜甫"},
        {"從軍行（王昌齡）", "送別（王维）", "積雨輞川莊作（王維）", "鹿柴（王維）", "㴩湖山寺（韓愈）",
         "山石（韓愈）"},
        "");
    row("a form chosen by its name, among the forms in their order", {"category 五言绝句"}, {"鹿柴（王維）"}, "");
    // The record's title holds 〓, and the note after its closing slash names U+3D29. Both the
    // search and the label must use that character in place of the mark.
    row("the stand-in searched and shown as its original", {"title 㴩湖"}, {"㴩湖山寺（韓愈）"}, "");
    row("a simplified title finds the traditional poem", {"title 积雨"}, {"積雨輞川莊作（王維）"}, "");
    row("a simplified line finds the traditional poem", {"line 青海长云"}, {"從軍行（王昌齡）"}, "");
}

// One poet is one entry whichever script writes the name, the forms come
// in their order, and a stand-in shows as what it stands for.
void Tst_Search_Criteria::poets_and_forms()
{
    QFETCH(Dialog_Kind, kind);
    QFETCH(QStringList, script);
    QFETCH(QStringList, labels);
    QFETCH(QString, author_text);

    Scanned_Library lib(Forms_And_Poets);
    const auto d = Open_Dialog(kind, lib.m_Library, Find_State());
    // The library gives the forms as 乐府, 五言古诗, 七言律诗, 五言绝句, 杂言, 其他. The list must not follow that
    // order, nor the order of first use.
    QCOMPARE(Items(Control<QComboBox>(*d, "Combo2")),
             (QStringList{"", "五言绝句", "七言律诗", "五言古诗", "杂言", "乐府", "其他"}));
    // Qt shows ten entries of an opened combo box by default, so the dialogs have to raise the
    // limit themselves for a long list of poets.
    QVERIFY(Control<QComboBox>(*d, "Combo1")->maxVisibleItems() >= 20);
    QVERIFY(Show_And_Run(*d, script, Step));
    QCOMPARE(Labels(Control<QListView>(*d, "List1")), labels);
    QCOMPARE(d->Criteria().m_Find_Author_Text, author_text);
}

// Supplies main with an application object that can show widgets. The include below it brings in
// the generated code for a Q_OBJECT class declared in a source file, so its name has to follow
// that of this source.
QTEST_MAIN(Tst_Search_Criteria)
#include "tst_search_criteria.moc"
