/*
 * Switches a Manager_Window from one poem library to another, through the Ctrl+O dialog or a
 * direct call of Open_Other_Library, and checks the fields, prompts, files and locks afterwards.
 * Each test builds a Shelf_Scene in its own temporary directory, then a prompter, then the window,
 * and calls Use_Shelf before Load_Library. Scripted answers have to be in the prompter before the
 * call that asks for them. Others_At looks at a library from outside, as a second manager would,
 * to tell whether the window holds it.
 */
#include "controls.h"
#include "key_driving.h"
#include "lib_fixture.h"
#include "library_editor.h"
#include "manager_window.h"
#include "scripted_prompter.h"
#include "search_driving.h"
#include "shelf_dialog.h"
#include "special_files.h"
#include "whole_files.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

constexpr auto Yes = QMessageBox::Yes;
constexpr auto No = QMessageBox::No;
constexpr auto Cancel = QMessageBox::Cancel;

// The shelf's directory with 我的诗库 (诗0, 诗1) and 全宋词 (词0 to 词2), and
// another directory with 选集 (选0 to 选3), opened by its path.
struct Shelf_Scene
{
    // Has to stay the first member: members are initialised in the order of declaration, and the
    // paths below are built from it. Its destructor removes the directory with the libraries in
    // it.
    QTemporaryDir m_Root;
    QString m_Dir = m_Root.filePath(QStringLiteral("shelf"));
    QString m_Own = QDir(m_Dir).filePath(QStringLiteral("Ly.lib"));
    QString m_Ci = QDir(m_Dir).filePath(QStringLiteral("全宋词.lib"));
    QString m_Other = m_Root.filePath(QStringLiteral("other/选集.lib"));

    Shelf_Scene()
    {
        // Neither directory exists yet, and creating a file does not create the directories above
        // it.
        QDir().mkpath(m_Dir);
        QDir().mkpath(QFileInfo(m_Other).absolutePath());
        Write_File(m_Own, Named_Poems(QStringLiteral("诗"), 2));
        Write_File(m_Ci, Named_Poems(QStringLiteral("词"), 3));
        Write_File(m_Other, Named_Poems(QStringLiteral("选"), 4));
    }
};

QString Title(const Manager_Window &w)
{
    return Control<QLineEdit>(w, "Bt_Text")->text();
}

// Whether another manager, starting now, finds one at the library.
Others_Present Others_At(const QString &path)
{
    // Joins as a starting manager does and leaves again before returning, so that one probe is not
    // found by the next one at the same path.
    Library_Editor starting(path);
    const Others_Present found = starting.Join();
    starting.Leave();
    return found;
}

} // namespace

class Tst_Manager_Shelf : public QObject
{
    Q_OBJECT

private slots:
    void ctrl_o_opens_a_library_of_the_shelf();
    void edits_are_asked_about_first_data();
    void edits_are_asked_about_first();
    void the_lock_follows_the_library();
    void another_manager_of_the_chosen_library_data();
    void another_manager_of_the_chosen_library();
    void a_library_that_cannot_be_opened_leaves_the_old_one();
};

void Tst_Manager_Shelf::ctrl_o_opens_a_library_of_the_shelf()
{
    Shelf_Scene scene;
    Scripted_Prompter prompter;
    Manager_Window w(scene.m_Dir, prompter);
    w.Use_Shelf(scene.m_Dir);
    QVERIFY(w.Load_Library());
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QStringList listed;
    // The dialog is modal, so the key press below does not return while it is open. The timer
    // therefore has to be set first; it fires once events are handled again, inside the dialog.
    // Without a Shelf_Dialog there, listed stays empty and its comparison fails.
    QTimer::singleShot(0, [&listed] {
        auto *dialog = qobject_cast<Shelf_Dialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        auto *list = dialog->findChild<QListWidget *>(QStringLiteral("Shelf_List"));
        for (int i = 0; i < list->count(); ++i)
            listed.append(list->item(i)->text());
        // Rows count from 0, so row 1 is 全宋词, the second entry, whose 3 poems start with 词0.
        list->setCurrentRow(1);
        QTest::keyClick(list, Qt::Key_Return);
    });
    Press_Ctrl(&w, Qt::Key_O);
    QCOMPARE(listed, (QStringList{"我的诗库 2首", "全宋词 3首"}));
    QCOMPARE(Title(w), QStringLiteral("词0"));
    QCOMPARE(w.Index().Poem_Count(), 3);
    QCOMPARE(Control<QLabel>(w, "Status_Line")->text(), QStringLiteral("已打开：全宋词（3首）"));
    QVERIFY(prompter.m_Shown.isEmpty());
}

void Tst_Manager_Shelf::edits_are_asked_about_first_data()
{
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::addColumn<bool>("switched");
    QTest::addColumn<bool>("saved");
    QTest::newRow("是 saves the edits into the old library, then opens the other") << Yes << true << true;
    QTest::newRow("否 drops the edits and opens the other") << No << true << false;
    QTest::newRow("取消 stays on the old library with the edits") << Cancel << false << false;
}

void Tst_Manager_Shelf::edits_are_asked_about_first()
{
    QFETCH(QMessageBox::StandardButton, answer);
    QFETCH(bool, switched);
    QFETCH(bool, saved);
    Shelf_Scene scene;
    const QByteArray own = File_Bytes(scene.m_Own);
    Scripted_Prompter prompter;
    Manager_Window w(scene.m_Dir, prompter);
    w.Use_Shelf(scene.m_Dir);
    QVERIFY(w.Load_Library());
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    Type_Into(Field(w, QStringLiteral("Zs_Text")), QStringLiteral("新注"));
    prompter.m_Answers = {answer};
    QCOMPARE(w.Open_Other_Library(scene.m_Ci), switched);
    QCOMPARE(Texts(prompter.m_Shown), QStringList{QStringLiteral("你已经对这首诗进行了修改，是否要保存？")});
    QCOMPARE(Title(w), switched ? QStringLiteral("词0") : QStringLiteral("诗0"));
    QCOMPARE(Control<QPlainTextEdit>(w, "Zs_Text")->toPlainText(), switched ? QString() : QStringLiteral("新注"));
    // A note is stored as a line starting with "/", so the typed 新注 is looked for as "/新注" in GBK.
    // After 否 and 取消 the whole file is compared as well, since not one byte may change then.
    QCOMPARE(File_Bytes(scene.m_Own).contains(Gbk_Lines({QStringLiteral("/新注")})), saved);
    if (!saved)
        QCOMPARE(File_Bytes(scene.m_Own), own);
    // Whatever the answer, the chosen library is at most read, never written.
    QCOMPARE(File_Bytes(scene.m_Ci), Named_Poems(QStringLiteral("词"), 3));
}

// The manager lets go of the old library's lock and holds the new one's,
// so a manager starting on either learns the truth.
void Tst_Manager_Shelf::the_lock_follows_the_library()
{
    Shelf_Scene scene;
    Scripted_Prompter prompter;
    Manager_Window w(scene.m_Dir, prompter);
    w.Use_Shelf(scene.m_Dir);
    QVERIFY(w.Load_Library());
    // The manager found here is the window itself, which took the lock in Load_Library.
    QCOMPARE(Others_At(scene.m_Own), Others_Present::Yes);
    QCOMPARE(Others_At(scene.m_Other), Others_Present::No);
    QVERIFY(w.Open_Other_Library(scene.m_Other));
    QCOMPARE(Title(w), QStringLiteral("选0"));
    QCOMPARE(Others_At(scene.m_Own), Others_Present::No);
    QCOMPARE(Others_At(scene.m_Other), Others_Present::Yes);
    // The library opened by its path joins the shelf for the run.
    QCOMPARE(w.Shelf().Paths().last(), scene.m_Other);
    // A save goes to the library now edited.
    Type_Into(Field(w, QStringLiteral("Zs_Text")), QStringLiteral("新注"));
    Control<QPushButton>(w, "Save_Com")->click();
    QVERIFY(File_Bytes(scene.m_Other).contains(Gbk_Lines({QStringLiteral("/新注")})));
    // The old library still has its two generated poems, so the save did not follow the path the
    // window started with.
    QCOMPARE(File_Bytes(scene.m_Own), Named_Poems(QStringLiteral("诗"), 2));
    QVERIFY(prompter.m_Shown.isEmpty());
}

void Tst_Manager_Shelf::another_manager_of_the_chosen_library_data()
{
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::addColumn<bool>("switched");
    QTest::newRow("是 edits it beside the other manager") << Yes << true;
    QTest::newRow("否 goes back to the old library and its poem") << No << false;
}

void Tst_Manager_Shelf::another_manager_of_the_chosen_library()
{
    QFETCH(QMessageBox::StandardButton, answer);
    QFETCH(bool, switched);
    Shelf_Scene scene;
    Library_Editor other_manager(scene.m_Other);
    // Joins before the window exists, so that the window meets another manager when it switches.
    // Nobody else is there yet, hence No.
    QCOMPARE(other_manager.Join(), Others_Present::No);
    Scripted_Prompter prompter;
    Manager_Window w(scene.m_Dir, prompter);
    w.Use_Shelf(scene.m_Dir);
    QVERIFY(w.Load_Library());
    // Moves on to 诗1, so that the answer 否 can be told from a reload, which would show 诗0.
    Control<QPushButton>(w, "Down_Com")->click();
    prompter.m_Answers = {answer};
    QCOMPARE(w.Open_Other_Library(scene.m_Other), switched);
    QCOMPARE(prompter.m_Shown.size(), 1);
    QVERIFY(prompter.m_Shown.first().m_Text.startsWith(QStringLiteral("另一个库文件管理程序也打开了这个库文件")));
    QCOMPARE(Title(w), switched ? QStringLiteral("选0") : QStringLiteral("诗1"));
    QCOMPARE(Others_At(scene.m_Own), switched ? Others_Present::No : Others_Present::Yes);
    // 否 here declines only the switch. At the start the same answer ends the manager.
    QVERIFY(!w.Quit_Requested());
}

void Tst_Manager_Shelf::a_library_that_cannot_be_opened_leaves_the_old_one()
{
    Shelf_Scene scene;
    const QString fifo = QDir(scene.m_Dir).filePath(QStringLiteral("管道.lib"));
    // An empty result means the pipe was made; any other text is shown by the failed comparison.
    QCOMPARE(Make_Special(QStringLiteral("fifo"), fifo), QString());
    Scripted_Prompter prompter;
    Manager_Window w(scene.m_Dir, prompter);
    w.Use_Shelf(scene.m_Dir);
    QVERIFY(w.Load_Library());
    Type_Into(Field(w, QStringLiteral("Zs_Text")), QStringLiteral("新注"));
    // Answers the question about the edits, the first of two boxes. Although 否 gives the edits up,
    // they have to be in the field afterwards, because the open fails and the old library stays.
    prompter.m_Answers = {No};
    QVERIFY(!w.Open_Other_Library(fifo));
    QCOMPARE(prompter.m_Shown.size(), 2);
    QVERIFY(prompter.m_Shown.last().m_Text.contains(fifo));
    QVERIFY(prompter.m_Shown.last().m_Text.contains(QStringLiteral("命名管道")));
    QCOMPARE(Title(w), QStringLiteral("诗0"));
    QCOMPARE(Control<QPlainTextEdit>(w, "Zs_Text")->toPlainText(), QStringLiteral("新注"));
    QCOMPARE(Others_At(scene.m_Own), Others_Present::Yes);
    QVERIFY(!w.Quit_Requested());
}

QTEST_MAIN(Tst_Manager_Shelf)
#include "tst_manager_shelf.moc"
