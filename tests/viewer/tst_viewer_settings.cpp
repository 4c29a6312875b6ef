#include "controls.h"
#include "lib_fixture.h"
#include "page_view.h"
#include "picture_label.h"
#include "private_mounts.h"
#include "scripted_prompter.h"
#include "viewer_settings.h"
#include "viewer_window.h"
#include "whole_files.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <unistd.h>

namespace {

QString No_Mounts;

// Standard error while the object lives, for reading back the lines the
// settings write there.
class Error_Lines
{
public:
    Error_Lines() : m_Saved(::dup(2))
    {
        std::fflush(stderr);
        const QByteArray path = QFile::encodeName(m_Temp.filePath(QStringLiteral("stderr")));
        if (!std::freopen(path.constData(), "w", stderr))
            qFatal("cannot catch standard error");
    }
    ~Error_Lines()
    {
        std::fflush(stderr);
        ::dup2(m_Saved, 2);
        ::close(m_Saved);
    }
    QStringList Lines() const
    {
        std::fflush(stderr);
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
    s.Set_Zoom_Percent(150);
    s.Set_Script(Page_Script::Traditional);
    s.Set_Direction(Page_Direction::Vertical);
    s.Set_Last_Poem(QStringLiteral("/a/Ly.lib"), {QStringLiteral("登鹳雀楼"), QStringLiteral("王之涣"), 7});
}

struct Poem_Line
{
    QString m_Title;
    QString m_Author;
};

QStringList Library_Lines(const QList<Poem_Line> &poems)
{
    QStringList lines{"[五言绝句]"};
    for (const Poem_Line &p : poems)
        lines << u'<' + p.m_Title + u'>' << u'(' + p.m_Author + u')' << QStringLiteral("诗句") << QStringLiteral("/注")
              << QStringLiteral("\\");
    return lines;
}

int Shown_After_Cover_Click(Viewer_Window &w)
{
    QTest::mouseClick(Control<Picture_Label>(w, "Picture1"), Qt::LeftButton);
    return w.Browsing().m_Show_Pos;
}

} // namespace

Q_DECLARE_METATYPE(Remembered_Poem)

class Tst_Viewer_Settings : public QObject
{
    Q_OBJECT

private slots:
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
};

void Tst_Viewer_Settings::defaults_without_a_file()
{
    QTemporaryDir dir;
    Error_Lines errors;
    Viewer_Settings s(dir.filePath(QStringLiteral("lyrevale/lyview.conf")));
    QCOMPARE(s.Zoom_Percent(), 100);
    QCOMPARE(s.Script(), Page_Script::Stored);
    QCOMPARE(s.Direction(), Page_Direction::Horizontal);
    QVERIFY(!s.Last_Poem(QStringLiteral("/a/Ly.lib")));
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
    first.Set_Last_Poem(QStringLiteral("/b/唐诗.lib"), {QStringLiteral("静夜思"), QStringLiteral("李白"), 0});
    const QString text = QString::fromUtf8(File_Bytes(file));
    for (const char *key : {"zoom=150", "script=traditional", "direction=vertical"})
        QVERIFY2(text.contains(QLatin1String(key)), qPrintable(text));

    Viewer_Settings second(file);
    QCOMPARE(second.Zoom_Percent(), 150);
    QCOMPARE(second.Script(), Page_Script::Traditional);
    QCOMPARE(second.Direction(), Page_Direction::Vertical);
    QCOMPARE(second.Last_Poem(QStringLiteral("/a/Ly.lib")),
             std::optional<Remembered_Poem>({QStringLiteral("登鹳雀楼"), QStringLiteral("王之涣"), 7}));
    QCOMPARE(second.Last_Poem(QStringLiteral("/b/唐诗.lib")),
             std::optional<Remembered_Poem>({QStringLiteral("静夜思"), QStringLiteral("李白"), 0}));
    QVERIFY(!second.Last_Poem(QStringLiteral("/c/Ly.lib")));
    QVERIFY(errors.Lines().isEmpty());
}

void Tst_Viewer_Settings::values_that_make_no_sense_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("zoom");
    QTest::addColumn<Page_Script>("script");
    QTest::addColumn<bool>("poem_kept");
    QTest::addColumn<QStringList>("told");

    // The group of /a/Ly.lib.
    const QByteArray poem = "[last_poem]\n"
                            "1c57e676fec680a9\\library=/a/Ly.lib\n";
    QTest::newRow("a zoom that is no step gives the designed size, the rest stays")
        << QByteArray("[page]\nzoom=133\nscript=simplified\n") << 100 << Page_Script::Simplified << false
        << QStringList{"page/zoom"};
    QTest::newRow("words where numbers belong give the defaults")
        << QByteArray("[page]\nzoom=large\nscript=7\n") << 100 << Page_Script::Stored << false
        << QStringList{"page/zoom", "page/script"};
    QTest::newRow("a list where one value belongs gives the default")
        << QByteArray("[page]\nzoom=110, 125\nscript=traditional\n") << 100 << Page_Script::Traditional << false
        << QStringList{"page/zoom"};
    QTest::newRow("keys the viewer does not know are left alone")
        << QByteArray("[page]\nzoom=80\ncolour=red\n[other]\nx=1\n") << 80 << Page_Script::Stored << false
        << QStringList();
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
    Error_Lines errors;
    Viewer_Settings s(path);
    QCOMPARE(s.Zoom_Percent(), zoom);
    QCOMPARE(s.Script(), script);
    QCOMPARE(s.Direction(), Page_Direction::Horizontal);
    QCOMPARE(s.Last_Poem(QStringLiteral("/a/Ly.lib")).has_value(), poem_kept);
    const QStringList lines = errors.Lines();
    QCOMPARE(lines.size(), told.size());
    for (int i = 0; i < told.size(); ++i)
        QVERIFY2(lines[i].contains(path) && lines[i].contains(told[i]), qPrintable(lines[i]));

    // A change writes its own key and leaves what else the file holds.
    s.Set_Direction(Page_Direction::Vertical);
    Viewer_Settings again(path);
    QCOMPARE(again.Direction(), Page_Direction::Vertical);
    QCOMPARE(again.Script(), script);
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

    s.Set_Zoom_Percent(125);
    QCOMPARE(Viewer_Settings(path).Zoom_Percent(), 125);
    QCOMPARE(errors.Lines().size(), 1);
}

// Here a directory stands where the file belongs.
void Tst_Viewer_Settings::unreadable_file_is_never_written_over()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("lyview.conf"));
    QVERIFY(QDir().mkpath(path + QStringLiteral("/inside")));
    Error_Lines errors;
    Viewer_Settings s(path);
    QCOMPARE(s.Zoom_Percent(), 100);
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
    if (!No_Mounts.isEmpty())
        QSKIP(qPrintable("no mount namespace of our own for a read-only disk: " + No_Mounts));
    Small_Disk disk(QStringLiteral("size=64k"));
    if (!disk.Failure().isEmpty())
        QSKIP(qPrintable("no small file system here: " + disk.Failure()));
    const QString path = disk.Path(QStringLiteral("lyrevale/lyview.conf"));
    const QByteArray kept("[page]\nzoom=80\n");
    if (file_there)
        QVERIFY(QDir().mkpath(QFileInfo(path).path()) && Write_File(path, kept));
    QVERIFY(disk.Set_Read_Only(true));

    Error_Lines errors;
    {
        Viewer_Settings s(path);
        QCOMPARE(s.Zoom_Percent(), file_there ? 80 : 100);
        Change_All(s);
        s.Set_Zoom_Percent(175);
        QCOMPARE(s.Zoom_Percent(), 175);
        QCOMPARE(s.Direction(), Page_Direction::Vertical);
        QCOMPARE(s.Last_Poem(QStringLiteral("/a/Ly.lib"))->m_Place, 7);
    }
    const QStringList lines = errors.Lines();
    QCOMPARE(lines.size(), 1);
    QVERIFY2(lines[0].contains(path) && lines[0].contains(u"cannot be written"), qPrintable(lines[0]));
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
        Viewer_Settings settings(file);
        Viewer_Window w(fixture.Dir(), prompter, &settings);
        QVERIFY(w.Load_Library());
        w.show();
        QCOMPARE(Shown_After_Cover_Click(w), 0);
        w.Next();
        w.Next();
        auto *page = Control<Page_View>(w, "rText1");
        page->Zoom_In();
        page->Zoom_In();
        QCOMPARE(page->Zoom().Percent(), 125);
        page->Turn_Direction();
    }
    Viewer_Settings settings(file);
    Viewer_Window w(fixture.Dir(), prompter, &settings);
    QCOMPARE(Control<Page_View>(w, "rText1")->Zoom().Percent(), 125);
    QCOMPARE(Control<Page_View>(w, "rText1")->Direction(), Page_Direction::Vertical);
    QVERIFY(w.Load_Library());
    w.show();
    // The cover still opens the program.
    QVERIFY(Control<Page_View>(w, "rText1")->isHidden());
    QCOMPARE(Shown_After_Cover_Click(w), 2);
    QVERIFY(Whole_Poem(w.Page()).contains(u"丙"));
    w.Next();
    QCOMPARE(settings.Last_Poem(QFileInfo(fixture.Path()).canonicalFilePath())->m_Title, QStringLiteral("丁"));
}

void Tst_Viewer_Settings::library_changed_since_remembered_data()
{
    QTest::addColumn<QList<Poem_Line>>("poems");
    QTest::addColumn<Remembered_Poem>("remembered");
    QTest::addColumn<bool>("same_library");
    QTest::addColumn<int>("shown");

    const QList<Poem_Line> three{{"甲", "张"}, {"乙", "李"}, {"丙", "王"}};
    QTest::newRow("the poem where it was is shown again") << three << Remembered_Poem{"乙", "李", 1} << true << 1;
    QTest::newRow("a poem moved by a new one before it is found by title and author")
        << QList<Poem_Line>{{"新", "赵"}, {"甲", "张"}, {"乙", "李"}} << Remembered_Poem{"乙", "李", 1} << true << 2;
    const QList<Poem_Line> twice{{"乙", "李"}, {"甲", "张"}, {"丙", "王"}, {"乙", "李"}};
    QTest::newRow("of two alike, the one nearest the place is shown: the later")
        << twice << Remembered_Poem{"乙", "李", 2} << true << 3;
    QTest::newRow("of two alike, the one nearest the place is shown: the earlier")
        << twice << Remembered_Poem{"乙", "李", 1} << true << 0;
    QTest::newRow("a place beyond the shortened library still finds the poem")
        << three << Remembered_Poem{"丙", "王", 40} << true << 2;
    QTest::newRow("a poem no longer there gives the first") << three << Remembered_Poem{"丁", "李", 1} << true << 0;
    QTest::newRow("a poem whose author changed gives the first")
        << three << Remembered_Poem{"乙", "王", 1} << true << 0;
    QTest::newRow("another library's poem is not taken") << three << Remembered_Poem{"乙", "李", 1} << false << 0;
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
    settings.Set_Last_Poem(same_library ? lib : lib + QStringLiteral(".other"), remembered);
    Scripted_Prompter prompter;
    Viewer_Window w(fixture.Dir(), prompter, &settings);
    QVERIFY(w.Load_Library());
    w.show();
    QCOMPARE(int(Shown_After_Cover_Click(w)), shown);
    QCOMPARE(settings.Last_Poem(lib)->m_Title, poems[shown].m_Title);
}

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
