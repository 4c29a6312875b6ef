/*
 * Plays the user in the search dialogs and reads back what they show. A script step goes through
 * Search_Step, which finds the controls by object name, acts with keys, mouse clicks, input method
 * events or index changes, and then for most verbs waits in Answered until the dialog has its
 * final answer. The readers, such as Titles and Items, take what the widgets hold at that moment,
 * so they belong after that wait.
 */
#include "search_driving.h"

#include "controls.h"
#include "search_criteria.h"
#include "song_font.h"

#include <QDialog>
#include <QFutureWatcher>

#include <QComboBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

// Nine poems in four categories whose library order is not their sorted
// order, by five authors whose pinyin order is 杜甫, 李白, 李商隐, 王维,
// 张继; 张继 comes last and has one poem, the last one. Two poems share
// the title 无题.
const QStringList Nine_Poems{
    "[七言绝句]",
    "<送元二使安西>",
    "(王维)",
    "渭城朝雨浥轻尘，",
    "客舍青青柳色新。",
    "/",
    "\\",
    "<早发白帝城>",
    "(李白)",
    "朝辞白帝彩云间，",
    "/",
    "\\",
    "<无题>",
    "(李商隐)",
    "相见时难别亦难，",
    "/",
    "\\",
    "[五言绝句]",
    "<静夜思>",
    "(李白)",
    "床前明月光，",
    "疑是地上霜。",
    "/",
    "\\",
    "<鹿柴>",
    "(王维)",
    "空山不见人，",
    "/",
    "\\",
    "[五言律诗]",
    "<春望>",
    "(杜甫)",
    "国破山河在，",
    "/",
    "\\",
    "<山居秋暝>",
    "(王维)",
    "明月松间照，",
    "/",
    "\\",
    "<无题>",
    "(李商隐)",
    "昨夜星辰昨夜风，",
    "/",
    "\\",
    "[乐府]",
    "<枫桥夜泊>",
    "(张继)",
    "月落乌啼霜满天，",
    "/",
    "\\",
};

// Entry i is the title of poem i, counted from 0. 无题 stands at 2 and at 7, so a title alone does
// not tell those two poems apart.
const QStringList Nine_Titles{"送元二使安西", "早发白帝城", "无题", "静夜思",  "鹿柴",
                              "春望",         "山居秋暝",   "无题", "枫桥夜泊"};

// The fixture is declared before the library, so the file is written before the library opens its
// directory, and it outlives the library.
Scanned_Library::Scanned_Library(const QStringList &lines) : m_Fixture(Lib_Fixture::From_Lines(lines))
{
    m_Library.Open_Lib(m_Fixture.Dir());
    m_Library.Scan_Lib();
}

QStringList Items(const QComboBox *combo)
{
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

QStringList Labels(const QListView *list)
{
    QStringList labels;
    for (int i = 0; i < list->model()->rowCount(); ++i)
        labels << list->model()->index(i, 0).data().toString();
    return labels;
}

QStringList Titles(const QListView *list)
{
    QStringList titles = Labels(list);
    for (QString &title : titles) {
        // Cuts at the last full-width bracket, so that brackets inside the title itself stay:
        // 静夜思（李白） becomes 静夜思. An item that does not end with a bracket is left whole.
        if (title.endsWith(u'）'))
            title.truncate(title.lastIndexOf(u'（'));
    }
    return titles;
}

QStringList Tab_Order(QWidget *first)
{
    QStringList order;
    QWidget *w = first;
    // The focus chain is a ring, so the walk ends when it meets first again; the test comes after
    // the body because it would end at once otherwise.
    do {
        // An editable combo box's line is part of its box.
        const bool box_line = qobject_cast<QComboBox *>(w->parentWidget()) != nullptr;
        if ((w->focusPolicy() & Qt::TabFocus) && w->window() == first->window() && !box_line)
            order << w->objectName();
        w = w->nextInFocusChain();
    } while (w != first);
    return order;
}

// The second event carries no composing text, which ends the composition, and its commit string
// goes in at the cursor, so text already in the box stays. Both events are sent directly, so the
// box has the text when this returns.
void Commit(QWidget *box, const QString &text)
{
    box->setFocus();
    QInputMethodEvent composing(text, {});
    QApplication::sendEvent(box, &composing);
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QApplication::sendEvent(box, &commit);
}

// Keys and input method events are meant for the line inside an editable combo box, so that line
// is returned in place of the box.
QWidget *Field(const QWidget &window, const QString &name)
{
    auto *field = Control<QWidget>(window, qPrintable(name));
    if (auto *combo = qobject_cast<QComboBox *>(field))
        return combo->lineEdit();
    return field;
}

void Type_Into(QWidget *field, const QString &text)
{
    if (auto *line = qobject_cast<QLineEdit *>(field))
        line->selectAll();
    else if (auto *box = qobject_cast<QPlainTextEdit *>(field))
        box->selectAll();
    QTest::keyClick(field, Qt::Key_Delete);
    // "a\n\nb" becomes a, Return, Return, b. An empty text gives one empty part, so nothing is
    // typed after the deletion.
    const QStringList lines = text.split(u'\n');
    for (int i = 0; i < lines.size(); ++i) {
        if (i > 0)
            QTest::keyClick(field, Qt::Key_Return);
        if (!lines[i].isEmpty())
            Commit(field, lines[i]);
    }
}

// The row is scrolled into view first, since the rectangle of a row outside the viewport would put
// the click where no row is. The click goes to the viewport, which is where an item view takes its
// mouse events.
void Click_Row(QListView *list, int row, Qt::KeyboardModifiers modifiers)
{
    list->scrollTo(list->model()->index(row, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers,
                      list->visualRect(list->model()->index(row, 0)).center());
}

void Double_Click_Row(QListView *list, int row)
{
    list->scrollTo(list->model()->index(row, 0));
    const QPoint at = list->visualRect(list->model()->index(row, 0)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
}

// False means either an unknown verb or a dialog that did not answer in time. The steps that name
// a row, a category or a caption expect it to exist in the dialog as it stands then.
bool Search_Step(QDialog &dialog, const QString &verb, const QString &arg)
{
    auto *author = Control<QComboBox>(dialog, "Combo1");
    auto *cat = Control<QComboBox>(dialog, "Combo2");
    auto *title = Control<QLineEdit>(dialog, "Text1");
    auto *line = Control<QLineEdit>(dialog, "Text2");
    auto *list = Control<QListView>(dialog, "List1");
    if (verb == u"author")
        author->setCurrentIndex(author->findText(arg));
    else if (verb == u"type") {
        Type_Into(author->lineEdit(), arg);
        QTest::keyClick(author->lineEdit(), Qt::Key_Return);
    } else if (verb == u"category")
        cat->setCurrentIndex(cat->findText(arg));
    else if (verb == u"cat")
        cat->setCurrentIndex(arg.toInt());
    else if (verb == u"title")
        Commit(title, arg);
    else if (verb == u"line")
        Commit(line, arg);
    else if (verb == u"erase")
        QTest::keyClick(arg == u"title" ? title : line, Qt::Key_Backspace);
    else if (verb == u"click")
        Click_Row(list, arg.toInt());
    else if (verb == u"ctrl")
        Click_Row(list, arg.toInt(), Qt::ControlModifier);
    else if (verb == u"double")
        Double_Click_Row(list, arg.toInt());
    else if (verb == u"press") {
        // The button is found by its caption, not its object name, and a caption that no button
        // has clicks nothing.
        for (QPushButton *button : dialog.findChildren<QPushButton *>()) {
            if (button->text() == arg)
                QTest::mouseClick(button, Qt::LeftButton);
        }
    } else if (verb == u"close")
        dialog.close();
    else
        return false;
    // After "close" and "press" the dialog may be closing, so no answer is waited for; every other
    // known verb counts as done only once the dialog has answered.
    return verb == u"close" || verb == u"press" || Answered(dialog);
}

// A dialog without a Hit_Count label passes at once. Otherwise the event loop runs until the label
// has left its waiting text and no future watcher is left below the dialog, both seen in the same
// look.
bool Answered(const QDialog &dialog)
{
    const auto *count = dialog.findChild<QLabel *>(QStringLiteral("Hit_Count"));
    // The fold is watched for until it comes, also while the list shows the
    // titles from the index, so that the stand-ins show their originals.
    return !count || QTest::qWaitFor([&dialog, count] {
        return count->text() != Fold_Wait_Text && !dialog.findChild<QFutureWatcherBase *>();
    });
}

// A failed check returns only from here, so the caller has to look at the test's state itself, as
// VERIFY_IN does. The text is compared for labels and push buttons alone.
void Compare_Control(const QWidget *control, const QString &text, bool song_font, const QString &accessible)
{
    if (auto *label = qobject_cast<const QLabel *>(control))
        QCOMPARE(label->text(), text);
    if (auto *button = qobject_cast<const QPushButton *>(control))
        QCOMPARE(button->text(), text);
    if (song_font) {
        QCOMPARE(control->font().families(), Song_Font(10.5).families());
        QCOMPARE(control->font().pointSizeF(), 10.5);
    } else {
        // The attribute is set when a widget is given a font directly, so a font inherited from
        // the parent passes.
        QVERIFY(!control->testAttribute(Qt::WA_SetFont));
    }
    QCOMPARE(control->accessibleName(), accessible);
}
