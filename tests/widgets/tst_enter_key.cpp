/*
 * Checks what Return, the keypad's Enter, Space and Escape do once Press_Buttons_On_Enter has been
 * applied to the application. It is applied once, before the first test, and holds for all of
 * them. Plain buttons are tried in an ordinary window. The message box and the about box block
 * while they are open, so their keys are scheduled with Press_In_Next_Box before the box is
 * opened.
 */
#include "about_dialog.h"
#include "enter_presses_buttons.h"
#include "prompter.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

// Makes the enum known to Qt's meta-type system, through which the columns of test data pass.
Q_DECLARE_METATYPE(QMessageBox::StandardButton)

namespace {

// Presses the keys, one at a time, wherever the focus is in the modal box
// that opens next.
void Press_In_Next_Box(const QList<Qt::Key> &keys)
{
    // The timer fires in the event loop of the box, so the call must come before Ask or exec. The
    // keys are copied, as the caller's list may be gone by then.
    QTimer::singleShot(0, [keys] {
        QWidget *box = QApplication::activeModalWidget();
        if (!box || !QTest::qWaitForWindowActive(box))
            return;
        for (Qt::Key key : keys) {
            // Asked anew for each key, because Tab moves the focus: in the row with Tab and
            // Return, Return must go to the button that Tab reached.
            QWidget *focus = QApplication::focusWidget();
            // Qt reports the keypad's Enter as Key_Enter with the keypad modifier, and the main
            // key as Key_Return without it.
            QTest::keyClick(focus ? focus : box, key, key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        }
    });
}

} // namespace

// Enter on a focused button presses it; the boxes whose default and cancel
// buttons Qt keeps answer as they always have.
class Tst_Enter_Key : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void plain_buttons_data();
    void plain_buttons();
    void message_boxes_keep_their_buttons_data();
    void message_boxes_keep_their_buttons();
    void about_box_keeps_its_button_data();
    void about_box_keeps_its_button();
};

// As the programs' set-up does.
void Tst_Enter_Key::initTestCase()
{
    Press_Buttons_On_Enter(*qApp);
}

void Tst_Enter_Key::plain_buttons_data()
{
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("clicks");

    QTest::newRow("Return on the button presses it") << "button" << int(Qt::Key_Return) << int(Qt::NoModifier) << 1;
    QTest::newRow("the keypad's Enter on the button presses it")
        << "button" << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << 1;
    QTest::newRow("Space still presses it") << "button" << int(Qt::Key_Space) << int(Qt::NoModifier) << 1;
    QTest::newRow("Ctrl+Return is no press") << "button" << int(Qt::Key_Return) << int(Qt::ControlModifier) << 0;
    // The window still has a button, and it must not be pressed from the field.
    QTest::newRow("Return in a text field presses nothing")
        << "field" << int(Qt::Key_Return) << int(Qt::NoModifier) << 0;
}

void Tst_Enter_Key::plain_buttons()
{
    QFETCH(QString, focus);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, clicks);

    // A plain widget and not a QDialog: in a dialog Qt itself lets Return press a push button,
    // which would hide what is tested here.
    QWidget window;
    auto *button = new QPushButton(QStringLiteral("保存"), &window);
    auto *field = new QLineEdit(&window);
    // Moves the field below the button, which stays at the window's origin.
    field->move(0, 40);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // Clicks are counted, so a key that is handled twice gives 2 and fails as well.
    QSignalSpy clicked(button, &QPushButton::clicked);
    QWidget *target = focus == u"button" ? static_cast<QWidget *>(button) : field;
    target->setFocus();
    QTest::keyClick(target, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(clicked.size(), clicks);
}

void Tst_Enter_Key::message_boxes_keep_their_buttons_data()
{
    QTest::addColumn<QMessageBox::StandardButtons>("buttons");
    QTest::addColumn<QList<Qt::Key>>("keys");
    QTest::addColumn<QMessageBox::StandardButton>("answer");

    const QMessageBox::StandardButtons save = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    QTest::newRow("Return answers the default button, 是")
        << save << QList<Qt::Key>{Qt::Key_Return} << QMessageBox::Yes;
    // Return must press the focused button here and not the default one, 是.
    QTest::newRow("Tab to 否, Return answers 否")
        << save << QList<Qt::Key>{Qt::Key_Tab, Qt::Key_Return} << QMessageBox::No;
    QTest::newRow("Escape answers 取消") << save << QList<Qt::Key>{Qt::Key_Escape} << QMessageBox::Cancel;
    QTest::newRow("the delete question: Return answers 是")
        << (QMessageBox::Yes | QMessageBox::No) << QList<Qt::Key>{Qt::Key_Return} << QMessageBox::Yes;
}

void Tst_Enter_Key::message_boxes_keep_their_buttons()
{
    QFETCH(QMessageBox::StandardButtons, buttons);
    QFETCH(QList<Qt::Key>, keys);
    QFETCH(QMessageBox::StandardButton, answer);

    Prompt prompt;
    prompt.m_Text = QStringLiteral("你已经对这首诗进行了修改，是否要保存？");
    prompt.m_Icon = QMessageBox::Question;
    prompt.m_Buttons = buttons;
    prompt.m_Default_Button = QMessageBox::Yes;
    Box_Prompter prompter;
    // Must stand before Ask, which returns only when the box is closed.
    Press_In_Next_Box(keys);
    QCOMPARE(prompter.Ask(nullptr, prompt), answer);
}

void Tst_Enter_Key::about_box_keeps_its_button_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Return closes it") << int(Qt::Key_Return);
    QTest::newRow("the keypad's Enter closes it") << int(Qt::Key_Enter);
    QTest::newRow("Escape closes it") << int(Qt::Key_Escape);
}

void Tst_Enter_Key::about_box_keeps_its_button()
{
    QFETCH(int, key);
    About_Dialog about;
    Press_In_Next_Box({Qt::Key(key)});
    // Return and Enter end the box as its button does, with Accepted; Escape gives Rejected.
    QCOMPARE(about.exec(), int(key == Qt::Key_Escape ? QDialog::Rejected : QDialog::Accepted));
}

QTEST_MAIN(Tst_Enter_Key)
#include "tst_enter_key.moc"
