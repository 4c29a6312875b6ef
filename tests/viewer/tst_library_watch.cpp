/*
 * Runs a real viewer window on a temporary library while the test plays the other program, which
 * saves, truncates, pauses or renames the file. Signal spies on the window and on its
 * Library_Watch are set before the file is touched; the test then waits in the event loop for
 * Changed, Being_Written, Missing or Library_Reread, and compares the page, the position line and
 * the poem count. Where the moment of indexing matters, a Held_Index stops the new index until the
 * test lets it go. Looks_Whole and Next_Reread_Step, the two decisions behind this, are also
 * checked by themselves.
 */
#include "controls.h"
#include "deadline.h"
#include "file_ops.h"
#include "held_index.h"
#include "lib_fixture.h"
#include "lib_reader.h"
#include "lib_replace.h"
#include "library_fold.h"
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

// One whole record of five lines: title, author, one poem line, an empty note and the end line.
// The end line is what the tests count poems by.
QStringList Poem(const QString &title, const QString &author, const QString &line)
{
    return {u'<' + title + u'>', u'(' + author + u')', line, QStringLiteral("/"), QStringLiteral("\\")};
}

QStringList Library(const QList<QStringList> &poems)
{
    QStringList lines{QStringLiteral("[五言绝句]")};
    for (const QStringList &poem : poems)
        lines += poem;
    return lines;
}

// No two of these share a title, an author or a poem line, so the line on the page tells which
// poem it is, and a poem can be found again by title and author.
const QStringList Jing = Poem(QStringLiteral("静夜思"), QStringLiteral("李白"), QStringLiteral("床前明月光"));
const QStringList Chun = Poem(QStringLiteral("春晓"), QStringLiteral("孟浩然"), QStringLiteral("春眠不觉晓"));
const QStringList Deng = Poem(QStringLiteral("登鹳雀楼"), QStringLiteral("王之涣"), QStringLiteral("白日依山尽"));
const QStringList Xiang = Poem(QStringLiteral("相思"), QStringLiteral("王维"), QStringLiteral("红豆生南国"));

// Replaces the library as the manager's save does: a temporary file
// beside it, renamed over it.
void Save_As_The_Manager_Does(const Lib_Fixture &fixture, const QStringList &lines)
{
    // Replace_Step::None says that no step of the save failed. A failed comparison returns only
    // from this helper; the calling test goes on and fails too when its wait runs out.
    Posix_File_Ops ops;
    QCOMPARE(Replace_Lib(ops, fixture.Path(), Gbk_Lines(lines)), Replace_Step::None);
}

QString Page_Text(const Viewer_Window &w)
{
    return Control<QTextEdit>(w, "rText1")->toPlainText();
}

// One step of another program on the library file, what the viewer is then
// to have seen of it, and what it shows then.
struct Disturbance
{
    // Truncate_And_Write leaves the file open for Write_The_Rest, so the two come in this order in
    // a row's steps, as do Rename_Away and Rename_Back.
    enum Action {
        // Truncates the file and writes the first m_Bytes of Four_Poems,
        // keeping it open: a writer that pauses.
        Truncate_And_Write,
        // The writer writes the rest and closes the file.
        Write_The_Rest,
        // Renames the library away, and back.
        Rename_Away,
        Rename_Back,
        // The manager's save of another library: m_Bytes of Four_Poems, or
        // a library that holds only a category.
        Save_Part,
        Save_No_Poems,
    };
    // These values index the arrays of counts and of spies in the test, so their order must match
    // there: being written, missing, reread.
    enum Seen { Being_Written, Missing, Reread };
    Action m_Action;
    // Read for Truncate_And_Write and Save_Part only; the other actions are given 0.
    qsizetype m_Bytes;
    Seen m_Seen;
    // The position line, or "" for the cover; a line the page shows.
    QString m_Position;
    QString m_Page;
};
using Disturbances = QList<Disturbance>;

// Poem i has the line 第i首, counted from 0, while the position line counts from 1: the last poem is
// 第3首 at "4 / 4".
const QStringList Four_Poems = Numbered_Poems(4);
const QByteArray Four_Bytes = Gbk_Lines(Four_Poems);

// The bytes of the first poems' records, whole.
qsizetype Bytes_Of_Poems(int poems)
{
    // One category line and five lines for each poem. The category takes 12 bytes in GBK and each
    // poem 32, so two poems end at byte 76 and all four at byte 140.
    return Gbk_Lines(Four_Poems.mid(0, 1 + 5 * poems)).size();
}

void Press(Viewer_Window &w, Qt::Key key)
{
    QTest::keyClick(&w, key);
}

} // namespace

// Lets QTest carry these types in its table columns. The macro specialises a template of the
// global namespace, so it has to stand outside the unnamed one; a list of Disturbance needs no
// line of its own.
Q_DECLARE_METATYPE(Disturbance)
Q_DECLARE_METATYPE(Reread_Seen)
Q_DECLARE_METATYPE(Reread_Step)

class Tst_Library_Watch : public QObject
{
    Q_OBJECT

private slots:
    // QTest runs these slots in the order declared, and takes the rows of a test from the slot of
    // the same name ending in _data.
    void whole_libraries_data();
    void whole_libraries();
    void follows_a_save_data();
    void follows_a_save();
    void a_file_written_in_place_is_read_once_whole();
    void the_place_outlives_a_library_being_changed_data();
    void the_place_outlives_a_library_being_changed();
    void waits_for_an_open_dialog();
    void folds_once_the_library_is_searched_data();
    void folds_once_the_library_is_searched();
    void what_an_indexed_reread_does_data();
    void what_an_indexed_reread_does();
    void the_library_shown_serves_while_the_new_one_is_indexed();
    void the_newest_file_wins_data();
    void the_newest_file_wins();
};

void Tst_Library_Watch::whole_libraries_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("whole");

    // Empty bytes pass when judged alone. That an empty file does not replace a library with poems
    // is a separate rule, expected in the rows of the_place_outlives_a_library_being_changed.
    QTest::newRow("an empty file") << QByteArray() << true;
    QTest::newRow("a record with its end line") << Gbk_Lines(Library({Jing})) << true;
    QTest::newRow("blank lines after the end") << Gbk_Lines(Library({Jing}) + QStringList{"", " "}) << true;
    QTest::newRow("a last category without poems") << Gbk_Lines(Library({Jing}) + QStringList{"[乐府]"}) << true;
    // The last line is 3 bytes with its CR LF, so taking 4 also cuts the LF of the note line
    // before it.
    QTest::newRow("cut off inside a line") << Gbk_Lines(Library({Jing})).chopped(4) << false;
    // The category, title, author and poem line remain, each with its line end; only the missing
    // end line of the record shows the cut.
    QTest::newRow("cut off after a poem line") << Gbk_Lines(Library({Jing}).mid(0, 4)) << false;
    // The backslash is there but its CR LF is not, so more bytes could still follow on that line.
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
    // How many times Next is called before the save, which sets the poem on the page at that
    // moment.
    QTest::addColumn<int>("steps");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("position");

    // One step leads from 静夜思 to 春晓. The save changes its line and moves it from second to first,
    // so the new line at "1 / 3" shows that the poem was found by title and author, not by place
    // or text.
    QTest::newRow("the poem shown is edited: it stays on the page, at its new place")
        << QStringList() << 1 << Library({Poem("春晓", "孟浩然", "处处闻啼鸟"), Jing, Deng}) << "处处闻啼鸟"
        << "1 / 3";
    QTest::newRow("a poem added before it: the same poem, one further on")
        << QStringList() << 2 << Library({Xiang, Jing, Chun, Deng}) << "白日依山尽"
        << "4 / 4";
    // 春晓 was second and is gone; 登鹳雀楼 has moved up into second place and is shown.
    QTest::newRow("the poem shown is deleted: the one after it at its place")
        << QStringList() << 1 << Library({Jing, Deng}) << "白日依山尽"
        << "2 / 2";
    // Rows 0 and 2 choose 静夜思 and 登鹳雀楼, and one step shows the latter. The added 相思 raises the
    // library to 4 but does not enter the list.
    QTest::newRow("a chosen list keeps its poems")
        << QStringList{"click 0", "ctrl 2", "press 选择"} << 1 << Library({Xiang, Jing, Chun, Deng}) << "白日依山尽"
        << "2 / 2（查询所选，全库4首）";
    // No step is made, so the page shows 静夜思, which the save deletes; the list has one poem left
    // and the page goes to it.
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
        // While_Open visits nothing when no dialog comes up, and then the checks inside never run;
        // the flag turns that into a failure.
        bool opened = false;
        While_Open<Viewer_Search_Dialog>(Control<QPushButton>(w, "lyzz_but"), [&](Viewer_Search_Dialog &dialog) {
            opened = true;
            // The first word is the verb and the rest its argument: "ctrl 2" becomes "ctrl" and
            // "2".
            for (const QString &step : choose)
                QVERIFY(Search_Step(dialog, step.section(u' ', 0, 0), step.section(u' ', 1)));
        });
        QVERIFY(opened);
    } else {
        QTest::mouseClick(w.findChild<QWidget *>(QStringLiteral("Picture1")), Qt::LeftButton);
    }
    for (int i = 0; i < steps; ++i)
        w.Next();

    QSignalSpy reread(&w, &Viewer_Window::Library_Reread);
    Save_As_The_Manager_Does(viewer.m_Fixture, after);
    QTRY_COMPARE_WITH_TIMEOUT(reread.count(), 1, Deadline_Ms);
    QVERIFY2(Page_Text(w).contains(shown), qPrintable(Page_Text(w)));
    QCOMPARE(Control<QLabel>(w, "Browse_Position")->text(), position);
    // Each record has exactly one end line, so counting those lines gives the poems of the new
    // library.
    QCOMPARE(w.Index().Poem_Count(), int(after.count(u"\\")));
}

// A library written in place, first in part and then whole, is read only
// once it is whole; the temporary file of a save beside it is never read.
void Tst_Library_Watch::a_file_written_in_place_is_read_once_whole()
{
    Shown_Viewer viewer(Gbk_Lines(Library({Jing, Chun})));
    QVERIFY(viewer.Show());
    Viewer_Window &w = viewer.m_Window;
    w.Next();
    QSignalSpy reread(&w, &Viewer_Window::Library_Reread);
    auto *watch = w.findChild<Library_Watch *>();
    QVERIFY(watch);
    QSignalSpy being_written(watch, &Library_Watch::Being_Written);

    // The name a save gives its temporary file. It holds a whole library of one other poem, so
    // reading it by mistake would change the poem count and the page.
    QFile temp(Temp_Path(viewer.m_Fixture.Path()));
    QVERIFY(temp.open(QIODevice::WriteOnly));
    temp.write(Gbk_Lines(Library({Xiang})));
    temp.close();
    const QByteArray whole = Gbk_Lines(Library({Jing, Chun, Deng}));
    QFile lib(viewer.m_Fixture.Path());
    QVERIFY(lib.open(QIODevice::WriteOnly));
    // The last 10 bytes are 尽 with its line end (4), then the note and end lines (3 each), so the
    // first part stops inside the last poem's only line.
    lib.write(whole.left(whole.size() - 10));
    // Without this the first part could stay in QFile's own buffer, and the watch would see an
    // empty file instead of a cut one.
    lib.flush();
    // Taken for being written: the watch waits for it to end.
    QTRY_COMPARE_WITH_TIMEOUT(being_written.count(), 1, Deadline_Ms);
    QCOMPARE(reread.count(), 0);
    lib.write(whole.right(10));
    lib.close();
    QTRY_COMPARE_WITH_TIMEOUT(reread.count(), 1, Deadline_Ms);
    QCOMPARE(w.Index().Poem_Count(), 3);
    QVERIFY(Page_Text(w).contains(QStringLiteral("春眠不觉晓")));
    QVERIFY(!Page_Text(w).contains(QStringLiteral("相思")));
    QCOMPARE(reread.count(), 1);
}

void Tst_Library_Watch::the_place_outlives_a_library_being_changed_data()
{
    QTest::addColumn<bool>("chosen");
    QTest::addColumn<Disturbances>("steps");

    using D = Disturbance;
    const QString at_last = QStringLiteral("4 / 4");
    const QString changing = QStringLiteral("4 / 4（库文件正在改动）");
    const QString last_poem = QStringLiteral("第3首");
    // The last step of the rows with a pausing writer. The byte count is unused, since the writer
    // goes on from where it stopped.
    const D rest{D::Write_The_Rest, 0, D::Reread, at_last, last_poem};
    // 76 + 7 = 83 bytes: two whole poems and the title line of the third. The file ends with a
    // line end, but inside a record.
    QTest::newRow("a writer pausing inside a record: the last whole library stays on the page until the rest")
        << false
        << Disturbances{{D::Truncate_And_Write, Bytes_Of_Poems(2) + 7, D::Being_Written, changing, last_poem}, rest};
    QTest::newRow("a writer pausing inside a character: the same")
        << false
        << Disturbances{{D::Truncate_And_Write, Bytes_Of_Poems(1) + 10, D::Being_Written, changing, last_poem}, rest};
    QTest::newRow("a writer pausing with the file empty: the same")
        << false << Disturbances{{D::Truncate_And_Write, 0, D::Being_Written, changing, last_poem}, rest};
    // 76 bytes end just after an end line, so they pass for a whole library of two poems. The
    // reader's fourth poem is not in it, and the page falls back to the last one there is, until
    // the rest brings the poem back.
    QTest::newRow("a writer pausing where a record ends: the poems so far, then the reader's poem again")
        << false
        << Disturbances{{D::Truncate_And_Write, Bytes_Of_Poems(2), D::Reread, QStringLiteral("2 / 2"), "第1首"}, rest};
    QTest::newRow("the library renamed away and back: the place stays")
        << false
        << Disturbances{{D::Rename_Away, 0, D::Missing, QStringLiteral("4 / 4（库文件暂时不在）"), last_poem},
                        {D::Rename_Back, 0, D::Reread, at_last, last_poem}};
    // Saving 0 bytes puts an empty file in place by a rename. No writer is at work, yet it is
    // expected to be treated like a file being written.
    QTest::newRow("an empty file saved over it, then the library: the place stays")
        << false
        << Disturbances{{D::Save_Part, 0, D::Being_Written, changing, last_poem},
                        {D::Save_Part, Four_Bytes.size(), D::Reread, at_last, last_poem}};
    // A lone category line is a whole library, so it is read, unlike the empty file; with no poem
    // to show, the page gives way to the cover.
    QTest::newRow("a library without poems for a while: the cover, then the reader's poem again")
        << false
        << Disturbances{{D::Save_No_Poems, 0, D::Reread, QString(), QString()},
                        {D::Save_Part, Four_Bytes.size(), D::Reread, at_last, last_poem}};
    QTest::newRow("a chosen list through a library without poems: the list and its poem come back")
        << true
        << Disturbances{
               {D::Save_No_Poems, 0, D::Reread, QString(), QString()},
               {D::Save_Part, Four_Bytes.size(), D::Reread, QStringLiteral("2 / 2（查询所选，全库4首）"), last_poem}};
    // The list holds the second and fourth poem. The first two poems of the library leave it only
    // 第1首, and yet the fourth must be back in the list after the next save.
    QTest::newRow("a chosen list through a library with part of it: the list comes back whole")
        << true
        << Disturbances{
               {D::Save_Part, Bytes_Of_Poems(2), D::Reread, QStringLiteral("1 / 1（查询所选，全库2首）"), "第1首"},
               {D::Save_Part, Four_Bytes.size(), D::Reread, QStringLiteral("2 / 2（查询所选，全库4首）"), last_poem}};
}

// Whatever another program leaves in the file for a while, the viewer
// shows only whole libraries, and the reader's poem and list come back
// with the library.
void Tst_Library_Watch::the_place_outlives_a_library_being_changed()
{
    QFETCH(bool, chosen);
    QFETCH(Disturbances, steps);

    Shown_Viewer viewer(Four_Bytes);
    QVERIFY(viewer.Show());
    Viewer_Window &w = viewer.m_Window;
    if (chosen) {
        // The second and the last poem.
        bool opened = false;
        While_Open<Viewer_Search_Dialog>(Control<QPushButton>(w, "lyzz_but"), [&](Viewer_Search_Dialog &dialog) {
            opened = true;
            for (const char *step : {"click 1", "ctrl 3", "press 选择"})
                QVERIFY(Search_Step(dialog, QString::fromUtf8(step).section(u' ', 0, 0),
                                    QString::fromUtf8(step).section(u' ', 1)));
        });
        QVERIFY(opened);
    }
    // Goes to the end of the list being browsed: "4 / 4", or "2 / 2" of the chosen poems. Both are
    // 第3首.
    w.Last();
    auto *watch = w.findChild<Library_Watch *>();
    QVERIFY(watch);
    QSignalSpy reread(&w, &Viewer_Window::Library_Reread);
    QSignalSpy being_written(watch, &Library_Watch::Being_Written);
    QSignalSpy missing(watch, &Library_Watch::Missing);
    const QString path = viewer.m_Fixture.Path();
    const QString away = path + QStringLiteral(".away");
    // Lives outside the loop, so that the file stays open from the step that truncates it to the
    // step that writes the rest.
    QFile writer(path);
    for (const Disturbance &step : steps) {
        // Taken before the action and in the order of Disturbance::Seen, so that a signal from an
        // earlier step cannot end the wait of this one.
        const int seen_before[] = {int(being_written.count()), int(missing.count()), int(reread.count())};
        switch (step.m_Action) {
        case Disturbance::Truncate_And_Write:
            // Unbuffered, so each write reaches the file at once while it stays open.
            QVERIFY(writer.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered));
            QCOMPARE(writer.write(Four_Bytes.left(step.m_Bytes)), step.m_Bytes);
            break;
        case Disturbance::Write_The_Rest:
            // The position is where the first write ended: after 83 bytes the remaining 57 of the
            // 140 follow.
            QVERIFY(writer.write(Four_Bytes.mid(writer.pos())) > 0);
            writer.close();
            break;
        case Disturbance::Rename_Away: QVERIFY(QFile::rename(path, away)); break;
        case Disturbance::Rename_Back: QVERIFY(QFile::rename(away, path)); break;
        case Disturbance::Save_Part: {
            Posix_File_Ops ops;
            QCOMPARE(Replace_Lib(ops, path, Four_Bytes.left(step.m_Bytes)), Replace_Step::None);
            break;
        }
        case Disturbance::Save_No_Poems: Save_As_The_Manager_Does(viewer.m_Fixture, {"[五言绝句]"}); break;
        }
        const QSignalSpy *spies[] = {&being_written, &missing, &reread};
        // More than before, not exactly one more, because the watch may tell the same state again
        // while the test waits.
        QTRY_VERIFY_WITH_TIMEOUT(spies[step.m_Seen]->count() > seen_before[step.m_Seen], Deadline_Ms);
        // The step's number from its address in the list, which works only because the loop takes
        // each step by reference.
        const QString where = QStringLiteral("after step %1").arg(&step - steps.constData());
        // On the cover there is no position or poem to compare, only that the page is hidden.
        if (step.m_Position.isEmpty()) {
            QVERIFY2(Control<QTextEdit>(w, "rText1")->isHidden(), qPrintable(where));
            continue;
        }
        QVERIFY2(!Control<QTextEdit>(w, "rText1")->isHidden(), qPrintable(where));
        QCOMPARE(Control<QLabel>(w, "Browse_Position")->text(), step.m_Position);
        QVERIFY2(Page_Text(w).contains(step.m_Page), qPrintable(where + u' ' + Page_Text(w)));
    }
    // Nothing half-written was ever read.
    QVERIFY(w.Index().Poem_Count() == 4);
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
    // Stays -1 when the dialog never opens, which then fails the comparison with 2 below.
    int poems_while_open = -1;
    While_Open<Viewer_Search_Dialog>(Control<QPushButton>(w, "lyzz_but"), [&](Viewer_Search_Dialog &dialog) {
        Save_As_The_Manager_Does(viewer.m_Fixture, Library({Jing, Chun, Deng}));
        // The watch has seen the new library, and the window put it off.
        QTRY_VERIFY_WITH_TIMEOUT(seen.count() >= 1, Deadline_Ms);
        poems_while_open = w.Index().Poem_Count();
        dialog.reject();
    });
    // The dialog was open when the count was taken, so it is still the old library's; the third
    // poem comes only after the dialog has closed.
    QCOMPARE(poems_while_open, 2);
    QTRY_COMPARE_WITH_TIMEOUT(reread.count(), 1, Deadline_Ms);
    QCOMPARE(w.Index().Poem_Count(), 3);
}

void Tst_Library_Watch::folds_once_the_library_is_searched_data()
{
    QTest::addColumn<bool>("searched");

    QTest::newRow("a library never searched: no fold, at the start nor after a reread") << false;
    QTest::newRow("a library searched: the reread's bytes are folded beside the page") << true;
}

void Tst_Library_Watch::folds_once_the_library_is_searched()
{
    QFETCH(bool, searched);
    Shown_Viewer viewer(Gbk_Lines(Library({Jing, Chun})));
    QVERIFY(viewer.Show());
    Viewer_Window &w = viewer.m_Window;
    QVERIFY(w.Index_Is_Ready());
    // Showing the library must not start the fold: it is neither on its way nor made.
    QVERIFY(!w.Index().m_Folded.Coming() && !w.Index().m_Folded.Made());
    if (searched) {
        // Opening the dialog is enough to count as a search; nothing is typed into it.
        While_Open<Viewer_Search_Dialog>(Control<QPushButton>(w, "lyzz_but"), [&](Viewer_Search_Dialog &dialog) {
            // A fold of two poems may be finished by the time of this look, so either state
            // passes.
            QVERIFY(w.Index().m_Folded.Coming() || w.Index().m_Folded.Made());
            dialog.reject();
        });
    }
    QSignalSpy reread(&w, &Viewer_Window::Library_Reread);
    Save_As_The_Manager_Does(viewer.m_Fixture, Library({Jing, Chun, Deng}));
    QTRY_COMPARE_WITH_TIMEOUT(reread.count(), 1, Deadline_Ms);
    if (searched) {
        // The fold may come after the reread has been told, so it is waited for separately. The
        // three poems have three authors.
        QTRY_VERIFY_WITH_TIMEOUT(w.Index().m_Folded.Ready(), Deadline_Ms);
        QCOMPARE(w.Index().m_Folded.Made()->m_Authors.size(), size_t(3));
    } else {
        QVERIFY(!w.Index().m_Folded.Coming() && !w.Index().m_Folded.Made());
    }
}

void Tst_Library_Watch::what_an_indexed_reread_does_data()
{
    // Four flags in this order, as the rows use them: another change told meanwhile, a dialog
    // open, bytes that may replace the library, the file still as it was when read.
    QTest::addColumn<Reread_Seen>("seen");
    QTest::addColumn<Reread_Step>("step");

    QTest::newRow("a whole library, the file as it was when read: taken")
        << Reread_Seen{false, false, true, true} << Reread_Step::Take;
    QTest::newRow("another change told meanwhile: read again at once")
        << Reread_Seen{true, false, true, true} << Reread_Step::Read_Again;
    // Differs from the row before only in the open dialog, and fixes the order of the two: the
    // newer change is acted on first.
    QTest::newRow("another change told meanwhile, a dialog open: read again, which then waits")
        << Reread_Seen{true, true, true, true} << Reread_Step::Read_Again;
    QTest::newRow("a dialog open on the library: looked at later")
        << Reread_Seen{false, true, true, true} << Reread_Step::Look_Later;
    QTest::newRow("bytes that may not replace the library read: looked at later")
        << Reread_Seen{false, false, false, true} << Reread_Step::Look_Later;
    QTest::newRow("the file changed since it was read, the watch not told yet: looked at later")
        << Reread_Seen{false, false, true, false} << Reread_Step::Look_Later;
}

void Tst_Library_Watch::what_an_indexed_reread_does()
{
    QFETCH(Reread_Seen, seen);
    QFETCH(Reread_Step, step);
    // The answer depends on the four flags alone, so cases that are hard to time with real files
    // are checked here without a window.
    QCOMPARE(Next_Reread_Step(seen), step);
}

// While the library read anew is indexed, the page, the keys and the
// position line go on with the library shown, without a busy cursor; the
// poem the reader turned to meanwhile is the one kept.
void Tst_Library_Watch::the_library_shown_serves_while_the_new_one_is_indexed()
{
    Shown_Viewer viewer(Four_Bytes);
    QVERIFY(viewer.Show());
    Viewer_Window &w = viewer.m_Window;
    w.Last();
    Held_Index held;
    // Set after the first library is shown and before the save, so the index held back is that of
    // the reread.
    w.Index_By(held.Step());
    QSignalSpy reread(&w, &Viewer_Window::Library_Reread);

    Save_As_The_Manager_Does(viewer.m_Fixture, Numbered_Poems(6));
    // From here until Let_All_Go the new library has been read but its index is not there, which
    // is the state the next checks need.
    QTRY_COMPARE_WITH_TIMEOUT(held.Started(), 1, Deadline_Ms);
    QCOMPARE(w.Index().Poem_Count(), 4);
    QVERIFY(Page_Text(w).contains(QStringLiteral("第3首")));
    // One poem back, from the fourth to the third. After the reread the same poem must be shown at
    // "3 / 6", not the one that was open when the save came.
    Press(w, Qt::Key_Left);
    QCOMPARE(Control<QLabel>(w, "Browse_Position")->text(), QStringLiteral("3 / 4"));
    QVERIFY(Page_Text(w).contains(QStringLiteral("第2首")));
    // The attribute is set once a widget is given a cursor of its own, so its absence shows that
    // the window put up none.
    QVERIFY(!w.testAttribute(Qt::WA_SetCursor));
    QCOMPARE(reread.count(), 0);

    held.Let_All_Go();
    QTRY_COMPARE_WITH_TIMEOUT(reread.count(), 1, Deadline_Ms);
    QCOMPARE(w.Index().Poem_Count(), 6);
    QCOMPARE(Control<QLabel>(w, "Browse_Position")->text(), QStringLiteral("3 / 6"));
    QVERIFY(Page_Text(w).contains(QStringLiteral("第2首")));
}

void Tst_Library_Watch::the_newest_file_wins_data()
{
    QTest::addColumn<QByteArray>("meanwhile");
    // The poem counts of the libraries the window takes, in order. The first change has five
    // poems, so a 5 in the list would mean that its outdated index was used.
    QTest::addColumn<QList<int>>("taken");
    QTest::addColumn<QString>("position");

    QTest::newRow("another library saved while the first change is indexed: that one alone is taken")
        << Gbk_Lines(Numbered_Poems(6)) << QList<int>{6} << QStringLiteral("4 / 6");
    // The 5 bytes are the end line (3) and the CR LF of the note before it, so the last record is
    // left open.
    QTest::newRow("the file cut short while the first change is indexed: none is taken, the library shown stays")
        << Gbk_Lines(Numbered_Poems(6)).chopped(5) << QList<int>() << QStringLiteral("4 / 4（库文件正在改动）");
}

// A change while the library read anew is indexed makes that index old
// before it is there: it is never shown, and the newest whole file is.
void Tst_Library_Watch::the_newest_file_wins()
{
    QFETCH(QByteArray, meanwhile);
    QFETCH(QList<int>, taken);
    QFETCH(QString, position);

    Shown_Viewer viewer(Four_Bytes);
    QVERIFY(viewer.Show());
    Viewer_Window &w = viewer.m_Window;
    w.Last();
    Held_Index held;
    w.Index_By(held.Step());
    auto *watch = w.findChild<Library_Watch *>();
    QVERIFY(watch);
    QSignalSpy being_written(watch, &Library_Watch::Being_Written);
    QSignalSpy changed(watch, &Library_Watch::Changed);
    // The poems of each library taken.
    QList<int> seen;
    // Notes the count at each reread, since the index afterwards would not show that another one
    // was taken in between.
    connect(&w, &Viewer_Window::Library_Reread, &w, [&] { seen.append(w.Index().Poem_Count()); });

    Save_As_The_Manager_Does(viewer.m_Fixture, Numbered_Poems(5));
    // The second save must come while the first change is being indexed, so the test waits until
    // that index has started.
    QTRY_COMPARE_WITH_TIMEOUT(held.Started(), 1, Deadline_Ms);
    Posix_File_Ops ops;
    QCOMPARE(Replace_Lib(ops, viewer.m_Fixture.Path(), meanwhile), Replace_Step::None);
    // The first change was told once already. The second comes as Changed when the file is whole
    // and as Being_Written when it is cut short, so the sum covers both rows.
    QTRY_VERIFY_WITH_TIMEOUT(changed.count() + being_written.count() > 1, Deadline_Ms);
    // Counted before the index is let go, so that only a look made after it can end the wait
    // below.
    const int written_before = int(being_written.count());
    held.Let_All_Go();
    if (taken.isEmpty()) {
        // The index of the first change is dropped; the watch then looks
        // again and finds the file still cut short.
        QTRY_VERIFY_WITH_TIMEOUT(being_written.count() > written_before, Deadline_Ms);
    } else {
        QTRY_COMPARE_WITH_TIMEOUT(seen.size(), taken.size(), Deadline_Ms);
    }
    // The whole list is compared, so an additional library, or one in the wrong order, fails as
    // well.
    QCOMPARE(seen, taken);
    QCOMPARE(Control<QLabel>(w, "Browse_Position")->text(), position);
    QVERIFY(Page_Text(w).contains(QStringLiteral("第3首")));
}

// A class with Q_OBJECT in a .cpp file needs its moc output included below it, or its slots and
// meta-object would not be found.
QTEST_MAIN(Tst_Library_Watch)
#include "tst_library_watch.moc"
