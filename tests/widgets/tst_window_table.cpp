/*
 * Checks where a Window_Table puts its controls, who makes them and how they stack. Rows give
 * places in twips, and the tests expect pixels at 15 twips each, so {150, 300, 450, 600} becomes
 * (10, 20, 30, 40). Building the table sets the seed places; Lay_Out then moves the edges by each
 * anchor's share of the growth beyond Seed.
 */
#include "twips.h"
#include "window_table.h"

#include <QFrame>
#include <QLabel>
#include <QTest>

namespace {

// A window 100 pixels square at its seed size.
const QSize Seed(100, 100);

// A frame of the window's own, at its row's place.
QWidget *Own_Frame(const Control_Row &row, const QRect &place, QWidget *window)
{
    // The window is the parent, so it owns the frame and deletes it.
    auto *frame = new QFrame(window);
    frame->setObjectName(row.m_Name.toString());
    frame->setGeometry(place);
    return frame;
}

} // namespace

Q_DECLARE_METATYPE(Anchor)

class Tst_Window_Table : public QObject
{
    Q_OBJECT

private slots:
    void edges_follow_their_anchors_data();
    void edges_follow_their_anchors();
    void own_rows_are_made_by_their_maker();
    void a_later_row_lies_above_an_earlier_one();
};

void Tst_Window_Table::edges_follow_their_anchors_data()
{
    QTest::addColumn<Anchor>("anchor");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QRect>("place");

    QTest::newRow("at the seed size every control stands at its seed place")
        << Anchor{0.5F, 0.5F, 1, 1} << Seed << QRect(10, 20, 30, 40);
    QTest::newRow("a share of nothing keeps the edges") << Keeps_Top_Left << QSize(150, 160) << QRect(10, 20, 30, 40);
    // Growth is 50 by 60, so the corner moves from (10, 20) to (60, 80) and the size stays.
    QTest::newRow("a whole share moves the edges with the far ones")
        << Keeps_Bottom_Right << QSize(150, 160) << QRect(60, 80, 30, 40);
    // The left and top edges stay; the right goes from 40 to 90 and the bottom from 60 to 120,
    // which makes 80 by 100.
    QTest::newRow("a control that takes the growth grows by all of it")
        << Anchor{0, 0, 1, 1} << QSize(150, 160) << QRect(10, 20, 80, 100);
    // Half of 5 puts the left edge at 12.5, taken as 13, and the right at 42.5, taken as 43: the
    // width stays 30.
    QTest::newRow("half of an odd growth goes to the nearer pixel, the far one")
        << Keeps_Top_Centre << QSize(105, 100) << QRect(13, 20, 30, 40);
    // The left edge at 12.5 becomes 12 and the top at 20 + 3.5 becomes 23.
    QTest::newRow("rounded down, half of an odd growth leaves the odd pixel on the far side")
        << Anchor{0.5F, 0.5F, 0.5F, 0.5F, true} << QSize(105, 107) << QRect(12, 23, 30, 40);
    // Growth does not go below zero: a growth of -20 by -10 would otherwise put the corner at
    // (-10, 10).
    QTest::newRow("a window below its seed size keeps the seed places")
        << Keeps_Bottom_Right << QSize(80, 90) << QRect(10, 20, 30, 40);
}

void Tst_Window_Table::edges_follow_their_anchors()
{
    QFETCH(Anchor, anchor);
    QFETCH(QSize, size);
    QFETCH(QRect, place);

    QWidget window;
    const Window_Table table({{u"Label1", Control_Kind::Caption, {150, 300, 450, 600}, anchor, u"标题："}}, Seed,
                             &window);
    // The seed place holds before any call of Lay_Out.
    QCOMPARE(table.Get<QLabel>(u"Label1")->geometry(), QRect(10, 20, 30, 40));
    table.Lay_Out(size);
    QCOMPARE(table.Get<QLabel>(u"Label1")->geometry(), place);
}

// The table still names, places and anchors a control the window makes.
void Tst_Window_Table::own_rows_are_made_by_their_maker()
{
    QWidget window;
    const Window_Table table(
        {{u"Frame1", Control_Kind::Own, {150, 300, 450, 600}, Keeps_Top_Right, {}, {}, {}, Own_Frame}}, Seed, &window);
    QFrame *frame = table.Get<QFrame>(u"Frame1");
    QVERIFY(frame);
    QCOMPARE(frame->parentWidget(), &window);
    QCOMPARE(frame->objectName(), QStringLiteral("Frame1"));
    QCOMPARE(frame->geometry(), QRect(10, 20, 30, 40));
    // The width grows by 20 and moves the frame from 10 to 30; the 30 added below leave its top at
    // 20.
    table.Lay_Out(QSize(120, 130));
    QCOMPARE(frame->geometry(), QRect(30, 20, 30, 40));
}

void Tst_Window_Table::a_later_row_lies_above_an_earlier_one()
{
    QWidget window;
    const Window_Table table(
        {{u"Label1", Control_Kind::Caption, {0, 0, 450, 600}, Keeps_Top_Left, u"下"},
         {u"Frame1", Control_Kind::Own, {150, 150, 450, 600}, Keeps_Top_Left, {}, {}, {}, Own_Frame},
         {u"Command1", Control_Kind::Text_Button, {300, 300, 450, 600}, Keeps_Top_Left, u"上"}},
        Seed, &window);
    // childAt passes over hidden children, so the window has to be shown first.
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The controls start at 0, 10 and 20 pixels both ways and overlap: (5, 5) lies in the label
    // alone, (15, 15) also in the frame, and (25, 25) in all three, where the last row must win.
    QCOMPARE(window.childAt(5, 5), table.Get<QWidget>(u"Label1"));
    QCOMPARE(window.childAt(15, 15), table.Get<QWidget>(u"Frame1"));
    QCOMPARE(window.childAt(25, 25), table.Get<QWidget>(u"Command1"));
}

QTEST_MAIN(Tst_Window_Table)
#include "tst_window_table.moc"
