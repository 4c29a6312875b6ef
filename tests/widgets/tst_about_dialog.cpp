#include "about_dialog.h"
#include "controls.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

class Tst_About_Dialog : public QObject
{
    Q_OBJECT

private slots:
    void contents();
    void closing_data();
    void closing();
    void opens_again_at_the_same_place();
};

void Tst_About_Dialog::contents()
{
    About_Dialog about;
    QCOMPARE(about.windowTitle(), QStringLiteral("关于Lyrevale"));
    QCOMPARE(about.size(), QSize(381, 222));
    QCOMPARE(Control<QLabel>(about, "lblVersion")->text(), QStringLiteral("版本 V1.0"));
    QVERIFY(Control<QLabel>(about, "Label1")->text().startsWith(QStringLiteral("Mail:")));
    QVERIFY(Control<QLabel>(about, "lblDescription")->text().startsWith(QStringLiteral("  ")));
    QVERIFY(Control<QLabel>(about, "lblDisclaimer")->text().startsWith(QStringLiteral("  ")));
    QCOMPARE(Control<QPushButton>(about, "cmdOK")->text(), QStringLiteral("确定"));
    QVERIFY(Control<QPushButton>(about, "cmdOK")->isDefault());
    QCOMPARE(Control<QLabel>(about, "picIcon")->geometry(), QRect(16, 16, 32, 32));
    QCOMPARE(Control<QPushButton>(about, "cmdOK")->geometry(), QRect(274, 180, 100, 23));
}

void Tst_About_Dialog::closing_data()
{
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
    QCOMPARE(QApplication::focusWidget(), Control<QPushButton>(about, "cmdOK"));
    if (way == u"enter")
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    else if (way == u"escape")
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    else if (way == u"click")
        QTest::mouseClick(Control<QPushButton>(about, "cmdOK"), Qt::LeftButton);
    else
        about.close();
    QVERIFY(about.isHidden());
}

void Tst_About_Dialog::opens_again_at_the_same_place()
{
    QWidget opener;
    opener.move(400, 300);
    opener.show();
    QRect first;
    QString first_text;
    for (int opening = 0; opening < 2; ++opening) {
        About_Dialog about(&opener);
        about.show();
        QVERIFY(QTest::qWaitForWindowExposed(&about));
        if (opening == 0) {
            first = about.geometry();
            first_text = Control<QLabel>(about, "lblDescription")->text();
        }
        QCOMPARE(about.geometry(), QRect(156, 129, 381, 222));
        QCOMPARE(about.geometry(), first);
        QCOMPARE(Control<QLabel>(about, "lblDescription")->text(), first_text);
        about.close();
    }
}

QTEST_MAIN(Tst_About_Dialog)
#include "tst_about_dialog.moc"
