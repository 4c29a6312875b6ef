/*
 * Drives the viewer's window and page as a user would, by menu entries, keys and the search
 * dialog, and checks what the page shows, copies, prints and remembers in the chosen script, as
 * well as the drawing of random poems. Most tests build their own Shown_Window on a small library,
 * act on it and read the result from the page, the clipboard or the position label. The clipboard
 * is shared by them all, so it is cleared before a copy is judged. Conversion needs OpenCC's data,
 * and the print test runs pdftotext.
 */
#include "controls.h"
#include "deadline.h"
#include "key_driving.h"
#include "lib_fixture.h"
#include "page_view.h"
#include "picture_label.h"
#include "scripted_prompter.h"
#include "search_driving.h"
#include "shown_viewer.h"
#include "viewer_search_dialog.h"
#include "viewer_settings.h"
#include "viewer_window.h"

#include <QClipboard>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QSaveFile>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Two poems under one heading: the first has a note, the second a bare "/" for an empty one. Tests
// rely on this order and on the count of two, as in the position "1 / 2".
const QStringList Simplified_Library{"[五言绝句]",
                                     "<登鹳雀楼>",
                                     "(王之涣)",
                                     "白日依山尽，黄河入海流。",
                                     "欲穷千里目，更上一层楼。",
                                     "/鹳雀楼：旧址在今山西永济。",
                                     "\\",
                                     "<静夜思>",
                                     "(李白)",
                                     "床前明月光，疑是地上霜。",
                                     "/",
                                     "\\"};

// The first poem as the page shows it, in plain text.
const QString Simplified_Poem = QStringLiteral(
    "登鹳雀楼\n王之涣\n白日依山尽，黄河入海流。\n欲穷千里目，更上一层楼。\n鹳雀楼：旧址在今山西永济。");
const QString Traditional_Poem = QStringLiteral(
    "登鸛雀樓\n王之渙\n白日依山盡，黃河入海流。\n欲窮千里目，更上一層樓。\n鸛雀樓：舊址在今山西永濟。");

// Opens the page's menu and, in it or in its 字形, triggers the entry named
// choose when it can be chosen. Gives the 字形 entries as they showed:
// "简体" when enabled, "(简体: tooltip)" when greyed.
QStringList Use_Menu(Page_View *page, const QString &choose = QString())
{
    // The lambda below fills this list by reference, so the entries are known even when nothing
    // gets chosen.
    QStringList scripts;
    Use_Context_Menu(page->viewport(), [&scripts, &choose](QMenu &menu) {
        QAction *chosen = nullptr;
        for (QAction *action : menu.actions()) {
            if (action->text() == choose)
                chosen = action;
            if (!action->menu() || action->text() != u"字形")
                continue;
            for (QAction *script : action->menu()->actions()) {
                // A greyed entry comes back with its reason, so a caller can check both in one
                // comparison. The arg call with two arguments fills both places at once, so a
                // percent sign in the first text is not taken for a place.
                scripts << (script->isEnabled() ? script->text()
                                                : QStringLiteral("(%1: %2)").arg(script->text(), script->toolTip()));
                if (script->text() == choose)
                    chosen = script;
            }
        }
        // The menu is closed before the action runs, so that the action meets the window without a
        // popup in front. The trigger still happens inside the callback, where the menu and its
        // actions are at hand.
        menu.close();
        if (chosen && chosen->isEnabled())
            chosen->trigger();
    });
    // The keys go to the window again once the menu has gone.
    page->window()->activateWindow();
    // QVERIFY cannot be used in a function that returns a value. qFail marks the test as failed
    // but does not leave the function, so the entries are returned all the same.
    if (!QTest::qWaitForWindowActive(page->window()))
        QTest::qFail("the window is not active again after its menu", __FILE__, __LINE__);
    return scripts;
}

QString Pdf_Text(const QString &pdf)
{
    // The "-" makes pdftotext write to standard output. If the program cannot be started the text
    // is empty, and the caller's search for the poem's lines fails.
    QProcess run;
    run.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    run.waitForFinished();
    return QString::fromUtf8(run.readAllStandardOutput());
}

// The window on the first poem's page.
struct Shown_Window : Shown_Viewer
{
    // A library of these GBK bytes.
    explicit Shown_Window(const QByteArray &bytes, Viewer_Settings *settings = nullptr) : Shown_Viewer(bytes, settings)
    {
        // A constructor cannot report a failed test, and nothing below would make sense without
        // the window, so the whole run is stopped.
        if (!Show())
            qFatal("the fixture library does not open, or the window does not become active");
        // The tests start from the state this click leaves, with the library's first poem on the
        // page.
        QTest::mouseClick(Control<Picture_Label>(m_Window, "Picture1"), Qt::LeftButton);
    }
    Page_View *Page() { return Control<Page_View>(m_Window, "rText1"); }
    QString Copied()
    {
        // Cleared first, so that a copy that does nothing gives an empty string and not the text
        // of an earlier copy.
        QGuiApplication::clipboard()->clear();
        Page()->Copy_Poem();
        return QGuiApplication::clipboard()->text();
    }
};

} // namespace

// Needed for the Page_Script column in choosing_the_script_data, and placed outside the namespace
// as the macro requires.
Q_DECLARE_METATYPE(Page_Script)

class Tst_Page_Script : public QObject
{
    Q_OBJECT

private slots:
    void choosing_the_script_data();
    void choosing_the_script();
    void a_traditional_library_as_stored();
    void the_position_line_names_the_script_data();
    void the_position_line_names_the_script();
    void print_gives_what_the_page_shows();
    void without_opencc_only_the_stored_text();
    void the_script_is_remembered();
    void the_window_searches_in_either_script();
    void random_poem_data();
    void random_poem();
    void random_poem_in_a_list_of_one();
};

void Tst_Page_Script::choosing_the_script_data()
{
    // A step is "Ctrl+T", "next" or "previous"; other words are taken as the menu entry to choose.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<Page_Script>("script");
    QTest::addColumn<QString>("copied");
    QTest::addColumn<QString>("first_family");

    const QString tc = QStringLiteral("Noto Serif CJK TC");
    const QString sc = QStringLiteral("SimSun");
    QTest::newRow("the page starts as stored") << QStringList() << Page_Script::Stored << Simplified_Poem << sc;
    QTest::newRow("繁體 from the menu") << QStringList{"繁體"} << Page_Script::Traditional << Traditional_Poem << tc;
    // Ctrl+T goes round 原文, 简体 and 繁體 in this order, so two presses reach 繁體 and a third returns
    // to the start.
    QTest::newRow("Ctrl+T twice goes to 繁體")
        << QStringList{"Ctrl+T", "Ctrl+T"} << Page_Script::Traditional << Traditional_Poem << tc;
    QTest::newRow("Ctrl+T three times comes back to 原文")
        << QStringList{"Ctrl+T", "Ctrl+T", "Ctrl+T"} << Page_Script::Stored << Simplified_Poem << sc;
    QTest::newRow("原文 from the menu after 繁體")
        << QStringList{"繁體", "原文"} << Page_Script::Stored << Simplified_Poem << sc;
    // Going on and back again ends at the first poem, so its text can be compared while the script
    // has had to survive two changes of page.
    QTest::newRow("the next poem keeps 繁體")
        << QStringList{"繁體", "next", "previous"} << Page_Script::Traditional << Traditional_Poem << tc;
}

// Copy gives what the page shows, drawn in the forms of its script.
void Tst_Page_Script::choosing_the_script()
{
    QFETCH(QStringList, steps);
    QFETCH(Page_Script, script);
    QFETCH(QString, copied);
    QFETCH(QString, first_family);

    Shown_Window shown(Gbk_Lines(Simplified_Library));
    for (const QString &step : steps) {
        if (step == u"Ctrl+T")
            Press_Ctrl(&shown.m_Window, Qt::Key_T);
        else if (step == u"next")
            shown.m_Window.Next();
        else if (step == u"previous")
            shown.m_Window.Previous();
        else
            Use_Menu(shown.Page(), step);
    }
    QCOMPARE(shown.Page()->Script(), script);
    QCOMPARE(shown.Copied(), copied);
    const QString page = shown.Page()->toPlainText();
    // The page is searched line by line because it has blank paragraphs before the poem and the
    // note, which the copied text leaves out.
    for (const QString &line : copied.split(u'\n'))
        QVERIFY2(page.contains(line), qPrintable(page));
    // value(0) gives an empty string when the font names no family, where an index would run out
    // of range.
    QCOMPARE(shown.Page()->document()->defaultFont().families().value(0), first_family);
    // Ctrl+C with nothing selected copies the whole poem as shown.
    QGuiApplication::clipboard()->clear();
    Press_Ctrl(&shown.m_Window, Qt::Key_C);
    QCOMPARE(QGuiApplication::clipboard()->text(), copied);
}

void Tst_Page_Script::a_traditional_library_as_stored()
{
    Shown_Window shown(Fixture_Bytes(QStringLiteral("traditional.lib")));
    // Script() tells what was chosen, not what the text is written in: it is Stored here although
    // the library is traditional. The font follows the text, as the next checks show.
    QCOMPARE(shown.Page()->Script(), Page_Script::Stored);
    QVERIFY(shown.Copied().startsWith(u"登鸛雀樓\n王之渙"));
    // Stored traditional text is drawn in the traditional forms.
    QCOMPARE(shown.Page()->document()->defaultFont().families().value(0), QStringLiteral("Noto Serif CJK TC"));
    Use_Menu(shown.Page(), QStringLiteral("简体"));
    QVERIFY(shown.Copied().startsWith(u"登鹳雀楼\n王之涣\n白日依山尽"));
    QCOMPARE(shown.Page()->document()->defaultFont().families().value(0), QStringLiteral("SimSun"));
}

void Tst_Page_Script::the_position_line_names_the_script_data()
{
    QTest::addColumn<QByteArray>("library");
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("position");

    const QByteArray simplified = Gbk_Lines(Simplified_Library);
    const QByteArray traditional = Fixture_Bytes(QStringLiteral("traditional.lib"));
    QTest::newRow("原文 is not named") << simplified << "原文"
                                       << "1 / 2";
    // The script is named even when converting changes nothing, with a remark that the text equals
    // the original. Otherwise the reader could take the choice for one that had no effect.
    QTest::newRow("简体 of a simplified poem looks as stored, and says so") << simplified << "简体"
                                                                            << "1 / 2 · 简体（与原文相同）";
    QTest::newRow("繁體 of a simplified poem") << simplified << "繁體"
                                               << "1 / 2 · 繁體";
    QTest::newRow("繁體 of a traditional poem looks as stored, and says so") << traditional << "繁體"
                                                                             << "1 / 4 · 繁體（与原文相同）";
    QTest::newRow("简体 of a traditional poem") << traditional << "简体"
                                                << "1 / 4 · 简体";
}

void Tst_Page_Script::the_position_line_names_the_script()
{
    QFETCH(QByteArray, library);
    QFETCH(QString, script);
    QFETCH(QString, position);
    Shown_Window shown(library);
    Use_Menu(shown.Page(), script);
    QCOMPARE(Control<QLabel>(shown.m_Window, "Browse_Position")->text(), position);
}

void Tst_Page_Script::print_gives_what_the_page_shows()
{
    Shown_Window shown(Gbk_Lines(Simplified_Library));
    Use_Menu(shown.Page(), QStringLiteral("繁體"));
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("page.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    shown.Page()->Print_To(printer);
    const QString text = Pdf_Text(pdf);
    for (const QString &line : Traditional_Poem.split(u'\n'))
        QVERIFY2(text.contains(line), qPrintable(text));
    // 鹳 is the simplified form of the 鸛 in the title and the note, so finding it would mean that
    // stored text had reached the paper.
    QVERIFY2(!text.contains(u"鹳"), qPrintable(text));
}

// The page offers 原文 alone and says why; Ctrl+T changes nothing.
void Tst_Page_Script::without_opencc_only_the_stored_text()
{
    // An empty directory has no conversion data, which gives a converter that fails with a reason
    // even on a machine where OpenCC is installed.
    QTemporaryDir empty;
    const Script_Converter missing(empty.path());
    QWidget window;
    auto *page = new Page_View(&window);
    page->setGeometry(0, 0, 360, 220);
    page->Set_Converter(&missing);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // The record is filled by position, with the verses in sixth place. A member added to
    // Poem_Record before them would shift the values.
    const Poem_Record poem{
        QStringLiteral("登鹳雀楼"), QStringLiteral("王之涣"), {}, {}, {}, {QStringLiteral("白日依山尽")}, {}};
    page->Show_Page(Page_Of(poem, Page_Script::Stored, missing));
    // Set up before the menu is used, so the count of zero below covers both the try at the greyed
    // 繁體 and the Ctrl+T.
    QSignalSpy chosen(page, &Page_View::Script_Chosen);
    const QString why = missing.Failure();
    QVERIFY(!why.isEmpty());
    QCOMPARE(Use_Menu(page, QStringLiteral("繁體")),
             (QStringList{"原文", QStringLiteral("(简体: %1)").arg(why), QStringLiteral("(繁體: %1)").arg(why)}));
    Press_Ctrl(&window, Qt::Key_T);
    QCOMPARE(chosen.count(), 0);
    QCOMPARE(page->Script(), Page_Script::Stored);
    // With OpenCC there, all three can be chosen.
    const Script_Converter there;
    page->Set_Converter(&there);
    QCOMPARE(Use_Menu(page), (QStringList{"原文", "简体", "繁體"}));
}

void Tst_Page_Script::the_script_is_remembered()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("lyview.conf"));
    {
        // The settings are declared before the window that points to them, so the window is
        // destroyed first. Both are gone at the end of the block, and the settings opened after it
        // have to get the script from the file.
        Viewer_Settings settings(file);
        Shown_Window shown(Gbk_Lines(Simplified_Library), &settings);
        Press_Ctrl(&shown.m_Window, Qt::Key_T);
        // One press goes from Stored to Simplified, and the settings know it at once, before the
        // window closes. The menu choice that follows must replace it.
        QCOMPARE(settings.Script(), Page_Script::Simplified);
        Use_Menu(shown.Page(), QStringLiteral("繁體"));
    }
    Viewer_Settings settings(file);
    QCOMPARE(settings.Script(), Page_Script::Traditional);
    Shown_Window shown(Gbk_Lines(Simplified_Library), &settings);
    QCOMPARE(shown.Page()->Script(), Page_Script::Traditional);
    QCOMPARE(shown.Copied(), Traditional_Poem);
}

// The titles the window's search finds for a piece of poem text.
QStringList Found_By_Search(Viewer_Window &w, const QString &line)
{
    QStringList found;
    While_Open<Viewer_Search_Dialog>(Control<QPushButton>(w, "lyzz_but"), [&](Viewer_Search_Dialog &d) {
        Type_Into(Field(d, QStringLiteral("Text2")), line);
        // The titles are read while the dialog is open; the press of 取消 then closes it, so that
        // the search ends without a choice.
        found = Titles(Control<QListView>(d, "List1"));
        Search_Step(d, QStringLiteral("press"), QStringLiteral("取消"));
    });
    return found;
}

// Also after the library was replaced beside the window: its new texts are
// folded anew.
void Tst_Page_Script::the_window_searches_in_either_script()
{
    Shown_Window shown(Gbk_Lines(Simplified_Library));
    // The text typed has the traditional 盡 and the library the simplified 尽. The poem is found all
    // the same, and its title is listed as stored.
    QCOMPARE(Found_By_Search(shown.m_Window, QStringLiteral("白日依山盡")), QStringList{"登鹳雀楼"});
    QCOMPARE(Found_By_Search(shown.m_Window, QStringLiteral("疑是地上霜")), QStringList{"静夜思"});

    QStringList edited = Simplified_Library;
    // indexOf has to find the line, so this text must stay the same as the one in
    // Simplified_Library: a result of -1 is no valid index for replace.
    edited.replace(edited.indexOf(QStringLiteral("床前明月光，疑是地上霜。")),
                   QStringLiteral("举头望明月，低头思故乡。"));
    // The spy is in place before the file changes, so the signal cannot be missed.
    QSignalSpy reread(&shown.m_Window, &Viewer_Window::Library_Reread);
    // QSaveFile writes to a temporary file and puts it in place at commit, so the window never
    // reads a half-written library.
    QSaveFile file(shown.m_Fixture.Path());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(Gbk_Lines(edited));
    QVERIFY(file.commit());
    QVERIFY(reread.wait(Deadline_Ms));
    // The old line must be gone from the search, and the new one must be found by its traditional
    // form, though it is stored in the simplified one.
    QCOMPARE(Found_By_Search(shown.m_Window, QStringLiteral("疑是地上霜")), QStringList());
    QCOMPARE(Found_By_Search(shown.m_Window, QStringLiteral("舉頭望明月")), QStringList{"静夜思"});
}

void Tst_Page_Script::random_poem_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("F9") << "F9";
    QTest::newRow("the menu's 随机一首") << "随机一首";
}

// Over 200 draws no poem follows itself, and every poem of the list shows.
void Tst_Page_Script::random_poem()
{
    QFETCH(QString, how);
    Shown_Window shown(Gbk_Lines(Numbered_Poems(5)));
    // The poem on show at the start counts as seen, as it did not have to be drawn.
    QSet<int> seen{shown.m_Window.Browsing().m_Show_Pos};
    for (int draw = 0; draw < 200; ++draw) {
        const int before = shown.m_Window.Browsing().m_Show_Pos;
        // A key press goes to the widget with the focus, as from a real keyboard, or to the window
        // itself when nothing has the focus.
        if (how == u"F9")
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &shown.m_Window, Qt::Key_F9);
        else
            Use_Menu(shown.Page(), how);
        const int after = shown.m_Window.Browsing().m_Show_Pos;
        QVERIFY2(after != before, qPrintable(QStringLiteral("draw %1 showed poem %2 again").arg(draw).arg(after)));
        QVERIFY(after >= 0 && after <= 4);
        // Checks that the page has followed the position: at position 3 its text must contain 诗3.
        // With positions 0 to 4, no number is the beginning of another.
        QVERIFY(Whole_Poem(shown.m_Window.Page()).contains(QStringLiteral("诗%1").arg(after)));
        seen.insert(after);
    }
    // If a draw picks evenly among the other four poems, a given one is missed 200 times with a
    // chance of 0.75 to the power of 200, about 1 in 10^25, so this does not fail by bad luck.
    QCOMPARE(seen.size(), 5);
    QCOMPARE(shown.m_Prompter.m_Beeps, 0);
}

void Tst_Page_Script::random_poem_in_a_list_of_one()
{
    Shown_Window shown(Gbk_Lines(Numbered_Poems(1)));
    const QString page = Whole_Poem(shown.m_Window.Page());
    QTest::keyClick(&shown.m_Window, Qt::Key_F9);
    Use_Menu(shown.Page(), QStringLiteral("随机一首"));
    // With no other poem to go to, F9 and the menu entry beep once each, and the position and the
    // page stay as they were.
    QCOMPARE(shown.m_Prompter.m_Beeps, 2);
    QCOMPARE(shown.m_Window.Browsing().m_Show_Pos, 0);
    QCOMPARE(Whole_Poem(shown.m_Window.Page()), page);
}

// The tests use widgets, so the program runs with a full QApplication.
QTEST_MAIN(Tst_Page_Script)
#include "tst_page_script.moc"
