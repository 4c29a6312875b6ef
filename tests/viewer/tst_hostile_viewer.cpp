/*
 * Loads malformed or extreme libraries into a real viewer window and checks that it neither
 * complains nor loses its place. Each row names a library that Hostile_Library supplies, with the
 * boxes, poem count and page title expected. The test follows one path for all rows: load, show,
 * click the cover, jump to the end, step past it.
 */
#include "controls.h"
#include "expected_texts.h"
#include "hostile_libraries.h"
#include "lib_fixture.h"
#include "picture_label.h"
#include "scripted_prompter.h"
#include "viewer_window.h"

#include <QTest>
#include <QTextEdit>

namespace {} // namespace

class Tst_Hostile_Viewer : public QObject
{
    Q_OBJECT

private slots:
    void load_and_browse_data();
    void load_and_browse();
};

void Tst_Hostile_Viewer::load_and_browse_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<int>("shown_poems");
    // The first line of the page after the cover click; empty while the cover stays.
    QTest::addColumn<QString>("page_title");

    // No row expects a box. A count of 0 goes with an empty title, since the page stays hidden.
    QTest::newRow("empty file: the cover stays") << "empty file" << QStringList() << 0 << "";
    QTest::newRow("only CR LF: the cover stays") << "only CR LF" << QStringList() << 0 << "";
    QTest::newRow("LF-only lines") << "LF-only lines" << QStringList() << 2 << "静夜思";
    QTest::newRow("lone CR inside a line") << "lone CR inside a line" << QStringList() << 2 << "静夜思";
    QTest::newRow("NUL bytes") << "NUL bytes" << QStringList() << 2 << "静夜思";
    QTest::newRow("invalid GBK bytes") << "invalid GBK bytes" << QStringList() << 2 << "静夜思";
    QTest::newRow("10 MB single line: the cover stays") << "10 MB single line" << QStringList() << 0 << "";
    QTest::newRow("no end line at the end") << "no end line at the end" << QStringList() << 1 << "静夜思";
    // The empty title here is a real one: the count is 1, so the page is visible and its first
    // line is compared with "".
    QTest::newRow("one-character lines: an empty title") << "one-character lines" << QStringList() << 1 << "";
    QTest::newRow("52 categories: all poems shown") << "52 categories" << QStringList() << 52 << "T0";
    QTest::newRow("152 authors: all poems shown") << "152 authors" << QStringList() << 152 << "T0";
    QTest::newRow("502 poems: all shown") << "502 poems" << QStringList() << 502 << "T0";
    QTest::newRow("poem before the first header") << "poem before the first header" << QStringList() << 2 << "静夜思";
    QTest::newRow("marker characters at line starts")
        << "marker characters at line starts" << QStringList() << 2 << "静夜思";
}

void Tst_Hostile_Viewer::load_and_browse()
{
    QFETCH(QString, name);
    QFETCH(QStringList, boxes);
    QFETCH(int, shown_poems);
    QFETCH(QString, page_title);

    Lib_Fixture fixture(Hostile_Library(name));
    Scripted_Prompter prompter;
    Viewer_Window w(fixture.Dir(), prompter);
    QVERIFY(w.Load_Library());
    w.show();
    QStringList shown;
    // Title and icon are checked before the list of texts, so an unexpected box with another title
    // or icon fails here first.
    for (const Prompt &p : prompter.m_Shown) {
        shown << p.m_Text;
        QCOMPARE(p.m_Title, Error_Box_Title);
        QCOMPARE(p.m_Icon, QMessageBox::Warning);
    }
    QCOMPARE(shown, boxes);
    QCOMPARE(w.Browsing().Show_Count(), shown_poems);

    QTest::mouseClick(Control<Picture_Label>(w, "Picture1"), Qt::LeftButton);
    QCOMPARE(Control<QTextEdit>(w, "rText1")->isVisible(), shown_poems > 0);
    if (shown_poems > 0)
        QCOMPARE(Control<QTextEdit>(w, "rText1")->toPlainText().section(u'\n', 0, 0), page_title);
    // To the last poem and one step beyond it: one beep, also with no poem.
    QTest::keyClick(&w, Qt::Key_F8);
    // Positions count from 0: 52 poems end at 51, and qMax keeps the expected position at 0 when
    // there is no poem.
    QCOMPARE(int(w.Browsing().m_Show_Pos), qMax(shown_poems - 1, 0));
    QTest::keyClick(&w, Qt::Key_F7);
    // With poems, the step past the end accounts for the one beep and the jump must be silent.
    // Without poems, two beeps are expected by now.
    QCOMPARE(prompter.m_Beeps, shown_poems > 0 ? 1 : 2);
    // The boxes are counted again because the comparison above came before the click and the keys.
    QCOMPARE(prompter.m_Shown.size(), boxes.size());
}

QTEST_MAIN(Tst_Hostile_Viewer)
#include "tst_hostile_viewer.moc"
