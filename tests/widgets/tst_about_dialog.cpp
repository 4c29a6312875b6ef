/*
 * Checks the about box's texts, the layout of its controls, the ways to close it and its place
 * over the window that opens it. Every test builds its own About_Dialog and finds the controls by
 * object name, so a renamed control breaks the tests. The texts and the layout are checked without
 * showing the box, which means that its constructor must already have set every size and position.
 */
#include "about_dialog.h"
#include "controls.h"
#include "song_font.h"

#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QTest>

#include <algorithm>

class Tst_About_Dialog : public QObject
{
    Q_OBJECT

private slots:
    // The programs' window font, as they show the box.
    void initTestCase() { QApplication::setFont(Window_Font()); }
    void contents();
    void the_controls_fit();
    void closing_data();
    void closing();
    void opens_again_at_the_same_place();
};

void Tst_About_Dialog::contents()
{
    About_Dialog about;
    QCOMPARE(about.windowTitle(), QStringLiteral("关于Lyrevale"));
    // It keeps its size.
    QCOMPARE(about.minimumSize(), about.size());
    // With the minimum and the maximum both equal to the size, the user cannot resize the box.
    QCOMPARE(about.maximumSize(), about.size());
    QCOMPARE(Control<QLabel>(about, "lblVersion")->text(), QStringLiteral("版本 V1.0"));
    // It credits the poems' source and what the package brings, and gives
    // no address that reaches no one.
    const QString credits = Control<QLabel>(about, "Label1")->text();
    // The credit doubles as the failure message, so a failed run names the one that is missing.
    for (const char *credit : {"chinese-poetry", "MIT", "Qt", "OpenCC", "Noto Serif CJK", "AR PL UMing", "HanaMin"})
        QVERIFY2(credits.contains(QLatin1String(credit)), credit);
    // An @ in any label, at whatever depth, counts as a mail address.
    for (const QLabel *label : about.findChildren<QLabel *>())
        QVERIFY2(!label->text().contains(u'@'), qPrintable(label->text()));
    // Both texts keep their two leading spaces as an indent; trimming them on the way in would
    // fail here.
    QVERIFY(Control<QLabel>(about, "lblDescription")->text().startsWith(QStringLiteral("  ")));
    QVERIFY(Control<QLabel>(about, "lblDisclaimer")->text().startsWith(QStringLiteral("  ")));
    QCOMPARE(Control<QPushButton>(about, "cmdOK")->text(), QStringLiteral("确定"));
    QVERIFY(Control<QPushButton>(about, "cmdOK")->isDefault());
    // The heart at its own size.
    QCOMPARE(Control<QLabel>(about, "picIcon")->size(), QSize(32, 32));
    // Every text is whole: no label is cut by the next one or the box.
    for (const QLabel *label : about.findChildren<QLabel *>()) {
        // A label's geometry is in its parent's coordinates, so it can be held against the box's
        // rectangle because the labels lie directly in the box.
        QVERIFY(about.rect().contains(label->geometry()));
        // Only a wrapping label needs more height as it gets narrower. One that needs 60 pixels at
        // its width but is 48 high would be cut, and fails here with "60 > 48" after its name.
        if (label->wordWrap())
            QVERIFY2(label->heightForWidth(label->width()) <= label->height(),
                     qPrintable(QStringLiteral("%1: %2 > %3")
                                    .arg(label->objectName())
                                    .arg(label->heightForWidth(label->width()))
                                    .arg(label->height())));
    }
}

// Every control lies in the box and none over another; the etched
// separator, a grey line over a white one, parts the texts above from the
// notice and the button below it, side by side.
void Tst_About_Dialog::the_controls_fit()
{
    About_Dialog about;
    // Direct children share the box's coordinates, so their rectangles can be compared with each
    // other.
    const QList<QWidget *> controls = about.findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    // Five controls above the separator, its two lines, the notice and the button make 9. A new
    // control changes this number and needs a place in the checks below.
    QCOMPARE(controls.size(), 9);
    for (int i = 0; i < controls.size(); ++i) {
        QVERIFY2(about.rect().contains(controls[i]->geometry()), qPrintable(controls[i]->objectName()));
        // Starting at i + 1 takes each pair once, 36 pairs for 9 controls, and never holds a
        // control against itself.
        for (int j = i + 1; j < controls.size(); ++j)
            QVERIFY2(!controls[i]->geometry().intersects(controls[j]->geometry()),
                     qPrintable(controls[i]->objectName() + QStringLiteral(" overlaps ") + controls[j]->objectName()));
    }
    // Both lines carry the same object name, so they are fetched as a list, and sorted by height
    // since the list's order says nothing about their places.
    QList<QWidget *> lines = about.findChildren<QWidget *>(QStringLiteral("Line1"), Qt::FindDirectChildrenOnly);
    QCOMPARE(lines.size(), 2);
    std::sort(lines.begin(), lines.end(), [](const QWidget *a, const QWidget *b) { return a->y() < b->y(); });
    QCOMPARE(lines[0]->palette().color(QPalette::Window), QColor(128, 128, 128));
    QCOMPARE(lines[1]->palette().color(QPalette::Window), QColor(Qt::white));
    // QRect::bottom() is the last row inside the rectangle, so one more is the first row below it:
    // the lines touch without a gap.
    QCOMPARE(lines[1]->y(), lines[0]->geometry().bottom() + 1);
    for (const char *above : {"picIcon", "lblTitle", "lblVersion", "lblDescription", "Label1"})
        QVERIFY2(Control<QWidget>(about, above)->geometry().bottom() < lines[0]->y(), above);
    const QRect notice = Control<QWidget>(about, "lblDisclaimer")->geometry();
    const QRect ok = Control<QWidget>(about, "cmdOK")->geometry();
    for (const QRect &below : {notice, ok})
        QVERIFY(below.top() > lines[1]->geometry().bottom());
    QVERIFY(ok.left() > notice.right());
    // Each begins before the other ends, so their heights overlap and they stand side by side.
    QVERIFY(ok.top() < notice.bottom() && notice.top() < ok.bottom());
}

void Tst_About_Dialog::closing_data()
{
    // The word chooses the branch in closing(); one that no branch names would end in close().
    QTest::addColumn<QString>("way");
    QTest::newRow("enter") << "enter";
    QTest::newRow("escape") << "escape";
    QTest::newRow("click on the button") << "click";
    QTest::newRow("close box") << "close";
}

void Tst_About_Dialog::closing()
{
    QFETCH(QString, way);
    About_Dialog about;
    about.show();
    QVERIFY(QTest::qWaitForWindowActive(&about));
    // The button has the focus from the start, so the keys below reach it with no Tab before them.
    // The focus widget is only set once the window is active, hence the wait.
    QCOMPARE(QApplication::focusWidget(), Control<QPushButton>(about, "cmdOK"));
    if (way == u"enter")
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    else if (way == u"escape")
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    else if (way == u"click")
        QTest::mouseClick(Control<QPushButton>(about, "cmdOK"), Qt::LeftButton);
    else
        about.close();
    // A dialog that was never shown is hidden too, so this proves closing only because the box was
    // shown and active before.
    QVERIFY(about.isHidden());
}

// Centred over the window that opens it, at each opening.
void Tst_About_Dialog::opens_again_at_the_same_place()
{
    QWidget opener;
    opener.setGeometry(100, 100, 600, 400);
    opener.show();
    QVERIFY(QTest::qWaitForWindowExposed(&opener));
    QRect first;
    QString first_text;
    for (int opening = 0; opening < 2; ++opening) {
        // A new box at each opening, so a position kept by the first object cannot make the second
        // one right.
        About_Dialog about(&opener);
        about.show();
        QVERIFY(QTest::qWaitForWindowExposed(&about));
        if (opening == 0) {
            first = about.geometry();
            first_text = Control<QLabel>(about, "lblDescription")->text();
        }
        // Halving an odd difference in size can shift the centre by a pixel. The offsets are
        // summed: 1 across and 1 down passes, 2 and 1 does not.
        QVERIFY2((about.frameGeometry().center() - opener.frameGeometry().center()).manhattanLength() <= 2,
                 qPrintable(QStringLiteral("%1,%2").arg(about.x()).arg(about.y())));
        // The first opening compares with itself; the second is the real check.
        QCOMPARE(about.geometry(), first);
        QCOMPARE(Control<QLabel>(about, "lblDescription")->text(), first_text);
        about.close();
    }
}

QTEST_MAIN(Tst_About_Dialog)
#include "tst_about_dialog.moc"
