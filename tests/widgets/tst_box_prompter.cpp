#include "prompter.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// Runs act on the message box as soon as it is shown.
void When_Shown(const std::function<void(QMessageBox *)> &act)
{
    QTimer::singleShot(0, [act] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        QVERIFY(box);
        act(box);
    });
}

} // namespace

class Tst_Box_Prompter : public QObject
{
    Q_OBJECT

private slots:
    void button_texts_data();
    void button_texts();
    void letters_answer_a_question_data();
    void letters_answer_a_question();
};

void Tst_Box_Prompter::button_texts_data()
{
    QTest::addColumn<QMessageBox::StandardButtons>("buttons");
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("an error has one OK button") << QMessageBox::StandardButtons(QMessageBox::Ok) << QStringList{"确定"};
    QTest::newRow("the delete confirmation asks yes or no")
        << QMessageBox::StandardButtons(QMessageBox::Yes | QMessageBox::No) << QStringList{"是(&Y)", "否(&N)"};
    QTest::newRow("OK and cancel read as on Windows")
        << QMessageBox::StandardButtons(QMessageBox::Ok | QMessageBox::Cancel) << QStringList{"确定", "取消"};
    QTest::newRow("the save prompt asks yes, no or cancel")
        << QMessageBox::StandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel)
        << QStringList{"是(&Y)", "否(&N)", "取消"};
}

void Tst_Box_Prompter::button_texts()
{
    QFETCH(QMessageBox::StandardButtons, buttons);
    QFETCH(QStringList, texts);
    QStringList shown;
    When_Shown([&shown](QMessageBox *box) {
        for (QMessageBox::StandardButton b :
             {QMessageBox::Yes, QMessageBox::No, QMessageBox::Ok, QMessageBox::Cancel}) {
            if (QAbstractButton *button = box->button(b))
                shown.append(button->text());
        }
        box->reject();
    });
    Prompt p;
    p.m_Text = QStringLiteral("问题");
    p.m_Buttons = buttons;
    Box_Prompter().Ask(nullptr, p);
    std::sort(shown.begin(), shown.end());
    std::sort(texts.begin(), texts.end());
    QCOMPARE(shown, texts);
}

void Tst_Box_Prompter::letters_answer_a_question_data()
{
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::newRow("Y answers yes") << Qt::Key_Y << QMessageBox::Yes;
    QTest::newRow("N answers no") << Qt::Key_N << QMessageBox::No;
}

void Tst_Box_Prompter::letters_answer_a_question()
{
    QFETCH(Qt::Key, key);
    QFETCH(QMessageBox::StandardButton, answer);
    When_Shown([key](QMessageBox *box) { QTest::keyClick(box, key); });
    Prompt p;
    p.m_Text = QStringLiteral("要保存吗？");
    p.m_Icon = QMessageBox::Question;
    p.m_Buttons = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    p.m_Default_Button = QMessageBox::Yes;
    QCOMPARE(Box_Prompter().Ask(nullptr, p), answer);
}

QTEST_MAIN(Tst_Box_Prompter)
#include "tst_box_prompter.moc"
