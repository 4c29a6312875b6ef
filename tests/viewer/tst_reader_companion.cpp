/*
 * Drives whole viewer windows through what accompanies reading: favourites, the history of poems
 * read, the poet's page, pictures of the page, the context menu and the line naming a poem's form.
 * Each test builds its own library fixture and opens one or more viewers on it, then acts through
 * keys, clicks or window calls and checks the browse list, the position label, the page or the
 * files written. Tests that keep lists give the viewer a temporary directory first, and a further
 * viewer on the same fixture and directory shows what reached the disk. Dialogs block their
 * caller, so they are inspected from a timer or a helper while open.
 */
#include "controls.h"
#include "deadline.h"
#include "enter_presses_buttons.h"
#include "key_driving.h"
#include "lib_fixture.h"
#include "page_picture.h"
#include "page_view.h"
#include "poet_page.h"
#include "poets_file.h"
#include "reading_store.h"
#include "scripted_prompter.h"
#include "shown_viewer.h"
#include "two_categories.h"
#include "vertical_page.h"
#include "viewer_settings.h"
#include "viewer_window.h"
#include "whole_files.h"

#include <QClipboard>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QSaveFile>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTimer>

#include <functional>

namespace {

// A viewer on its own library keeping its lists in dir.
struct Keeping_Viewer : Shown_Viewer
{
    Keeping_Viewer(const QByteArray &bytes, const QString &dir, Viewer_Settings *settings = nullptr)
        : Shown_Viewer(bytes, settings)
    {
        // The directory is set in the constructor, so it is known before a test calls Show().
        m_Window.Keep_Reading_In(dir);
    }
};

// A second viewer on the library of another.
struct Second_Viewer
{
    // The window works on the fixture's own directory, so the fixture must outlive this object.
    // Nothing is loaded or shown here: a test calls Load_Library() itself, and show() only where
    // it needs an active window.
    Second_Viewer(const Lib_Fixture &fixture, const QString &dir) : m_Window(fixture.Dir(), m_Prompter)
    {
        m_Window.Keep_Reading_In(dir);
    }
    // Declared before the window because members are built in this order and the window's
    // constructor is handed the prompter. Destruction runs the other way, so the window goes
    // first.
    Scripted_Prompter m_Prompter;
    Viewer_Window m_Window;
};

// Runs act and hands the modal dialog of type Dialog it opened to visit,
// which may close it; it is closed afterwards when still open.
template <class Dialog>
bool With_Dialog(const std::function<void()> &act, const std::function<void(Dialog &)> &visit)
{
    bool opened = false;
    QTimer look;
    look.setSingleShot(true);
    QObject::connect(&look, &QTimer::timeout, [&] {
        if (auto *dialog = qobject_cast<Dialog *>(QApplication::activeModalWidget())) {
            opened = true;
            visit(*dialog);
            // visit may have closed the dialog already, by a button or by Escape. One still open
            // has to be closed here, or its event loop would go on and act would never return.
            if (dialog->isVisible())
                dialog->reject();
        }
    });
    // The timer has to be started before act, since act doesn't return while a modal dialog runs.
    // At zero milliseconds it fires inside the dialog's own event loop, when the dialog is the
    // active modal widget. If act opens nothing, opened stays false and the timer ends with this
    // function.
    look.start(0);
    act();
    return opened;
}

// The page's paragraphs, one a line.
QString Page_Text(const Viewer_Window &w)
{
    // The text comes from the window's page model and not from a widget, so it can be read in
    // either direction of the page.
    QStringList lines;
    for (const Page_Paragraph &paragraph : w.Page().m_Paragraphs)
        lines.append(paragraph.m_Text);
    return lines.join(u'\n');
}

QString Position(const Viewer_Window &w)
{
    return Control<QLabel>(w, "Browse_Position")->text();
}

QStringList Titles(const QList<Kept_Poem> &poems)
{
    QStringList titles;
    for (const Kept_Poem &poem : poems)
        titles.append(poem.m_Poem.m_Title);
    return titles;
}

// The titles of the browse list.
QStringList Listed(const Viewer_Window &w)
{
    QStringList titles;
    // The browse list holds indexes into the library, so each title is looked up in the library's
    // index. Titles come out as stored, whatever script the page is shown in.
    for (int poem : w.Browsing().m_Show_List)
        titles.append(w.Index().m_Poem_Title[poem]);
    return titles;
}

// Shows position pos and makes its poem a favourite with Ctrl+D.
void Favour(Viewer_Window &w, int pos)
{
    // Going to the first poem makes pos count from the start of the browse list, wherever the
    // viewer stood before.
    w.First();
    for (int i = 0; i < pos; ++i)
        w.Next();
    // A shortcut reaches only the active window. With several viewers open, or one that was never
    // shown, the window's method is called directly instead. Both ways toggle, so favouring the
    // same position twice takes the poem out again.
    if (w.isActiveWindow())
        Press_Ctrl(&w, Qt::Key_D);
    else
        w.Toggle_Favourite();
}

void Replace_Library(const Lib_Fixture &fixture, const QByteArray &bytes)
{
    // QSaveFile writes to a temporary file and puts it in place at commit(), so a viewer watching
    // the library never reads a half-written one.
    QSaveFile file(fixture.Path());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    QVERIFY(file.commit());
}

// Whether colour is near the pixel's.
bool Near(QRgb pixel, QColor colour)
{
    // Each channel may be off by up to 39, which takes in slightly blended pixels. For pure blue,
    // (30, 30, 230) counts as near and (60, 60, 255) doesn't.
    return qAbs(qRed(pixel) - colour.red()) < 40 && qAbs(qGreen(pixel) - colour.green()) < 40
        && qAbs(qBlue(pixel) - colour.blue()) < 40;
}

// The middle of the pixels of the picture near colour, or (-1, -1).
QPointF Middle_Of(const QImage &picture, QColor colour)
{
    // Adds up the coordinates of the matching pixels and divides by their number. The result is in
    // the picture's own pixels, so callers divide by its scale before comparing two pictures.
    qreal x = 0;
    qreal y = 0;
    int count = 0;
    for (int row = 0; row < picture.height(); ++row) {
        for (int column = 0; column < picture.width(); ++column) {
            if (Near(picture.pixel(column, row), colour)) {
                x += column;
                y += row;
                ++count;
            }
        }
    }
    return count ? QPointF(x / count, y / count) : QPointF(-1, -1);
}

// Switches w to the library at path and waits until it is shown.
bool Switch_To(Viewer_Window &w, const QString &path)
{
    // The spy is set up before the switch, so a signal sent during Switch_Library() is counted and
    // not waited for in vain. A refused switch gives false at once; a late one gives false after
    // the deadline.
    QSignalSpy switched(&w, &Viewer_Window::Library_Switched);
    return w.Switch_Library(path) && (switched.count() == 1 || switched.wait(Deadline_Ms));
}

} // namespace

class Tst_Reader_Companion : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void favourites_across_restarts_data();
    void favourites_across_restarts();
    void favourites_with_no_poem_on_the_page();
    void favourites_found_again_after_a_reread();
    void two_viewers_keep_each_others_favourites();
    void damaged_favourites_file();
    void each_library_keeps_its_own();
    void poems_read_last_data();
    void poems_read_last();
    void poets_page_data();
    void poets_page();
    void a_click_on_the_author_opens_the_poets_page_data();
    void a_click_on_the_author_opens_the_poets_page();
    void escape_closes_the_poets_page();
    void picture_of_the_page_data();
    void picture_of_the_page();
    void picture_file_names_data();
    void picture_file_names();
    void menu_entries();
    void form_line_data();
    void form_line();
};

void Tst_Reader_Companion::initTestCase()
{
    // Qt Test calls this slot once before the others, so the setup on the application holds for
    // every test.
    Press_Buttons_On_Enter(*qApp);
}

void Tst_Reader_Companion::favourites_across_restarts_data()
{
    QTest::addColumn<QList<int>>("favoured");
    QTest::addColumn<QStringList>("favourites");

    QTest::newRow("in the order they were added") << QList<int>{3, 0, 2} << QStringList{"诗3", "诗0", "诗2"};
    // Position 1 is favoured, then 2, then 1 again: the third press takes 诗1 out and leaves 诗2
    // alone.
    QTest::newRow("Ctrl+D again takes one out") << QList<int>{1, 2, 1} << QStringList{"诗2"};
}

void Tst_Reader_Companion::favourites_across_restarts()
{
    QFETCH(QList<int>, favoured);
    QFETCH(QStringList, favourites);
    QTemporaryDir dir;
    const QByteArray lib = Gbk_Lines(Numbered_Poems(5));
    Lib_Fixture fixture(lib);
    {
        // The first viewer lives in a block of its own and is gone before the second is built, so
        // the second can know the favourites only from disk.
        Second_Viewer first(fixture, dir.path());
        QVERIFY(first.m_Window.Load_Library());
        first.m_Window.show();
        QVERIFY(QTest::qWaitForWindowActive(&first.m_Window));
        for (int pos : favoured)
            Favour(first.m_Window, pos);
        // 诗1 is no favourite at the end of either row, so its star must not show. In the second
        // row 诗1 is the very page on view, whose star the last Ctrl+D has just removed.
        QVERIFY(Page_Text(first.m_Window).contains(QStringLiteral("诗1 ★")) == favourites.contains("诗1"));
        first.m_Window.close();
    }
    Second_Viewer again(fixture, dir.path());
    Viewer_Window &w = again.m_Window;
    QVERIFY(w.Load_Library());
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QCOMPARE(Titles(w.Reading().Favourites()), favourites);
    QTest::keyClick(&w, Qt::Key_D, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(Listed(w), favourites);
    // With three favourites out of five poems the label reads "1 / 3（收藏，全库5首）".
    QCOMPARE(Position(w), QStringLiteral("1 / %1（收藏，全库5首）").arg(favourites.size()));
    QVERIFY(w.Shows_Favourite());
    QVERIFY2(Page_Text(w).contains(favourites.first() + QStringLiteral(" ★")), qPrintable(Page_Text(w)));
    // Only the viewer's data directory holds them, never the library's.
    QCOMPARE(QDir(fixture.Dir()).entryList(QDir::Files), QStringList{"Ly.lib"});
    QCOMPARE(fixture.Bytes(), lib);
}

void Tst_Reader_Companion::favourites_with_no_poem_on_the_page()
{
    QTemporaryDir dir;
    Keeping_Viewer viewer(Gbk_Lines(Numbered_Poems(3)), dir.path());
    QVERIFY(viewer.Show());
    Viewer_Window &w = viewer.m_Window;
    // On the cover there is no poem to keep.
    w.Toggle_Favourite();
    // The refused toggle is answered with one beep and no message.
    QCOMPARE(viewer.m_Prompter.m_Beeps, 1);
    QTest::keyClick(&w, Qt::Key_D, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(Texts(viewer.m_Prompter.m_Shown), QStringList{"还没有收藏的诗。按 Ctrl+D 收藏页上的诗。"});
    // Asking for an empty list of favourites only shows the hint. The browse list keeps all three
    // poems and the page stays hidden behind the cover.
    QCOMPARE(w.Browsing().Show_Count(), 3);
    QVERIFY(Control<Page_View>(w, "rText1")->isHidden());
}

// 早发白帝城 moves after poems added before it, and into the other category.
void Tst_Reader_Companion::favourites_found_again_after_a_reread()
{
    QTemporaryDir dir;
    Keeping_Viewer viewer(Base, dir.path());
    QVERIFY(viewer.Show());
    Viewer_Window &w = viewer.m_Window;
    Favour(w, 2);
    Favour(w, 0);
    // The spy must exist before the file changes. No call tells the viewer to reread: it notices
    // the new file by itself while the wait below runs the event loop.
    QSignalSpy reread(&w, &Viewer_Window::Library_Reread);
    Replace_Library(viewer.m_Fixture, Gbk_Blocks({H5, P3, P2, H7, P1, P0}));
    QTRY_COMPARE_WITH_TIMEOUT(reread.count(), 1, Deadline_Ms);
    // 静夜思 was on the page when the file changed, and it must still be there with its star after
    // the reread.
    QVERIFY(Page_Text(w).contains(QStringLiteral("静夜思 ★")));
    QTest::keyClick(&w, Qt::Key_D, Qt::ControlModifier | Qt::ShiftModifier);
    // 早发白帝城 went from index 2 to 1 and 静夜思 from 0 to 3. The list follows the poems to their new
    // indexes and keeps the order in which they were favoured.
    QCOMPARE(w.Browsing().m_Show_List, (QList<int>{1, 3}));
    QCOMPARE(Listed(w), (QStringList{"早发白帝城", "静夜思"}));
}

// Each viewer read the file before the other changed it.
void Tst_Reader_Companion::two_viewers_keep_each_others_favourites()
{
    QTemporaryDir dir;
    Keeping_Viewer one(Gbk_Lines(Numbered_Poems(4)), dir.path());
    Second_Viewer other(one.m_Fixture, dir.path());
    QVERIFY(one.Show());
    QVERIFY(other.m_Window.Load_Library());
    Favour(one.m_Window, 1);
    // This viewer loaded its lists before 诗1 was added by the first one. Saving only what it
    // remembers would lose 诗1, so a change has to be merged with what the file holds by then.
    Favour(other.m_Window, 3);
    Favour(one.m_Window, 2);
    Second_Viewer later(one.m_Fixture, dir.path());
    QVERIFY(later.m_Window.Load_Library());
    // The order is that of adding across both viewers: 诗1 from one, 诗3 from the other, then 诗2
    // from the first again.
    QCOMPARE(Titles(later.m_Window.Reading().Favourites()), (QStringList{"诗1", "诗3", "诗2"}));
    // The other's favourite is the one's too: Ctrl+D takes it out.
    Favour(one.m_Window, 3);
    // This viewer loaded while 诗3 was still a favourite, so showing the list has to take up the
    // removal made since.
    later.m_Window.Show_Favourites();
    QCOMPARE(Listed(later.m_Window), (QStringList{"诗1", "诗2"}));
}

void Tst_Reader_Companion::damaged_favourites_file()
{
    QTemporaryDir dir;
    Lib_Fixture fixture(Gbk_Lines(Numbered_Poems(2)));
    // The store's file name is derived from the library's path. The canonical path resolves
    // symbolic links, which a temporary directory may lie behind, so the test names the same file
    // as the viewer. It is empty for a missing file, so the fixture must exist first.
    const QString file = Reading_Store::File_For(dir.path(), QFileInfo(fixture.Path()).canonicalFilePath());
    QVERIFY(QDir().mkpath(dir.path()));
    // The closing brace is missing, so this isn't valid JSON. It is written before the viewer
    // loads, which has to cope with it on start.
    QVERIFY(Write_File(file, "{\"favourites\": [{\"title\": 3}]"));
    Second_Viewer viewer(fixture, dir.path());
    Viewer_Window &w = viewer.m_Window;
    QVERIFY(w.Load_Library());
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    // The unreadable bytes are kept unchanged under a second name, so saving a new list doesn't
    // destroy them.
    QCOMPARE(File_Bytes(file + QStringLiteral(".damaged")), QByteArray("{\"favourites\": [{\"title\": 3}]"));
    Favour(w, 1);
    // A new store opened on the same file finds just the poem added now, which shows that the file
    // is valid again.
    QCOMPARE(Titles(Reading_Store(file).Favourites()), QStringList{"诗1"});
    QVERIFY(viewer.m_Prompter.m_Shown.isEmpty());
}

// Another library of the shelf has favourites of its own, and the first's
// come back with it.
void Tst_Reader_Companion::each_library_keeps_its_own()
{
    QTemporaryDir dir;
    Keeping_Viewer viewer(Gbk_Lines(Numbered_Poems(3)), dir.path());
    // Both libraries hold the same three poems, so favourites told apart by title alone would show
    // up in the wrong library.
    Lib_Fixture other(Gbk_Lines(Numbered_Poems(3)));
    QVERIFY(viewer.Show());
    Viewer_Window &w = viewer.m_Window;
    Favour(w, 1);
    QVERIFY(Switch_To(w, other.Path()));
    QVERIFY(w.Reading().Favourites().isEmpty());
    // Up to one entry is allowed, for a poem shown by the switch itself; the first library's
    // history must not come along.
    QVERIFY(w.Reading().History().size() <= 1);
    Favour(w, 2);
    QVERIFY(Switch_To(w, viewer.m_Fixture.Path()));
    QCOMPARE(Titles(w.Reading().Favourites()), QStringList{"诗1"});
    w.Show_Favourites();
    // The shelf's name goes first, once it holds two libraries: a Ly.lib
    // elsewhere by its directory's.
    QCOMPARE(Position(w), QDir(viewer.m_Fixture.Dir()).dirName() + QStringLiteral(" · 1 / 1（收藏，全库3首）"));
    QVERIFY(Switch_To(w, other.Path()));
    QCOMPARE(Titles(w.Reading().Favourites()), QStringList{"诗2"});
}

void Tst_Reader_Companion::poems_read_last_data()
{
    QTest::addColumn<QList<int>>("shown");
    QTest::addColumn<QStringList>("history");

    QTest::newRow("newest first") << QList<int>{0, 1, 2} << QStringList{"诗2", "诗1", "诗0"};
    // After 0, 1 and 2 the history is 诗2, 诗1, 诗0. Reading 0 again moves 诗0 to the front without a
    // second entry: 诗0, 诗2, 诗1.
    QTest::newRow("a poem read again is first, once") << QList<int>{0, 1, 2, 0} << QStringList{"诗0", "诗2", "诗1"};
}

void Tst_Reader_Companion::poems_read_last()
{
    QFETCH(QList<int>, shown);
    QFETCH(QStringList, history);
    QTemporaryDir dir;
    Keeping_Viewer viewer(Gbk_Lines(Numbered_Poems(4)), dir.path());
    QVERIFY(viewer.Show());
    Viewer_Window &w = viewer.m_Window;
    // Each walk starts at the first poem and passes those before pos. The expected orders hold
    // with these passes counted: the walk to 2 goes over 0 and 1 and still leaves 诗2, 诗1, 诗0.
    for (int pos : shown) {
        w.First();
        for (int i = 0; i < pos; ++i)
            w.Next();
    }
    QCOMPARE(Titles(w.Reading().History()), history);
    // A poem read last is found from a list it is not in: the whole library then.
    w.Show_Favourites();
    // The argument is a place in the history, newest first, so the last one is the poem read
    // longest ago: 诗0 in the first row, 诗1 in the second.
    w.Show_Read_Poem(int(history.size()) - 1);
    QCOMPARE(w.Index().m_Poem_Title[w.Browsing().m_Show_List[w.Browsing().m_Show_Pos]], history.last());
    // Opening a poem from the history counts as reading it, so it moves to the front.
    QCOMPARE(Titles(w.Reading().History()).first(), history.last());
    // The titles are numbered from 0 and the label from 1, so 诗1 gives "2 / 4". No list name
    // follows, since the whole library is browsed again.
    QCOMPARE(Position(w), QStringLiteral("%1 / 4").arg(history.last().mid(1).toInt() + 1));

    Second_Viewer later(viewer.m_Fixture, dir.path());
    QVERIFY(later.m_Window.Load_Library());
    // Only the size is compared: the poem reopened above changed the order but not the number of
    // entries.
    QCOMPARE(later.m_Window.Reading().History().size(), history.size());
}

void Tst_Reader_Companion::poets_page_data()
{
    QTest::addColumn<int>("pos");
    QTest::addColumn<int>("script");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("life");
    QTest::addColumn<QString>("count");
    // These are titles as stored, because Listed() reads the index. That is why 枫桥夜泊 stays
    // simplified even in the row shown in traditional characters.
    QTest::addColumn<QStringList>("poems");

    QTest::newRow("a poet with a life, in the stored script")
        << 0 << int(Page_Script::Stored) << "李白"
        << "李白，字太白，號青蓮居士。"
        << "本库收其诗2首。" << QStringList{"静夜思", "早发白帝城"};
    QTest::newRow("the same life in simplified characters") << 0 << int(Page_Script::Simplified) << "李白"
                                                            << "李白，字太白，号青莲居士。"
                                                            << "本库收其诗2首。" << QStringList{"静夜思", "早发白帝城"};
    // The library has the poet as 张继 and the poets file as 張繼, so the lookup must match across
    // scripts. His life is written in simplified characters and has to be converted for the page.
    QTest::newRow("a poet the poets file names in the other script") << 3 << int(Page_Script::Traditional) << "張繼"
                                                                     << "張繼，字懿孫。"
                                                                     << "本库收其诗1首。" << QStringList{"枫桥夜泊"};
    // The poets file does name 孟浩然, but with an empty life, and the page then shows a sentence in
    // its place.
    QTest::newRow("a poet without a life says so") << 1 << int(Page_Script::Stored) << "孟浩然"
                                                   << "资料中没有这位诗人的生平。"
                                                   << "本库收其诗1首。" << QStringList{"春晓"};
}

void Tst_Reader_Companion::poets_page()
{
    QFETCH(int, pos);
    QFETCH(int, script);
    QFETCH(QString, name);
    QFETCH(QString, life);
    QFETCH(QString, count);
    QFETCH(QStringList, poems);
    Viewer_Settings settings;
    settings.Set_Script(Page_Script(script));
    Shown_Viewer viewer(Base, &settings);
    // The poets file is written before Show(), so it is in place when the viewer starts.
    QVERIFY(Write_File(Poets_Path(viewer.m_Fixture.Path()),
                       Poets_Bytes({Poet{QStringLiteral("李白"), QStringLiteral("李白，字太白，號青蓮居士。")},
                                    Poet{QStringLiteral("張繼"), QStringLiteral("张继，字懿孙。")},
                                    Poet{QStringLiteral("孟浩然"), QString()}})));
    QVERIFY(viewer.Show());
    Viewer_Window &w = viewer.m_Window;
    w.First();
    for (int i = 0; i < pos; ++i)
        w.Next();
    const bool opened = With_Dialog<Poet_Page>([&w] { Press_Ctrl(&w, Qt::Key_I); },
                                               [&](Poet_Page &page) {
                                                   QCOMPARE(Control<QLabel>(page, "Poet_Name")->text(), name);
                                                   QCOMPARE(page.findChild<QLabel *>("Poet_Life")->text(), life);
                                                   QCOMPARE(Control<QLabel>(page, "Poet_Count")->text(), count);
                                                   // This button makes the poet's poems the browse
                                                   // list, which is checked once the dialog is gone.
                                                   page.findChild<QPushButton *>("Poet_Poems")->click();
                                               });
    QVERIFY(opened);
    QCOMPARE(Listed(w), poems);
    // A script other than the stored one adds its note after the list's name.
    const QString position = QStringLiteral("1 / %1（%2的诗作，全库4首）").arg(poems.size()).arg(name);
    QVERIFY2(Position(w).startsWith(position), qPrintable(Position(w)));
    // With no favourites, 收藏的诗 leaves the poet's poems the list.
    w.Show_Favourites();
    QVERIFY2(Position(w).startsWith(position), qPrintable(Position(w)));
}

void Tst_Reader_Companion::a_click_on_the_author_opens_the_poets_page_data()
{
    QTest::addColumn<int>("direction");
    QTest::newRow("on the rows") << int(Page_Direction::Horizontal);
    QTest::newRow("on the columns") << int(Page_Direction::Vertical);
}

void Tst_Reader_Companion::a_click_on_the_author_opens_the_poets_page()
{
    QFETCH(int, direction);
    Viewer_Settings settings;
    settings.Set_Direction(Page_Direction(direction));
    Shown_Viewer viewer(Base, &settings);
    QVERIFY(viewer.Show());
    Viewer_Window &w = viewer.m_Window;
    w.First();
    auto *page = Control<Page_View>(w, "rText1");
    QWidget *area = page->viewport();
    QPoint on_author;
    QPoint beside;
    if (Page_Direction(direction) == Page_Direction::Horizontal) {
        // Block 0 is the title and block 1 the author.
        const QTextBlock author = page->document()->findBlockByNumber(1);
        QCOMPARE(author.text(), QStringLiteral("李白"));
        // The cursor's rectangle at the start of the block is only a thin line at the name's left
        // edge, so the point is moved 20 pixels right, into the name. The next check makes sure it
        // still falls in the author's block.
        on_author = page->cursorRect(QTextCursor(author)).center() + QPoint(20, 0);
        QCOMPARE(page->cursorForPosition(on_author).block().blockNumber(), 1);
        // The same height as the name but close to the left edge: being on the author's line must
        // not be enough to open the page.
        beside = QPoint(2, on_author.y());
    } else {
        auto *columns = page->findChild<Vertical_Page *>();
        // The columns are drawn by a child widget of the page, so the clicks have to go to it and
        // not to the viewport.
        area = columns;
        const Column_Layout &layout = columns->Layout();
        // The author's first character follows the title's line feed.
        const qsizetype first = layout.m_Text.indexOf(u'\n') + 1;
        // A cell knows the offset of its character in the text as m_At. The cells are searched for
        // that offset, as a cell's own index need not equal it.
        for (qsizetype i = 0; i < layout.m_Cells.size(); ++i) {
            if (layout.m_Cells[i].m_At == first)
                on_author = columns->Cell_Rect(i).center().toPoint();
        }
        QCOMPARE(layout.m_Text.mid(first, 2), QStringLiteral("李白"));
        beside = QPoint(2, 2);
    }
    // A click beside the name opens nothing.
    QCOMPARE(Modal_Opened_By([&] { QTest::mouseClick(area, Qt::LeftButton, {}, beside); }), QString());
    QCOMPARE(Modal_Opened_By([&] { QTest::mouseClick(area, Qt::LeftButton, {}, on_author); }), QStringLiteral("李白"));
}

void Tst_Reader_Companion::escape_closes_the_poets_page()
{
    Shown_Viewer viewer(Base);
    QVERIFY(viewer.Show());
    Viewer_Window &w = viewer.m_Window;
    w.First();
    bool closed = false;
    QVERIFY(With_Dialog<Poet_Page>([&w] { Press_Ctrl(&w, Qt::Key_I); },
                                   [&closed](Poet_Page &page) {
                                       QTest::keyClick(&page, Qt::Key_Escape);
                                       // Noted inside the visit, because With_Dialog closes a
                                       // dialog left open. Afterwards nothing would tell whether
                                       // Escape had closed it.
                                       closed = !page.isVisible();
                                   }));
    QVERIFY(closed);
    // Leaving the poet's page without its button keeps the browse list at all four poems.
    QCOMPARE(w.Browsing().Show_Count(), 4);
    QVERIFY(Position(w).endsWith(QStringLiteral("/ 4")));
}

void Tst_Reader_Companion::picture_of_the_page_data()
{
    QTest::addColumn<int>("direction");
    QTest::addColumn<int>("zoom");

    QTest::newRow("rows") << int(Page_Direction::Horizontal) << 100;
    QTest::newRow("columns") << int(Page_Direction::Vertical) << 100;
    QTest::newRow("rows, zoomed") << int(Page_Direction::Horizontal) << 150;
}

// The picture is the page's view at twice its pixels in a frame: the title
// in blue stands above the author in red in rows, right of it in columns.
void Tst_Reader_Companion::picture_of_the_page()
{
    QFETCH(int, direction);
    QFETCH(int, zoom);
    Viewer_Settings settings;
    settings.Set_Direction(Page_Direction(direction));
    settings.Set_Zoom_Percent(zoom);
    Shown_Viewer viewer(Base, &settings);
    QVERIFY(viewer.Show());
    Viewer_Window &w = viewer.m_Window;
    w.First();
    auto *page = Control<Page_View>(w, "rText1");
    const QImage picture = w.Page_Picture();
    const qreal scale = 2 * w.devicePixelRatioF();
    QCOMPARE(picture.devicePixelRatio(), scale);
    const QSize view = page->viewport()->size();
    // The picture is larger than the view by its frame, which adds less than 80 view pixels to the
    // width. At a device ratio of 1 a view 400 wide gives a picture between 800 and 960 pixels
    // wide.
    QVERIFY(picture.width() > view.width() * scale);
    QVERIFY(picture.height() > view.height() * scale);
    QVERIFY(picture.width() < (view.width() + 80) * scale);

    const QPointF title = Middle_Of(picture, QColor(0, 0, 255));
    const QPointF author = Middle_Of(picture, QColor(255, 0, 0));
    // Middle_Of() gives -1 for a colour it doesn't find, which would make the comparisons below
    // meaningless.
    QVERIFY(title.x() >= 0 && author.x() >= 0);
    if (Page_Direction(direction) == Page_Direction::Horizontal)
        QVERIFY(title.y() < author.y());
    else
        QVERIFY(title.x() > author.x());
    // The rows are whole however far the page was scrolled.
    if (Page_Direction(direction) == Page_Direction::Horizontal) {
        page->verticalScrollBar()->setValue(page->verticalScrollBar()->maximum());
        QCOMPARE(w.Page_Picture(), picture);
        // The view goes back to the top because the grab below needs the title on the screen.
        page->verticalScrollBar()->setValue(0);
    }
    // The page's own pixels at the same place, at one pixel for two.
    const QImage screen = page->viewport()->grab().toImage();
    const QPointF screen_title = Middle_Of(screen, QColor(0, 0, 255));
    const qreal ratio = screen.devicePixelRatio();
    // Both middles are brought to view pixels, and their distance must be the 16 pixels of the
    // frame, give or take 3. At a scale of 2 a title centred at 432 in the picture lies at 216,
    // which fits 200 on the screen.
    QVERIFY(qAbs((title.x() / scale) - (screen_title.x() / ratio) - 16) < 3);
    QVERIFY(qAbs((title.y() / scale) - (screen_title.y() / ratio) - 16) < 3);

    // Cleared first, so that a picture copied by an earlier row can't satisfy the check.
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(&w, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    const QMimeData *copied = QGuiApplication::clipboard()->mimeData();
    QVERIFY(copied && copied->hasFormat(QStringLiteral("image/png")));
    QCOMPARE(QImage::fromData(copied->data(QStringLiteral("image/png")), "PNG").size(), picture.size());

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("静夜思.png"));
    QVERIFY(w.Save_Picture_To(file));
    QCOMPARE(QImage(file).size(), picture.size());
    // The directory doesn't exist, and the failed write must be reported by the return value.
    QVERIFY(!w.Save_Picture_To(dir.filePath(QStringLiteral("no/such/dir.png"))));
}

void Tst_Reader_Companion::picture_file_names_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("file");

    QTest::newRow("a title with its author") << "静夜思（李白）"
                                             << "静夜思（李白）.png";
    // The slash, the backslash and the tab each become one underscore.
    QTest::newRow("separators and controls as _, as the print's") << "a/b\\c\td"
                                                                  << "a_b_c_d.png";
    QTest::newRow("a leading dot as _") << ".隐"
                                        << "_隐.png";
    // An empty name falls back on print, as it does for the PDF.
    QTest::newRow("nothing left") << ""
                                  << "print.png";
}

void Tst_Reader_Companion::picture_file_names()
{
    QFETCH(QString, name);
    QFETCH(QString, file);
    QCOMPARE(Picture_File_Name(name), file);
}

void Tst_Reader_Companion::menu_entries()
{
    QTemporaryDir dir;
    Keeping_Viewer viewer(Base, dir.path());
    QVERIFY(viewer.Show());
    Viewer_Window &w = viewer.m_Window;
    w.First();
    w.Next();
    auto *page = Control<Page_View>(w, "rText1");
    const QStringList texts = Context_Menu_Texts(page->viewport(), QStringLiteral("收藏"));
    for (const char *entry : {"收藏", "收藏的诗", "最近读过", "诗人", "复制为图片", "保存为图片…"})
        QVERIFY2(texts.contains(entry), qPrintable(texts.join(u' ')));
    // No other step here favours the poem, so this holds only if the helper above also chose the
    // entry 收藏 it was given.
    QVERIFY(w.Shows_Favourite());
    QString read;
    Use_Context_Menu(page->viewport(), [&read](QMenu &menu) {
        for (QAction *action : menu.actions()) {
            if (action->text() == u"最近读过") {
                // The submenu is popped up before its entries are read, so whatever it does on
                // being shown has happened by then.
                action->menu()->popup(QPoint());
                QTRY_VERIFY(action->menu()->isVisible());
                read = action->menu()->actions().value(0)->text();
            }
        }
    });
    // The first entry is the poem read last: First() showed 静夜思, then Next() showed 春晓.
    QCOMPARE(read, QStringLiteral("春晓（孟浩然）"));
}

void Tst_Reader_Companion::form_line_data()
{
    QTest::addColumn<int>("direction");
    QTest::newRow("rows") << int(Page_Direction::Horizontal);
    QTest::newRow("columns") << int(Page_Direction::Vertical);
}

// The form stands quiet under the author in rows, in the column after the
// author's in columns, and in the print and the copy after the author.
void Tst_Reader_Companion::form_line()
{
    QFETCH(int, direction);
    Viewer_Settings settings;
    settings.Set_Direction(Page_Direction(direction));
    Shown_Viewer viewer(Base, &settings);
    QVERIFY(viewer.Show());
    Viewer_Window &w = viewer.m_Window;
    // The last poem is 枫桥夜泊, whose form the test expects to be named 七言绝句.
    w.Last();
    auto *page = Control<Page_View>(w, "rText1");
    const QColor quiet(150, 150, 150);
    if (Page_Direction(direction) == Page_Direction::Horizontal) {
        const QTextBlock form = page->document()->findBlockByNumber(2);
        QCOMPARE(form.text(), QStringLiteral("七言绝句"));
        QCOMPARE(form.begin().fragment().charFormat().foreground().color(), quiet);
        // An alignment can carry vertical flags too, so only its horizontal part is compared.
        QCOMPARE(form.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    } else {
        QString shown;
        QSet<int> columns;
        for (const Column_Cell &cell : page->Columns().Layout().m_Cells) {
            // The form is recognised by its grey alone, so no other text in the columns may have
            // this colour. The characters are joined in the order of the cells.
            if (cell.m_Colour == quiet) {
                shown += cell.m_Shown;
                columns.insert(cell.m_Column);
            }
        }
        QCOMPARE(shown, QStringLiteral("七言绝句"));
        // A set with a single number means that all four characters stand in one column.
        QCOMPARE(columns, QSet<int>{2});
    }
    QCOMPARE(Whole_Poem(w.Page()).split(u'\n').mid(0, 3), (QStringList{"枫桥夜泊", "张继", "七言绝句"}));

    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("page.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    page->Print_To(printer);
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    QVERIFY(text.waitForFinished(Deadline_Ms));
    // Form KC turns Kangxi radicals into ordinary ideographs, ⾔ into 言 for example, so the check
    // doesn't depend on which of the two the PDF names.
    const QString printed = QString::fromUtf8(text.readAllStandardOutput()).normalized(QString::NormalizationForm_KC);
    // Columns come out of the PDF row by row, across them.
    if (Page_Direction(direction) == Page_Direction::Horizontal) {
        QVERIFY2(printed.contains(QStringLiteral("七言绝句")), qPrintable(printed));
    } else {
        for (const QChar c : QStringLiteral("七言绝句"))
            QVERIFY2(printed.contains(c), qPrintable(printed));
    }
}

// QTEST_MAIN creates the application object that initTestCase() reaches as qApp and that the
// windows need.
QTEST_MAIN(Tst_Reader_Companion)
#include "tst_reader_companion.moc"
