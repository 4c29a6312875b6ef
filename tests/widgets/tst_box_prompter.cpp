/*
 * Opens message boxes through Box_Prompter and checks their texts, their size and the answers they
 * give. Ask does not return while its box is open, so a test first hands When_Shown the steps to
 * take, then calls Ask, and afterwards compares what those steps saved or what Ask returned.
 * Elided_Middle, which shortens a text, is tested directly, without a box.
 */
#include "messages.h"
#include "prompter.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// Runs act on the message box as soon as it is shown.
void When_Shown(const std::function<void(QMessageBox *)> &act)
{
    // A timer of zero fires at the next turn of an event loop, which is the one that the box runs.
    // When_Shown must therefore be called before Ask. act is captured by copy because this
    // function has returned by then.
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
    void outside_text_is_cut_in_the_middle_data();
    void outside_text_is_cut_in_the_middle();
    void a_long_title_leaves_the_box_on_the_screen_data();
    void a_long_title_leaves_the_box_on_the_screen();
    void controls_in_outside_text_are_named_data();
    void controls_in_outside_text_are_named();
};

void Tst_Box_Prompter::button_texts_data()
{
    // The order of the texts in a row does not matter, as the test sorts both sides.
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
            // button() gives null for a button that the box does not have, so shown holds just
            // those present, and an unwanted one of the four makes the list too long.
            if (QAbstractButton *button = box->button(b))
                shown.append(button->text());
        }
        // Closes the box so that Ask can return; its answer plays no part here.
        box->reject();
    });
    Prompt p;
    p.m_Text = QStringLiteral("问题");
    p.m_Buttons = buttons;
    Box_Prompter().Ask(nullptr, p);
    // What is checked is which texts appear, not the order of the buttons.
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
    // The key goes to the box itself, without Alt. QMessageBox matches a plain letter against its
    // buttons' shortcuts, such as the Y in 是(&Y).
    When_Shown([key](QMessageBox *box) { QTest::keyClick(box, key); });
    Prompt p;
    p.m_Text = QStringLiteral("要保存吗？");
    p.m_Icon = QMessageBox::Question;
    p.m_Buttons = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    // Since the default is yes, the row for N shows that the letter chose the button and not the
    // default.
    p.m_Default_Button = QMessageBox::Yes;
    QCOMPARE(Box_Prompter().Ask(nullptr, p), answer);
}

void Tst_Box_Prompter::outside_text_is_cut_in_the_middle_data()
{
    QTest::addColumn<QString>("text");
    // The bound counts UTF-16 units, as QString::size() does, and includes the ellipsis.
    QTest::addColumn<int>("most");
    QTest::addColumn<QString>("shown");

    QTest::newRow("a short text stays as it is") << QStringLiteral("静夜思") << 5 << QStringLiteral("静夜思");
    QTest::newRow("a text of the most characters stays as it is")
        << QStringLiteral("床前明月光") << 5 << QStringLiteral("床前明月光");
    // A bound of 5 leaves 4 units beside the ellipsis: two from the start, 床前, and two from the
    // end, 上霜.
    QTest::newRow("a longer one keeps its start and its end")
        << QStringLiteral("床前明月光疑是地上霜") << 5 << QStringLiteral("床前…上霜");
    // A bound of 6 leaves 5 units: three from the start and two from the end.
    QTest::newRow("an even bound gives the start the larger half")
        << QStringLiteral("床前明月光疑是地上霜") << 6 << QStringLiteral("床前明…上霜");
    // U+20000 takes two units. The start's two would be 床 and half of that pair, so the half is
    // dropped and the result has 4 units, not 5.
    QTest::newRow("a character beyond the BMP at the start's end is left out whole")
        << QStringLiteral("床\U00020000明月光疑是地上霜") << 5 << QStringLiteral("床…上霜");
    // Here the end's two units would be the second half of the pair and 霜; only 霜 stays.
    QTest::newRow("a character beyond the BMP at the end's start is left out whole")
        << QStringLiteral("床前明月光疑是地\U00020000霜") << 5 << QStringLiteral("床前…霜");
}

void Tst_Box_Prompter::outside_text_is_cut_in_the_middle()
{
    QFETCH(QString, text);
    QFETCH(int, most);
    QFETCH(QString, shown);
    QCOMPARE(Elided_Middle(text, most), shown);
    // The result may be shorter than the bound, where half a pair was dropped, but never longer.
    QVERIFY(Elided_Middle(text, most).size() <= most);
}

void Tst_Box_Prompter::a_long_title_leaves_the_box_on_the_screen_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("cut");

    // 1 + 2998 + 1 characters. The first and the last differ from the filling, so the test can see
    // that both ends survive.
    QTest::newRow("a title of 3,000 characters is cut in the middle")
        << QStringLiteral("长") + QString(2998, QChar(0x9898)) + QStringLiteral("尾") << true;
    QTest::newRow("a title of a line's length is shown whole") << QString(40, QChar(0x9898)) << false;
}

void Tst_Box_Prompter::a_long_title_leaves_the_box_on_the_screen()
{
    QFETCH(QString, title);
    QFETCH(bool, cut);

    QRect box_place;
    QString shown;
    When_Shown([&](QMessageBox *box) {
        // Taken while the box is open, and with the window's frame, since the frame needs room on
        // the screen too.
        box_place = box->frameGeometry();
        shown = box->text();
        box->accept();
    });
    const QString text = QStringLiteral("不能保存这首诗：\n《%1》").arg(title);
    Box_Prompter().Ask(nullptr, Error_Prompt(text));
    // The area left free by panels and task bars. Only the box's size is held against it, not its
    // position.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QVERIFY2(box_place.height() <= screen.height() && box_place.width() <= screen.width(),
             qPrintable(QStringLiteral("%1 x %2").arg(box_place.width()).arg(box_place.height())));
    // The words before the title and its first character must remain, so the cut has to fall
    // inside the title.
    QVERIFY(shown.startsWith(QStringLiteral("不能保存这首诗：\n《") + title.left(1)));
    QVERIFY(shown.endsWith(title.right(1) + QStringLiteral("》")));
    // Checks both directions: a long title must have been cut and a short one must not.
    QCOMPARE(shown == text, !cut);
}

void Tst_Box_Prompter::controls_in_outside_text_are_named_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("shown");

    QTest::newRow("a title that turns the line around names the bidi control")
        << QStringLiteral("静夜思\u202Etxt.exe") << QStringLiteral("《静夜思<U+202E>txt.exe》");
    // In the title \x1b is a single character; in the expected text it is four visible ones, a
    // backslash and x1b.
    QTest::newRow("an escape in a title is shown, not obeyed")
        << QStringLiteral("春晓\x1b[2J") << QStringLiteral("《春晓\\x1b[2J》");
    QTest::newRow("a title without controls stays as it is")
        << QStringLiteral("静夜思") << QStringLiteral("《静夜思》");
}

// Outside text (a title, a path) shows in a box as it is written: a control
// can neither turn the rest of the line around nor hide itself.
void Tst_Box_Prompter::controls_in_outside_text_are_named()
{
    QFETCH(QString, title);
    QFETCH(QString, shown);

    QString text;
    QString box_title;
    When_Shown([&](QMessageBox *box) {
        text = box->text();
        box_title = box->windowTitle();
        box->accept();
    });
    Prompt prompt = Error_Prompt(QStringLiteral("不能保存这首诗：\n《%1》").arg(title));
    // The same title also goes into the window's title, which must name its controls as well.
    prompt.m_Title = title;
    Box_Prompter().Ask(nullptr, prompt);
    // The line break of the message itself stays a line break; only the title's controls are
    // named.
    QCOMPARE(text, QStringLiteral("不能保存这首诗：\n") + shown);
    // Drops the book-title marks, which only the text has: 《静夜思》 has 5 characters, and mid(1, 3)
    // leaves 静夜思.
    QCOMPARE(box_title, shown.mid(1, shown.size() - 2));
}

QTEST_MAIN(Tst_Box_Prompter)
#include "tst_box_prompter.moc"
