#include "capacity_library.h"
#include "controls.h"
#include "lib_fixture.h"
#include "manager_search_dialog.h"
#include "manager_window.h"
#include "scripted_prompter.h"
#include "search_driving.h"
#include "shown_poem.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

// The manager on a library of the whole of Tang poetry's size, far beyond
// the 501 poems and 151 authors its index once held: read, searched and
// saved by the window's own code.
class Tst_Whole_Library_Manager : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void finds_and_saves_any_poem_data();
    void finds_and_saves_any_poem();

private:
    QByteArray m_Bytes;
    Library_Facts m_Facts;
};

void Tst_Whole_Library_Manager::initTestCase()
{
    m_Bytes = Generated_Library(Tang_Sized_Shape());
    m_Facts = Facts_Of(m_Bytes);
    QCOMPARE(m_Facts.m_Titles.size(), 60000);
}

void Tst_Whole_Library_Manager::finds_and_saves_any_poem_data()
{
    QTest::addColumn<int>("poem");

    QTest::newRow("the last poem, the 60,000th") << 59999;
    QTest::newRow("a poem of the last category beyond the 501st") << 52600;
}

// The poem is found through the search dialog by its author, its new
// title saved: the library is the old one with the record moved, retitled,
// to the start of its category, every other byte as it was.
void Tst_Whole_Library_Manager::finds_and_saves_any_poem()
{
    QFETCH(int, poem);

    Lib_Fixture fixture(m_Bytes);
    Scripted_Prompter prompter;
    Manager_Window w(fixture.Dir(), prompter);
    QVERIFY(w.Load_Library());
    QVERIFY(prompter.m_Shown.isEmpty());
    QCOMPARE(w.Index().Poem_Count(), 60000);
    QCOMPARE(w.Index().Author_Count(), 4000);
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));

    const QString author = m_Facts.m_Authors[poem];
    int row = 0;
    for (int i = 0; i < poem; ++i)
        row += m_Facts.m_Authors[i] == author ? 1 : 0;
    While_Open<Manager_Search_Dialog>(Control<QPushButton>(w, "Command1"), [&](Manager_Search_Dialog &d) {
        Search_Step(d, "author", author);
        Search_Step(d, "click", QString::number(row));
        Control<QPushButton>(d, "Ok_Com")->click();
    });
    QCOMPARE(Shown_Poem_Of(w), poem);
    QCOMPARE(Control<QLineEdit>(w, "Bt_Text")->text(), m_Facts.m_Titles[poem]);

    Type_Into(Field(w, "Bt_Text"), QStringLiteral("新题"));
    Control<QPushButton>(w, "Save_Com")->click();
    QVERIFY(prompter.m_Shown.isEmpty());

    const qsizetype start = m_Facts.m_Record_Start[poem];
    const qsizetype end = m_Facts.m_Record_End[poem];
    const qsizetype title_end = m_Bytes.indexOf("\r\n", start) + 2;
    const QByteArray moved = Gbk_Lines({"<新题>"}) + m_Bytes.mid(title_end, end - title_end);
    const qsizetype header_end = m_Facts.m_Last_Header_End;
    QVERIFY(header_end <= start);
    QByteArray expected
        = m_Bytes.left(header_end) + moved + m_Bytes.mid(header_end, start - header_end) + m_Bytes.mid(end);
    // The line after a record's end line is always kept: moving the last
    // record away leaves its end line once more at the end.
    if (end == m_Bytes.size())
        expected += "\\\r\n";
    QVERIFY(fixture.Bytes() == expected);
    QCOMPARE(w.Index().Poem_Count(), 60000);
}

QTEST_MAIN(Tst_Whole_Library_Manager)
#include "tst_whole_library_manager.moc"
