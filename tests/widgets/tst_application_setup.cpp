#include "application_setup.h"

#include <QApplication>
#include <QTest>

// What both programs set up before their first window.
class Tst_Application_Setup : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { Prepare_Application(*qApp); }
    void qt_speaks_chinese_data();
    void qt_speaks_chinese();
};

void Tst_Application_Setup::qt_speaks_chinese_data()
{
    QTest::addColumn<QString>("context");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("chinese");
    QTest::newRow("the print dialog's title") << "QPrintDialog"
                                              << "Print"
                                              << "打印";
    QTest::newRow("a text field's menu") << "QLineEdit"
                                         << "&Copy"
                                         << "复制";
}

// Qt's own texts (the print dialog, the text fields' menus) come in Chinese,
// as the programs' own do.
void Tst_Application_Setup::qt_speaks_chinese()
{
    QFETCH(QString, context);
    QFETCH(QString, source);
    QFETCH(QString, chinese);
    const QString text = QCoreApplication::translate(context.toUtf8().constData(), source.toUtf8().constData());
    QVERIFY2(text.contains(chinese), qPrintable(text));
}

QTEST_MAIN(Tst_Application_Setup)
#include "tst_application_setup.moc"
