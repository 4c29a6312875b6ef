/*
 * Checks that the viewer's settings survive between runs, and that a missing, damaged, unreadable
 * or replaced settings file costs nothing but a line on standard error. A typical test prepares a
 * file or something stranger at the settings path, starts catching standard error, makes a
 * Viewer_Settings on the path, and then reads its values, the caught lines and the disk. Whether
 * something reached the file is mostly judged by a second Viewer_Settings on the same path, not by
 * the first one's memory. The window tests go further and drive a Viewer_Window over a small
 * library built from lines. Tests that need a disk or a device node of their own depend on the
 * private mounts that main asks for before the application object exists, and they are skipped
 * where these cannot be had.
 */
#include "controls.h"
#include "deadline.h"
#include "lib_fixture.h"
#include "page_view.h"
#include "picture_label.h"
#include "private_mounts.h"
#include "scripted_prompter.h"
#include "special_files.h"
#include "viewer_settings.h"
#include "viewer_window.h"
#include "whole_files.h"
#include "window_frame.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <numeric>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Why there are no private mounts, or empty when there are. Set once in main, before the tests
// run, and read by those that mount a disk.
QString No_Mounts;

// Standard error while the object lives, for reading back the lines the
// settings write there.
class Error_Lines
{
public:
    // The descriptor is duplicated in the initializer list, before the body points stderr
    // elsewhere, so the destructor has the old one to go back to.
    Error_Lines() : m_Saved(::dup(2))
    {
        // Text still in the buffer belongs to the old destination and has to leave before the
        // stream is reopened.
        std::fflush(stderr);
        const QByteArray path = QFile::encodeName(m_Temp.filePath(QStringLiteral("stderr")));
        if (!std::freopen(path.constData(), "w", stderr))
            qFatal("cannot catch standard error");
    }
    // The flush comes first, so that late lines end up in the temporary file and not on the
    // restored descriptor. The folder goes after this body, when the members are destroyed.
    ~Error_Lines()
    {
        std::fflush(stderr);
        ::dup2(m_Saved, 2);
        ::close(m_Saved);
    }
    // Gives everything caught since construction, not only what is new since the last call. A test
    // can therefore ask twice and see by the same count that nothing was added in between.
    QStringList Lines() const
    {
        // The file is read by its path, not through the stream, so buffered text would be missed
        // without this.
        std::fflush(stderr);
        // Each line ends in a newline, which would otherwise leave an empty last entry and make
        // the counts one too high.
        return QString::fromLocal8Bit(File_Bytes(m_Temp.filePath(QStringLiteral("stderr"))))
            .split(u'\n', Qt::SkipEmptyParts);
    }

private:
    QTemporaryDir m_Temp;
    int m_Saved;
};

// Changes every setting away from its default.
void Change_All(Viewer_Settings &s)
{
    // Six setters run here, so a test that expects a single error line also shows that the later
    // failures are not reported again.
    s.Set_Zoom_Percent(150);
    s.Set_Script(Page_Script::Traditional);
    s.Set_Direction(Page_Direction::Vertical);
    s.Set_Meter_Shown(true);
    s.Set_Start_At_Poem(true);
    // The tests look this poem up again under the same path and expect place 7.
    s.Set_Last_Poem(QStringLiteral("/a/Ly.lib"), {{QStringLiteral("登鹳雀楼"), QStringLiteral("王之涣")}, 7});
}

// The heading of one poem, enough to build a library and to tell two poems apart.
struct Poem_Line
{
    QString m_Title;
    QString m_Author;
};

// One line for the section, then five for each poem: title, author, verse, note and a closing
// backslash. Three poems give 1 + 3 * 5 = 16 lines. The order of the list is the order of the
// positions the tests expect, counted from 0.
QStringList Library_Lines(const QList<Poem_Line> &poems)
{
    QStringList lines{"[五言绝句]"};
    for (const Poem_Line &p : poems)
        lines << u'<' + p.m_Title + u'>' << u'(' + p.m_Author + u')' << QStringLiteral("诗句") << QStringLiteral("/注")
              << QStringLiteral("\\");
    return lines;
}

// Opens the program the way a user does, through the cover, and returns the position of the poem
// then shown, 0 for the first. The library has to be loaded before.
int Shown_After_Cover_Click(Viewer_Window &w)
{
    QTest::mouseClick(Control<Picture_Label>(w, "Picture1"), Qt::LeftButton);
    return w.Browsing().m_Show_Pos;
}

// The st_mode of what stands at path itself, 0 for nothing.
quint32 Mode_Of(const QString &path)
{
    struct stat st;
    // lstat does not follow a link, so a link answers S_IFLNK whatever it points to. The mask
    // drops the permission bits, so that only a change of type counts.
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? quint32(st.st_mode & S_IFMT) : 0;
}

// What another program left at the settings file's place, made in the
// test's own folders: "fifo", "sparse" (8 GiB, nothing written), "garbage"
// (4,096 random bytes), "device" (a link to a character device node),
// "file link" (a link to a file of settings), "dangling link", "file" (a
// file of settings).
class Settings_Place
{
public:
    // Makes the wanted object at m_Path and puts the reason in m_Why_Not when that fails. The
    // constructor cannot skip a test itself, so the caller has to look at Why_Not before using the
    // place.
    explicit Settings_Place(const QString &kind)
    {
        m_Path = m_Dir.filePath(QStringLiteral("lyview.conf"));
        const QString target = m_Dir.filePath(QStringLiteral("target"));
        if (kind == u"fifo") {
            m_Why_Not = Make_Special(QStringLiteral("fifo"), m_Path);
        } else if (kind == u"sparse") {
            // 8 * 1024 * 1024 * 1024 = 8589934592. The same digits are expected later in the error
            // line.
            m_Why_Not = Make_Special(QStringLiteral("8589934592"), m_Path);
        } else if (kind == u"garbage") {
            QByteArray bytes(4096, '\0');
            // A fixed seed gives the same bytes in each run, so a failure can be repeated.
            QRandomGenerator random(26);
            // fillRange counts in 32-bit words: 4096 / 4 = 1024 of them fill the array exactly.
            random.fillRange(reinterpret_cast<quint32 *>(bytes.data()), bytes.size() / 4);
            m_Why_Not = Write_File(m_Path, bytes) ? QString() : QStringLiteral("no file");
        } else if (kind == u"device") {
            // The node needs a mounted disk, so without private mounts the constructor stops here
            // and passes their reason on.
            if (!No_Mounts.isEmpty()) {
                m_Why_Not = No_Mounts;
                return;
            }
            // Device nodes have to be allowed for this mount, or the node made on it could not be
            // opened as a device.
            m_Disk.emplace(QStringLiteral("size=64k"), Device_Nodes::Allowed);
            m_Why_Not = m_Disk->Failure();
            // Each step runs only while no reason is set, so the first failure is the one told.
            if (m_Why_Not.isEmpty())
                m_Why_Not = Make_Char_Device(m_Disk->Path(QStringLiteral("zero")), 1, 5);
            // The node stays on the small disk and only a link to it stands at the settings path.
            // That lets a test check the link and the node separately.
            if (m_Why_Not.isEmpty() && !QFile::link(m_Disk->Path(QStringLiteral("zero")), m_Path))
                m_Why_Not = QStringLiteral("no link");
        } else if (kind == u"file link") {
            if (!Write_File(target, "[page]\nzoom=80\n") || !QFile::link(target, m_Path))
                m_Why_Not = QStringLiteral("no link");
        } else if (kind == u"dangling link") {
            // The target is deliberately not made. If it exists afterwards, something has written
            // through the link.
            if (!QFile::link(target, m_Path))
                m_Why_Not = QStringLiteral("no link");
        } else if (kind == u"file") {
            m_Why_Not = Write_File(m_Path, "[page]\nzoom=80\n") ? QString() : QStringLiteral("no file");
        }
    }
    // Why it could not be made, or an empty string.
    QString Why_Not() const { return m_Why_Not; }
    QString Path() const { return m_Path; }
    // Only the "file link" kind puts a file here. For the others the path is still given, so that
    // a test can check that nothing appeared there.
    QString Target() const { return m_Dir.filePath(QStringLiteral("target")); }
    // The device node, when there is one.
    QString Device() const { return m_Disk ? m_Disk->Path(QStringLiteral("zero")) : QString(); }

private:
    QTemporaryDir m_Dir;
    // Holds a disk for the "device" kind alone. Declared after m_Dir, it is destroyed before the
    // folder with the link to it.
    std::optional<Small_Disk> m_Disk;
    QString m_Path;
    QString m_Why_Not;
};

// What saveGeometry writes for a window with this frame.
QByteArray Saved_Frame(const QRect &frame)
{
    // The widget is not shown, so no window manager can move or shrink the frame before it is
    // saved. That is how frames which fit no screen can be made at all.
    QWidget window;
    window.setGeometry(frame);
    return window.saveGeometry();
}

} // namespace

// Qt Test passes the values of a data column through Qt's meta-type system, which has to know the
// type before addColumn names it. The macro belongs outside any namespace.
Q_DECLARE_METATYPE(Remembered_Poem)

class Tst_Viewer_Settings : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls each of these slots as a test. One whose name ends in _data runs before its
    // namesake and fills the table, and the namesake is then called once for each row.
    void defaults_without_a_file();
    void round_trip();
    void values_that_make_no_sense_data();
    void values_that_make_no_sense();
    void damaged_file_is_kept_aside();
    void unreadable_file_is_never_written_over();
    void unwritable_directory_data();
    void unwritable_directory();
    void window_keeps_the_zoom_the_direction_and_the_poem();
    void library_changed_since_remembered_data();
    void library_changed_since_remembered();
    void only_a_regular_file_is_read_data();
    void only_a_regular_file_is_read();
    void only_a_regular_file_is_written_data();
    void only_a_regular_file_is_written();
    void a_frame_that_fits_no_screen_gives_the_default_data();
    void a_frame_that_fits_no_screen_gives_the_default();
    void the_most_recent_libraries_are_remembered_data();
    void the_most_recent_libraries_are_remembered();
};

void Tst_Viewer_Settings::defaults_without_a_file()
{
    QTemporaryDir dir;
    Error_Lines errors;
    // The folder lyrevale is missing as well as the file, as on a first start.
    Viewer_Settings s(dir.filePath(QStringLiteral("lyrevale/lyview.conf")));
    QCOMPARE(s.Zoom_Percent(), 100);
    QCOMPARE(s.Script(), Page_Script::Stored);
    QCOMPARE(s.Direction(), Page_Direction::Horizontal);
    QVERIFY(!s.Meter_Shown());
    QVERIFY(!s.Start_At_Poem());
    QVERIFY(!s.Last_Poem(QStringLiteral("/a/Ly.lib")));
    // A missing file is the normal first start and gets no error line.
    QVERIFY(errors.Lines().isEmpty());
    // Reading makes no file.
    QVERIFY(!QFileInfo::exists(s.File()));
}

// Each value reaches the file when it changes, without waiting for the end.
void Tst_Viewer_Settings::round_trip()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("lyrevale/lyview.conf"));
    Error_Lines errors;
    Viewer_Settings first(file);
    Change_All(first);
    // A second library shows that each keeps its own poem. Place 0 is the lowest valid one and
    // must not be taken for a missing place.
    first.Set_Last_Poem(QStringLiteral("/b/唐诗.lib"), {{QStringLiteral("静夜思"), QStringLiteral("李白")}, 0});
    // Read while the first object still lives, so nothing here can have been written by its
    // destructor.
    const QString text = QString::fromUtf8(File_Bytes(file));
    for (const char *key : {"zoom=150", "script=traditional", "direction=vertical", "meter=true", "start_at_poem=true"})
        QVERIFY2(text.contains(QLatin1String(key)), qPrintable(text));

    // A new object has only the file to go by, so these values prove that writing and reading
    // agree.
    Viewer_Settings second(file);
    QCOMPARE(second.Zoom_Percent(), 150);
    QCOMPARE(second.Script(), Page_Script::Traditional);
    QCOMPARE(second.Direction(), Page_Direction::Vertical);
    QVERIFY(second.Meter_Shown());
    QVERIFY(second.Start_At_Poem());
    QCOMPARE(second.Last_Poem(QStringLiteral("/a/Ly.lib")),
             std::optional<Remembered_Poem>({{QStringLiteral("登鹳雀楼"), QStringLiteral("王之涣")}, 7}));
    QCOMPARE(second.Last_Poem(QStringLiteral("/b/唐诗.lib")),
             std::optional<Remembered_Poem>({{QStringLiteral("静夜思"), QStringLiteral("李白")}, 0}));
    QVERIFY(!second.Last_Poem(QStringLiteral("/c/Ly.lib")));
    QVERIFY(errors.Lines().isEmpty());
}

void Tst_Viewer_Settings::values_that_make_no_sense_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("zoom");
    QTest::addColumn<Page_Script>("script");
    QTest::addColumn<bool>("poem_kept");
    // Text expected in the error lines, one entry a line and in the same order. An empty list
    // means that nothing may be said.
    QTest::addColumn<QStringList>("told");

    // The group of /a/Ly.lib.
    const QByteArray poem = "[last_poem]\n"
                            "1c57e676fec680a9\\library=/a/Ly.lib\n";
    // The bad zoom falls back to 100 while the script next to it is kept: each key is judged by
    // itself.
    QTest::newRow("a zoom that is no step gives the designed size, the rest stays")
        << QByteArray("[page]\nzoom=133\nscript=simplified\n") << 100 << Page_Script::Simplified << false
        << QStringList{"page/zoom"};
    QTest::newRow("words where numbers belong give the defaults")
        << QByteArray("[page]\nzoom=large\nscript=7\n") << 100 << Page_Script::Stored << false
        << QStringList{"page/zoom", "page/script"};
    // QSettings reads a value with a bare comma as a list of strings. Neither 110 nor 125 is
    // picked from it, and the zoom becomes 100.
    QTest::newRow("a list where one value belongs gives the default")
        << QByteArray("[page]\nzoom=110, 125\nscript=traditional\n") << 100 << Page_Script::Traditional << false
        << QStringList{"page/zoom"};
    QTest::newRow("keys the viewer does not know are left alone")
        << QByteArray("[page]\nzoom=80\ncolour=red\n[other]\nx=1\n") << 80 << Page_Script::Stored << false
        << QStringList();
    // An incomplete memory is dropped without a word, while the place of -3 in the next row is
    // reported. The backslash in these keys is how an ini file of QSettings separates a group from
    // its key.
    QTest::newRow("a remembered poem without its place is no memory")
        << QByteArray("[page]\nzoom=80\n") + poem + "1c57e676fec680a9\\title=A\n1c57e676fec680a9\\author=B\n"
        << 80 << Page_Script::Stored << false << QStringList();
    QTest::newRow("a remembered poem before the first place is no memory")
        << poem + "1c57e676fec680a9\\title=A\n1c57e676fec680a9\\author=B\n1c57e676fec680a9\\place=-3\n"
        << 100 << Page_Script::Stored << false << QStringList{"place"};
    QTest::newRow("a remembered poem kept whole is a memory")
        << poem + "1c57e676fec680a9\\title=A\n1c57e676fec680a9\\author=B\n1c57e676fec680a9\\place=3\n"
        << 100 << Page_Script::Stored << true << QStringList();
}

void Tst_Viewer_Settings::values_that_make_no_sense()
{
    QFETCH(QByteArray, file);
    QFETCH(int, zoom);
    QFETCH(Page_Script, script);
    QFETCH(bool, poem_kept);
    QFETCH(QStringList, told);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("lyview.conf"));
    QVERIFY(Write_File(path, file));
    // Has to exist before the settings do, or lines written while they read the file would go to
    // the real standard error.
    Error_Lines errors;
    Viewer_Settings s(path);
    QCOMPARE(s.Zoom_Percent(), zoom);
    QCOMPARE(s.Script(), script);
    QCOMPARE(s.Direction(), Page_Direction::Horizontal);
    QCOMPARE(s.Last_Poem(QStringLiteral("/a/Ly.lib")).has_value(), poem_kept);
    const QStringList lines = errors.Lines();
    // Compared before the loop, which takes lines[i] for each expected entry and would run past
    // the end of a shorter list.
    QCOMPARE(lines.size(), told.size());
    for (int i = 0; i < told.size(); ++i)
        QVERIFY2(lines[i].contains(path) && lines[i].contains(told[i]), qPrintable(lines[i]));

    // A change writes its own key and leaves what else the file holds.
    s.Set_Direction(Page_Direction::Vertical);
    // Reads the file back after a single setter. The script must come out as before, whether it
    // was a good value or one replaced by its default.
    Viewer_Settings again(path);
    QCOMPARE(again.Direction(), Page_Direction::Vertical);
    QCOMPARE(again.Script(), script);
    // Only one row holds an unknown key; for the others there is nothing to look for.
    if (file.contains("colour"))
        QVERIFY(File_Bytes(path).contains("colour=red"));
}

// Qt would keep what it could parse and write the rest over; the damaged
// file goes aside first, whole.
void Tst_Viewer_Settings::damaged_file_is_kept_aside()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("lyview.conf"));
    const QByteArray damaged("[page\nzoom=150\n\x00\xff\xfe[[", 24);
    QVERIFY(Write_File(path, damaged));
    Error_Lines errors;
    Viewer_Settings s(path);
    QCOMPARE(s.Zoom_Percent(), 100);
    QCOMPARE(s.Script(), Page_Script::Stored);
    const QStringList lines = errors.Lines();
    QCOMPARE(lines.size(), 1);
    QVERIFY2(lines[0].contains(u"damaged") && lines[0].contains(path + QStringLiteral(".damaged")),
             qPrintable(lines[0]));
    QCOMPARE(File_Bytes(path + QStringLiteral(".damaged")), damaged);

    // With the damaged file out of the way, the path is free for a new one, and changes are stored
    // again: a fresh reader finds 125.
    s.Set_Zoom_Percent(125);
    QCOMPARE(Viewer_Settings(path).Zoom_Percent(), 125);
    // Still the one line from the start: neither the change nor the fresh reader found anything
    // more to report.
    QCOMPARE(errors.Lines().size(), 1);
}

// Here a directory stands where the file belongs.
void Tst_Viewer_Settings::unreadable_file_is_never_written_over()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("lyview.conf"));
    // Making the inner folder makes path itself a folder. Being not empty, it also could not be
    // removed by a plain rmdir.
    QVERIFY(QDir().mkpath(path + QStringLiteral("/inside")));
    Error_Lines errors;
    Viewer_Settings s(path);
    QCOMPARE(s.Zoom_Percent(), 100);
    // All six changes fail to reach the disk, yet they hold in memory and the count below stays at
    // one line.
    Change_All(s);
    QCOMPARE(s.Zoom_Percent(), 150);
    QCOMPARE(s.Script(), Page_Script::Traditional);
    const QStringList lines = errors.Lines();
    QCOMPARE(lines.size(), 1);
    QVERIFY2(lines[0].contains(path) && lines[0].contains(u"cannot be read"), qPrintable(lines[0]));
    QVERIFY(QFileInfo(path + QStringLiteral("/inside")).isDir());
}

void Tst_Viewer_Settings::unwritable_directory_data()
{
    QTest::addColumn<bool>("file_there");
    QTest::newRow("a settings file on a read-only disk is read, and changes stay in the run") << true;
    QTest::newRow("a settings directory that cannot be made gives the defaults") << false;
}

void Tst_Viewer_Settings::unwritable_directory()
{
    QFETCH(bool, file_there);
    // The disk is mounted in the private namespace, so this is asked before Small_Disk is made.
    if (!No_Mounts.isEmpty())
        QSKIP(qPrintable("no mount namespace of our own for a read-only disk: " + No_Mounts));
    Small_Disk disk(QStringLiteral("size=64k"));
    if (!disk.Failure().isEmpty())
        QSKIP(qPrintable("no small file system here: " + disk.Failure()));
    const QString path = disk.Path(QStringLiteral("lyrevale/lyview.conf"));
    const QByteArray kept("[page]\nzoom=80\n");
    // In the other row the folder lyrevale is missing too, and on a read-only disk it cannot be
    // made.
    if (file_there)
        QVERIFY(QDir().mkpath(QFileInfo(path).path()) && Write_File(path, kept));
    // Comes after the file is written, since nothing can be put on the disk from here on.
    QVERIFY(disk.Set_Read_Only(true));

    Error_Lines errors;
    {
        // The inner block ends the settings before the lines are counted, so whatever their
        // destruction might write or report is included.
        Viewer_Settings s(path);
        QCOMPARE(s.Zoom_Percent(), file_there ? 80 : 100);
        Change_All(s);
        // A change after earlier failures has to take effect as well: 150 from Change_All becomes
        // 175, with no second line.
        s.Set_Zoom_Percent(175);
        QCOMPARE(s.Zoom_Percent(), 175);
        QCOMPARE(s.Direction(), Page_Direction::Vertical);
        QCOMPARE(s.Last_Poem(QStringLiteral("/a/Ly.lib"))->m_Place, 7);
    }
    const QStringList lines = errors.Lines();
    QCOMPARE(lines.size(), 1);
    QVERIFY2(lines[0].contains(path) && lines[0].contains(u"cannot be written"), qPrintable(lines[0]));
    // The file holds its old bytes, or in the other row there is still nothing to read.
    QCOMPARE(File_Bytes(path), file_there ? kept : QByteArray());
    QVERIFY(disk.Set_Read_Only(false));
}

// A second run on the same settings opens where the first left off.
void Tst_Viewer_Settings::window_keeps_the_zoom_the_direction_and_the_poem()
{
    Lib_Fixture fixture = Lib_Fixture::From_Lines(
        Library_Lines({{"甲", "作者甲"}, {"乙", "作者乙"}, {"丙", "作者丙"}, {"丁", "作者丁"}}));
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("lyview.conf"));
    Scripted_Prompter prompter;
    {
        // The first run. Declared before the window, the settings outlive it, which they must, as
        // the window is given a pointer to them. The end of the block closes both before the
        // second run starts.
        Viewer_Settings settings(file);
        Viewer_Window w(fixture.Dir(), prompter, &settings);
        QVERIFY(w.Load_Library());
        w.show();
        QCOMPARE(Shown_After_Cover_Click(w), 0);
        // Two steps from position 0 lead to position 2, the third poem.
        w.Next();
        w.Next();
        auto *page = Control<Page_View>(w, "rText1");
        // Two steps up from 100 give 125.
        page->Zoom_In();
        page->Zoom_In();
        QCOMPARE(page->Zoom().Percent(), 125);
        page->Turn_Direction();
    }
    Viewer_Settings settings(file);
    Viewer_Window w(fixture.Dir(), prompter, &settings);
    // Asked before the library is loaded: zoom and direction belong to the page and do not depend
    // on a poem.
    QCOMPARE(Control<Page_View>(w, "rText1")->Zoom().Percent(), 125);
    QCOMPARE(Control<Page_View>(w, "rText1")->Direction(), Page_Direction::Vertical);
    QVERIFY(w.Load_Library());
    w.show();
    // The cover still opens the program.
    QVERIFY(Control<Page_View>(w, "rText1")->isHidden());
    // The cover click goes to the remembered position 2 and not to 0 as in the first run.
    QCOMPARE(Shown_After_Cover_Click(w), 2);
    QVERIFY(Whole_Poem(w.Page()).contains(u"丙"));
    w.Next();
    // Turning the page updates the memory at once, with the window still open. It is kept under
    // the library's canonical path, so the lookup has to use that form too.
    QCOMPARE(settings.Last_Poem(QFileInfo(fixture.Path()).canonicalFilePath())->m_Poem.m_Title, QStringLiteral("丁"));
}

void Tst_Viewer_Settings::library_changed_since_remembered_data()
{
    QTest::addColumn<QList<Poem_Line>>("poems");
    QTest::addColumn<Remembered_Poem>("remembered");
    // When false, the poem is stored under another path, and the window must not find it.
    QTest::addColumn<bool>("same_library");
    QTest::addColumn<int>("shown");

    const QList<Poem_Line> three{{"甲", "张"}, {"乙", "李"}, {"丙", "王"}};
    QTest::newRow("the poem where it was is shown again") << three << Remembered_Poem{{"乙", "李"}, 1} << true << 1;
    // The new poem pushes the remembered one from 1 to 2. Position 1 now holds another poem, so
    // the place alone would show the wrong one.
    QTest::newRow("a poem moved by a new one before it is found by title and author")
        << QList<Poem_Line>{{"新", "赵"}, {"甲", "张"}, {"乙", "李"}} << Remembered_Poem{{"乙", "李"}, 1} << true << 2;
    // The same title and author stand at positions 0 and 3, so only the distance to the remembered
    // place can decide.
    const QList<Poem_Line> twice{{"乙", "李"}, {"甲", "张"}, {"丙", "王"}, {"乙", "李"}};
    // From place 2 the distances are 2 to position 0 and 1 to position 3, so 3 is shown.
    QTest::newRow("of two alike, the one nearest the place is shown: the later")
        << twice << Remembered_Poem{{"乙", "李"}, 2} << true << 3;
    // From place 1 they are 1 and 2, so 0 is shown.
    QTest::newRow("of two alike, the one nearest the place is shown: the earlier")
        << twice << Remembered_Poem{{"乙", "李"}, 1} << true << 0;
    // Positions end at 2 here. Place 40 only serves to measure distance and is not used as an
    // index.
    QTest::newRow("a place beyond the shortened library still finds the poem")
        << three << Remembered_Poem{{"丙", "王"}, 40} << true << 2;
    QTest::newRow("a poem no longer there gives the first") << three << Remembered_Poem{{"丁", "李"}, 1} << true << 0;
    // The title is at position 1 and the author at position 2, but no poem has both, so the first
    // is shown.
    QTest::newRow("a poem whose author changed gives the first")
        << three << Remembered_Poem{{"乙", "王"}, 1} << true << 0;
    // If the memory were taken, position 1 would be shown; 0 shows that it was not.
    QTest::newRow("another library's poem is not taken") << three << Remembered_Poem{{"乙", "李"}, 1} << false << 0;
}

void Tst_Viewer_Settings::library_changed_since_remembered()
{
    QFETCH(QList<Poem_Line>, poems);
    QFETCH(Remembered_Poem, remembered);
    QFETCH(bool, same_library);
    QFETCH(int, shown);

    Lib_Fixture fixture = Lib_Fixture::From_Lines(Library_Lines(poems));
    QTemporaryDir dir;
    Viewer_Settings settings(dir.filePath(QStringLiteral("lyview.conf")));
    const QString lib = QFileInfo(fixture.Path()).canonicalFilePath();
    // Stored before the window exists, as if by an earlier run.
    settings.Set_Last_Poem(same_library ? lib : lib + QStringLiteral(".other"), remembered);
    Scripted_Prompter prompter;
    Viewer_Window w(fixture.Dir(), prompter, &settings);
    QVERIFY(w.Load_Library());
    w.show();
    QCOMPARE(int(Shown_After_Cover_Click(w)), shown);
    // The memory now names the poem on the page, also where the old one was not found or belonged
    // to another library.
    QCOMPARE(settings.Last_Poem(lib)->m_Poem.m_Title, poems[shown].m_Title);
}

void Tst_Viewer_Settings::only_a_regular_file_is_read_data()
{
    QTest::addColumn<QString>("kind");
    // True where the file is moved to .damaged and a new one takes its place, false where the path
    // is left as it is.
    QTest::addColumn<bool>("set_aside");
    QTest::addColumn<QString>("told");

    // Opening a FIFO for reading normally waits for a writer, and there is none here, so a viewer
    // that tried it would hang.
    QTest::newRow("a FIFO is neither waited for nor written") << "fifo" << false << "a FIFO (named pipe)";
    QTest::newRow("a sparse file of 8 GiB is kept aside unread") << "sparse" << true << "8589934592 bytes";
    QTest::newRow("random bytes are kept aside whole, not read as settings") << "garbage" << true << "no settings text";
    QTest::newRow("a link to a device node is neither read nor written") << "device" << false << "a character device";
    QTest::newRow("a link to nothing is left as it is") << "dangling link" << false << "cannot be read";
}

// Each gives the defaults, one line that says why, and a file that is not
// lost: kept aside as .damaged, or left untouched, while the changes of
// the run stay in memory.
void Tst_Viewer_Settings::only_a_regular_file_is_read()
{
    QFETCH(QString, kind);
    QFETCH(bool, set_aside);
    QFETCH(QString, told);

    const Settings_Place place(kind);
    if (!place.Why_Not().isEmpty())
        QSKIP(qPrintable("cannot make it here: " + place.Why_Not()));
    const QString path = place.Path();
    const quint32 mode_before = Mode_Of(path);
    const qint64 size_before = QFileInfo(path).size();
    // Only the random bytes are read for comparison. Reading the FIFO could wait without end, and
    // the sparse file would need 8 GiB of memory.
    const QByteArray bytes_before = kind == u"garbage" ? File_Bytes(path) : QByteArray();
    Error_Lines errors;
    Viewer_Settings s(path);
    QCOMPARE(s.Zoom_Percent(), 100);
    QCOMPARE(s.Script(), Page_Script::Stored);
    QVERIFY(!s.Window_Geometry());
    // The changes come before the lines are counted, so one line has to cover the failed read and,
    // where the file is left alone, the refused writes.
    Change_All(s);
    QCOMPARE(s.Zoom_Percent(), 150);
    QCOMPARE(s.Last_Poem(QStringLiteral("/a/Ly.lib"))->m_Place, 7);

    const QStringList lines = errors.Lines();
    QCOMPARE(lines.size(), 1);
    QVERIFY2(lines[0].contains(path) && lines[0].contains(told), qPrintable(lines[0]));
    const QString aside = path + QStringLiteral(".damaged");
    if (set_aside) {
        QVERIFY2(lines[0].contains(u"damaged") && lines[0].contains(aside), qPrintable(lines[0]));
        // For the sparse file the size is the whole proof, as its content is not compared.
        QCOMPARE(QFileInfo(aside).size(), size_before);
        if (!bytes_before.isEmpty())
            QCOMPARE(File_Bytes(aside), bytes_before);
        // A sound file in its place, small.
        QVERIFY(QFileInfo(path).size() < 4096);
        // Saving works again after the file was set aside: a new reader gets the 150 from
        // Change_All.
        QCOMPARE(Viewer_Settings(path).Zoom_Percent(), 150);
    } else {
        QVERIFY(!QFileInfo::exists(aside));
        // The type of what stands at the path itself: a FIFO is still a FIFO and a link still a
        // link, not replaced by a regular file.
        QCOMPARE(Mode_Of(path), mode_before);
        // Checks the node behind the link, which the line above does not see.
        if (!place.Device().isEmpty())
            QCOMPARE(Mode_Of(place.Device()), quint32(S_IFCHR));
        // Nothing was created through the link that points to nothing. In the other rows that come
        // here the target was not made either.
        QVERIFY(!QFileInfo::exists(place.Target()));
    }
}

void Tst_Viewer_Settings::only_a_regular_file_is_written_data()
{
    QTest::addColumn<QString>("becomes");
    QTest::addColumn<bool>("written");

    QTest::newRow("a link to a file of settings is written through, the link kept") << "file link" << true;
    QTest::newRow("a link to a device node made during the run is left as it is") << "device" << false;
    QTest::newRow("a FIFO made during the run is left as it is") << "fifo" << false;
    QTest::newRow("a link to nothing made during the run is left as it is") << "dangling link" << false;
    QTest::newRow("a file of 8 GiB put there during the run is left as it is") << "sparse" << false;
}

// The settings file is replaced by something else while the viewer runs
// (or is a link to a file from the start).
void Tst_Viewer_Settings::only_a_regular_file_is_written()
{
    QFETCH(QString, becomes);
    QFETCH(bool, written);

    const Settings_Place place(becomes);
    if (!place.Why_Not().isEmpty())
        QSKIP(qPrintable("cannot make it here: " + place.Why_Not()));
    const QString path = place.Path();
    QTemporaryDir elsewhere;
    const QString first = elsewhere.filePath(QStringLiteral("lyview.conf"));
    QVERIFY(Write_File(first, "[page]\nzoom=80\n"));
    Error_Lines errors;
    // Read from a sound file, which is then replaced by what the row makes.
    Viewer_Settings s(written ? path : first);
    QCOMPARE(s.Zoom_Percent(), 80);
    if (!written) {
        // Where the settings were: what the row made is moved there.
        QVERIFY(QFile::remove(first));
        // rename moves the object without opening it: a link moves as a link, a FIFO is not waited
        // for and the sparse file is not copied. It works only within one file system, which holds
        // as both folders are made in the same temporary location.
        QVERIFY(::rename(QFile::encodeName(path).constData(), QFile::encodeName(first).constData()) == 0);
    }
    // The path the settings were given, which is where the object stands after the move.
    const QString now = written ? path : first;
    const quint32 mode_before = Mode_Of(now);
    Change_All(s);
    s.Set_Zoom_Percent(175);
    QCOMPARE(s.Zoom_Percent(), 175);
    QCOMPARE(s.Direction(), Page_Direction::Vertical);
    QCOMPARE(Mode_Of(now), mode_before);
    const QStringList lines = errors.Lines();
    if (written) {
        QCOMPARE(lines, QStringList());
        // Saving by putting a new file over the path would have turned the link into a regular
        // file.
        QCOMPARE(Mode_Of(path), quint32(S_IFLNK));
        // The new value is in the file behind the link; 175 is the last zoom set.
        QVERIFY(File_Bytes(place.Target()).contains("zoom=175"));
        return;
    }
    // Seven changes were refused, the six of Change_All and the second zoom, with one line for
    // all.
    QCOMPARE(lines.size(), 1);
    QVERIFY2(lines[0].contains(now) && lines[0].contains(u"not written"), qPrintable(lines[0]));
    if (!place.Device().isEmpty())
        QCOMPARE(Mode_Of(place.Device()), quint32(S_IFCHR));
    QVERIFY(!QFileInfo::exists(place.Target()));
}

void Tst_Viewer_Settings::a_frame_that_fits_no_screen_gives_the_default_data()
{
    QTest::addColumn<QRect>("saved");
    QTest::addColumn<bool>("restored");

    QTest::newRow("a frame that fits the screen is restored") << QRect(20, 30, 600, 400) << true;
    QTest::newRow("a frame larger than every screen gives the seed size") << QRect(0, 0, 100000, 100000) << false;
    // 2000000000 + 509 is still below 2147483647, so the right edge fits an int and the frame is
    // refused for its position, not for an overflow.
    QTest::newRow("a frame far beyond the screens' right and bottom gives the seed size")
        << QRect(2000000000, 2000000000, 509, 370) << false;
    QTest::newRow("a frame far before the screens' left and top gives the seed size")
        << QRect(-2000000000, -2000000000, 509, 370) << false;
}

// The frame is written again as soon as the window changes, not only when
// it closes, and never the one that did not fit.
void Tst_Viewer_Settings::a_frame_that_fits_no_screen_gives_the_default()
{
    QFETCH(QRect, saved);
    QFETCH(bool, restored);

    Lib_Fixture fixture = Lib_Fixture::From_Lines(Library_Lines({{"甲", "作者甲"}}));
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("lyview.conf"));
    // A temporary object stores the frame, and the window is given another that has to read it
    // from the file.
    Viewer_Settings(file).Set_Window_Geometry(Saved_Frame(saved));
    Viewer_Settings settings(file);
    Scripted_Prompter prompter;
    Viewer_Window w(fixture.Dir(), prompter, &settings);
    QVERIFY(w.Load_Library());
    // The size is compared before the window is shown, while no window manager can have changed
    // it.
    QCOMPARE(w.size(), restored ? saved.size() : Viewer_Window::Seed_Size());
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // For the frame that fits, 600 by 400 grows to 630 by 420. For the others the growth starts
    // from the seed size.
    const QSize grown = w.size() + QSize(30, 20);
    w.resize(grown);
    // The frame may be written a little after the resize, so the file is polled. Each try makes
    // new settings and so reads what is on disk, not what the window's own settings hold.
    QTRY_VERIFY_WITH_TIMEOUT(Viewer_Settings(file).Window_Geometry() != Saved_Frame(saved), Deadline_Ms);
    const std::optional<QByteArray> written = Viewer_Settings(file).Window_Geometry();
    QVERIFY(written && Saved_Frame_Fits(*written));
    // A plain widget takes the written frame, which shows that the bytes can be restored and hold
    // the grown size.
    QWidget again;
    QVERIFY(again.restoreGeometry(*written));
    QCOMPARE(again.size(), grown);
}

void Tst_Viewer_Settings::the_most_recent_libraries_are_remembered_data()
{
    QTest::addColumn<int>("old_groups");
    // Each inner list is one run of the viewer with settings of its own, naming the libraries in
    // the order they are shown.
    QTest::addColumn<QList<QList<int>>>("runs");
    QTest::addColumn<QList<int>>("kept");
    QTest::addColumn<QList<int>>("forgotten");
    // The libraries of the shelf, kept in every run.
    QTest::addColumn<QList<int>>("shelf");

    QList<int> first_25(25);
    // Numbers 0 to 24.
    std::iota(first_25.begin(), first_25.end(), 0);
    // Numbers 5 to 24, the 20 that remain when the first five are dropped.
    QList<int> last_20 = first_25.mid(5);
    QTest::newRow("of 25 libraries, the 20 shown last")
        << 0 << QList<QList<int>>{first_25} << last_20 << QList<int>{0, 1, 2, 3, 4} << QList<int>();
    QList<int> first_20 = first_25.mid(0, 20);
    // The first run fills all 20 places with 0 to 19. The second shows 0 again and then 20, the
    // 21st library, so one has to go. That is 1, because 0 has just been renewed.
    QTest::newRow("a library shown again, in a later run, is among the most recent")
        << 0 << QList<QList<int>>{first_20, {0, 20}} << QList<int>{0, 2, 19, 20} << QList<int>{1} << QList<int>();
    // Of 30 old groups only 18 can stay beside the two new ones. Which of them stay is not
    // checked.
    QTest::newRow("groups kept before the libraries' turns were go first")
        << 30 << QList<QList<int>>{{0, 1}} << QList<int>{0, 1} << QList<int>() << QList<int>();
    // The three of the shelf leave 17 places for others, filled by 8 to 24. Without the shelf 0, 1
    // and 2 would be the first to go; now 3 to 7 go instead.
    QTest::newRow("the shelf's libraries stay, and the others shown longest ago give way")
        << 0 << QList<QList<int>>{first_25} << QList<int>{0, 1, 2} + first_25.mid(8) << QList<int>{3, 4, 5, 6, 7}
        << QList<int>{0, 1, 2};
}

// The file names each library shown by a group of its own; it holds no
// more than Remembered_Libraries of them.
void Tst_Viewer_Settings::the_most_recent_libraries_are_remembered()
{
    QFETCH(int, old_groups);
    QFETCH(QList<QList<int>>, runs);
    QFETCH(QList<int>, kept);
    QFETCH(QList<int>, forgotten);
    QFETCH(QList<int>, shelf);

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("lyview.conf"));
    const auto lib = [](int i) { return QStringLiteral("/lib/%1/Ly.lib").arg(i); };
    {
        // Writes groups with a poem but nothing about when it was shown. The block ends the
        // object, which puts the values in the file before the first run reads it.
        QSettings old(file, QSettings::IniFormat);
        for (int i = 0; i < old_groups; ++i) {
            const QString group = QStringLiteral("last_poem/old%1/").arg(i);
            old.setValue(group + QStringLiteral("library"), QStringLiteral("/old/%1").arg(i));
            old.setValue(group + QStringLiteral("title"), QStringLiteral("甲"));
            old.setValue(group + QStringLiteral("author"), QStringLiteral("乙"));
            old.setValue(group + QStringLiteral("place"), i);
        }
    }
    for (const QList<int> &run : runs) {
        Viewer_Settings s(file);
        QStringList kept_libs;
        for (int i : shelf)
            kept_libs.append(lib(i));
        // The shelf is named before any library of the run is shown, so that making room for a new
        // one cannot drop a library of the shelf.
        s.Keep_Libraries(kept_libs);
        for (int i : run)
            s.Set_Last_Poem(lib(i), {{QStringLiteral("诗%1").arg(i), QStringLiteral("作者")}, i});
    }
    Viewer_Settings s(file);
    // The place equals the library's number, so a poem stored under the wrong library would be
    // noticed.
    for (int i : kept)
        QVERIFY2(s.Last_Poem(lib(i)) && s.Last_Poem(lib(i))->m_Place == i, qPrintable(lib(i)));
    for (int i : forgotten)
        QVERIFY2(!s.Last_Poem(lib(i)), qPrintable(lib(i)));
    // Counts the groups in the file itself. Lookups by library would not notice old groups left
    // beyond the limit.
    QSettings groups(file, QSettings::IniFormat);
    groups.beginGroup(QStringLiteral("last_poem"));
    QCOMPARE(groups.childGroups().size(), Viewer_Settings::Remembered_Libraries);
}

// Failing to get private mounts does not stop the program; the reason is kept and only the tests
// that need them are skipped. The result of qExec becomes the exit code, 0 when no test failed.
int main(int argc, char **argv)
{
    // Before the application object: a user namespace takes a process of
    // one thread.
    No_Mounts = Enter_Private_Mounts();
    QApplication app(argc, argv);
    Tst_Viewer_Settings test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_viewer_settings.moc"
