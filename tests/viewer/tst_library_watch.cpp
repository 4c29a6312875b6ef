/*
 * Changes a library on disk while a viewer window has it open, and checks when the window reads it
 * again and what it shows then. Poem and Library build the line lists, which Gbk_Lines turns into
 * file bytes. The tests replace the file by a rename or write it in place, then wait on signal
 * spies while the event loop runs. The first test checks Looks_Whole on bytes alone, without a
 * window.
 */
#include "controls.h"
#include "deadline.h"
#include "file_ops.h"
#include "lib_fixture.h"
#include "lib_replace.h"
#include "library_watch.h"
#include "scripted_prompter.h"
#include "search_driving.h"
#include "shown_viewer.h"
#include "viewer_search_dialog.h"
#include "viewer_window.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTextEdit>

// The viewer following its library while another program rewrites it.

namespace {

// Five lines for each poem: title, author, one line of verse, an empty note after the slash, and
// the backslash that ends the record. The tests rely on that single backslash when they count
// poems.
QStringList Poem(const QString &title, const QString &author, const QString &line)
{
    return {u'<' + title + u'>', u'(' + author + u')', line, QStringLiteral("/"), QStringLiteral("\\")};
}

// All poems go under one category, so the order of the argument is the library order that the
// expected positions refer to.
QStringList Library(const QList<QStringList> &poems)
{
    QStringList lines{QStringLiteral("[五言绝句]")};
    for (const QStringList &poem : poems)
        lines += poem;
    return lines;
}

const QStringList Jing = Poem(QStringLiteral("静夜思"), QStringLiteral("李白"), QStringLiteral("床前明月光"));
const QStringList Chun = Poem(QStringLiteral("春晓"), QStringLiteral("孟浩然"), QStringLiteral("春眠不觉晓"));
const QStringList Deng = Poem(QStringLiteral("登鹳雀楼"), QStringLiteral("王之涣"), QStringLiteral("白日依山尽"));
const QStringList Xiang = Poem(QStringLiteral("相思"), QStringLiteral("王维"), QStringLiteral("红豆生南国"));

// Replaces the library as the manager's save does: a temporary file
// beside it, renamed over it.
void Save_As_The_Manager_Does(const Lib_Fixture &fixture, const QStringList &lines)
{
    // Real file operations are used, so the watch meets the same changes on disk as from a save.
    Posix_File_Ops ops;
    QCOMPARE(Replace_Lib(ops, fixture.Path(), Gbk_Lines(lines)), Replace_Step::None);
}

QString Page_Text(const Viewer_Window &w)
{
    return Control<QTextEdit>(w, "rText1")->toPlainText();
}

} // namespace

class Tst_Library_Watch : public QObject
{
    Q_OBJECT

private slots:
    void whole_libraries_data();
    void whole_libraries();
    void follows_a_save_data();
    void follows_a_save();
    void a_file_written_in_place_is_read_once_whole();
    void waits_for_an_open_dialog();
};

void Tst_Library_Watch::whole_libraries_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("whole");

    QTest::newRow("an empty file") << QByteArray() << true;
    QTest::newRow("a record with its end line") << Gbk_Lines(Library({Jing})) << true;
    QTest::newRow("blank lines after the end") << Gbk_Lines(Library({Jing}) + QStringList{"", " "}) << true;
    QTest::newRow("a last category without poems") << Gbk_Lines(Library({Jing}) + QStringList{"[乐府]"}) << true;
    // Four bytes are the last CR LF, the backslash and the LF before it, so the text stops in the
    // middle of a line end.
    QTest::newRow("cut off inside a line") << Gbk_Lines(Library({Jing})).chopped(4) << false;
    // The four lines kept are the category, title, author and verse; the record has no slash or
    // backslash line.
    QTest::newRow("cut off after a poem line") << Gbk_Lines(Library({Jing}).mid(0, 4)) << false;
    QTest::newRow("without the last line end") << Gbk_Lines(Library({Jing})).chopped(2) << false;
}

void Tst_Library_Watch::whole_libraries()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, whole);
    QCOMPARE(Looks_Whole(bytes), whole);
}

void Tst_Library_Watch::follows_a_save_data()
{
    QTest::addColumn<QStringList>("choose");
    QTest::addColumn<int>("steps");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("position");

    // One step from 静夜思 leads to 春晓. The save changes its verse and moves it to the front, so the
    // page shows the new verse at 1 of 3.
    QTest::newRow("the poem shown is edited: it stays on the page, at its new place")
        << QStringList() << 1 << Library({Poem("春晓", "孟浩然", "处处闻啼鸟"), Jing, Deng}) << "处处闻啼鸟"
        << "1 / 3";
    QTest::newRow("a poem added before it: the same poem, one further on")
        << QStringList() << 2 << Library({Xiang, Jing, Chun, Deng}) << "白日依山尽"
        << "4 / 4";
    // 春晓 was at place 2 of 3; once it is gone, 登鹳雀楼 moves up to that place, now 2 of 2.
    QTest::newRow("the poem shown is deleted: the one after it at its place")
        << QStringList() << 1 << Library({Jing, Deng}) << "白日依山尽"
        << "2 / 2";
    // Rows 0 and 2 are 静夜思 and 登鹳雀楼, and one step shows the second. The added 相思 raises the
    // library's count to 4 but does not join the chosen two.
    QTest::newRow("a chosen list keeps its poems")
        << QStringList{"click 0", "ctrl 2", "press 选择"} << 1 << Library({Xiang, Jing, Chun, Deng}) << "白日依山尽"
        << "2 / 2（查询所选，全库4首）";
    // 静夜思 is on the page when it is deleted, so the list shrinks to 登鹳雀楼 and the page moves there:
    // 1 of 1, in a library of 2.
    QTest::newRow("a chosen list loses a poem, keeps the other")
        << QStringList{"click 0", "ctrl 2", "press 选择"} << 0 << Library({Chun, Deng}) << "白日依山尽"
        << "1 / 1（查询所选，全库2首）";
}

// The library replaced by the manager's save path is read again: the page
// keeps its poem by title and author, the browse list what is left of it.
void Tst_Library_Watch::follows_a_save()
{
    QFETCH(QStringList, choose);
    QFETCH(int, steps);
    QFETCH(QStringList, after);
    QFETCH(QString, shown);
    QFETCH(QString, position);

    Shown_Viewer viewer(Gbk_Lines(Library({Jing, Chun, Deng})));
    QVERIFY(viewer.Show());
    Viewer_Window &w = viewer.m_Window;
    if (!choose.isEmpty()) {
        // While_Open does nothing when no dialog comes up; without this flag the test would go on
        // with nothing chosen.
        bool opened = false;
        While_Open<Viewer_Search_Dialog>(Control<QPushButton>(w, "lyzz_but"), [&](Viewer_Search_Dialog &dialog) {
            opened = true;
            // The first space divides verb from argument: "ctrl 2" gives "ctrl" and "2".
            for (const QString &step : choose)
                QVERIFY(Search_Step(dialog, step.section(u' ', 0, 0), step.section(u' ', 1)));
        });
        QVERIFY(opened);
    } else {
        QTest::mouseClick(w.findChild<QWidget *>(QStringLiteral("Picture1")), Qt::LeftButton);
    }
    for (int i = 0; i < steps; ++i)
        w.Next();

    // The spy has to exist before the save, or it could miss the signal.
    QSignalSpy reread(&w, &Viewer_Window::Library_Reread);
    Save_As_The_Manager_Does(viewer.m_Fixture, after);
    QTRY_COMPARE_WITH_TIMEOUT(reread.count(), 1, Deadline_Ms);
    QVERIFY2(Page_Text(w).contains(shown), qPrintable(Page_Text(w)));
    QCOMPARE(Control<QLabel>(w, "Browse_Position")->text(), position);
    // Each poem has one backslash line, so the count of those lines in the new library is its
    // number of poems.
    QCOMPARE(w.Index().m_Poem_Count, int(after.count(u"\\")));
}

// A library written in place, first in part and then whole, is read only
// once it is whole; the temporary file of a save beside it is never read.
void Tst_Library_Watch::a_file_written_in_place_is_read_once_whole()
{
    Shown_Viewer viewer(Gbk_Lines(Library({Jing, Chun})));
    QVERIFY(viewer.Show());
    Viewer_Window &w = viewer.m_Window;
    // Leaves the page on 春晓, the second poem, so the check at the end shows that the place was
    // kept across the reread.
    w.Next();
    QSignalSpy reread(&w, &Viewer_Window::Library_Reread);
    auto *watch = w.findChild<Library_Watch *>();
    QVERIFY(watch);
    QSignalSpy being_written(watch, &Library_Watch::Being_Written);

    QFile temp(Temp_Path(viewer.m_Fixture.Path()));
    QVERIFY(temp.open(QIODevice::WriteOnly));
    // This is a complete library with a poem found nowhere else, so reading it by mistake would
    // put 相思 on the page.
    temp.write(Gbk_Lines(Library({Xiang})));
    temp.close();
    const QByteArray whole = Gbk_Lines(Library({Jing, Chun, Deng}));
    QFile lib(viewer.m_Fixture.Path());
    // Opening for writing empties the existing file and keeps it in place, unlike the rename of a
    // save.
    QVERIFY(lib.open(QIODevice::WriteOnly));
    // The ten bytes held back are the last character of the verse with its CR LF, then the slash
    // and backslash lines: 4 + 3 + 3.
    lib.write(whole.left(whole.size() - 10));
    // Without the flush, QFile could keep the part in its buffer and the watch would have nothing
    // to see.
    lib.flush();
    // Taken for being written: the watch waits for it to end.
    QTRY_COMPARE_WITH_TIMEOUT(being_written.count(), 1, Deadline_Ms);
    QCOMPARE(reread.count(), 0);
    lib.write(whole.right(10));
    lib.close();
    QTRY_COMPARE_WITH_TIMEOUT(reread.count(), 1, Deadline_Ms);
    QCOMPARE(w.Index().m_Poem_Count, 3);
    QVERIFY(Page_Text(w).contains(QStringLiteral("春眠不觉晓")));
    QVERIFY(!Page_Text(w).contains(QStringLiteral("相思")));
    QCOMPARE(reread.count(), 1);
}

// While the search dialog is open on the library, the new one waits.
void Tst_Library_Watch::waits_for_an_open_dialog()
{
    Shown_Viewer viewer(Gbk_Lines(Library({Jing, Chun})));
    QVERIFY(viewer.Show());
    Viewer_Window &w = viewer.m_Window;
    QSignalSpy reread(&w, &Viewer_Window::Library_Reread);
    auto *watch = w.findChild<Library_Watch *>();
    QVERIFY(watch);
    QSignalSpy seen(watch, &Library_Watch::Changed);
    // No real count is -1, so the comparison with 2 also fails if the dialog never opened.
    int poems_while_open = -1;
    While_Open<Viewer_Search_Dialog>(Control<QPushButton>(w, "lyzz_but"), [&](Viewer_Search_Dialog &dialog) {
        Save_As_The_Manager_Does(viewer.m_Fixture, Library({Jing, Chun, Deng}));
        // The watch has seen the new library, and the window put it off.
        QTRY_VERIFY_WITH_TIMEOUT(seen.count() >= 1, Deadline_Ms);
        // Read while the dialog is still up: the count must be the old 2, although the file
        // already holds three poems.
        poems_while_open = w.Index().m_Poem_Count;
        dialog.reject();
    });
    QCOMPARE(poems_while_open, 2);
    // Closing the dialog lets the postponed reread go ahead, with no further change to the file.
    QTRY_COMPARE_WITH_TIMEOUT(reread.count(), 1, Deadline_Ms);
    QCOMPARE(w.Index().m_Poem_Count, 3);
}

// Supplies main with a GUI application; the class is declared in a .cpp file, so its moc output is
// included below.
QTEST_MAIN(Tst_Library_Watch)
#include "tst_library_watch.moc"
