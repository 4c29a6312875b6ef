#pragma once

#include "lib_fixture.h"
#include "lib_reader.h"

#include <QAbstractButton>
#include <QApplication>
#include <QStringList>
#include <QTest>
#include <QTimer>

class QComboBox;
class QLineEdit;
class QListView;
class QWidget;
class QDialog;

// Driving the programs' search dialogs as a user would, and reading them.

// Nine poems in four categories whose library order is not their sorted
// order, by five authors whose pinyin order is 杜甫, 李白, 李商隐, 王维,
// 张继; 张继 comes last and has one poem, the last one. Two poems share
// the title 无题.
extern const QStringList Nine_Poems;
// Their titles in library order.
extern const QStringList Nine_Titles;

// A fixture library, opened and scanned, as a program holds it.
struct Scanned_Library
{
    explicit Scanned_Library(const QStringList &lines);

    Lib_Fixture m_Fixture;
    Ly_Library m_Library;
};

QStringList Items(const QComboBox *combo);
// The titles a results list shows, each without its author; Labels gives
// the items whole.
QStringList Titles(const QListView *list);
QStringList Labels(const QListView *list);

// The object names of the controls Tab reaches in first's window, from
// first round to it again.
QStringList Tab_Order(QWidget *first);

// Text as an input method delivers it: composed first, then committed.
void Commit(QWidget *box, const QString &text);

// The field of window with this window name, as the user types into it:
// an editable combo box's line, or the text box itself. The test stops
// when the window has no such field.
QWidget *Field(const QWidget &window, const QString &name);

// Replaces the field's text as the user would: select all, delete, then
// type, with Return between lines. Chinese comes through the input method.
void Type_Into(QWidget *field, const QString &text);

void Click_Row(QListView *list, int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// The events of a real double-click: QTest's own sends the second press alone.
void Double_Click_Row(QListView *list, int row);

// Runs one step both search dialogs know, a verb and its argument:
// "author 李白", "type 王维" (into the author box, then Enter), "cat 2",
// "category 五言绝句" (by its name), "title 月", "line 明月", "erase line",
// "click 1", "ctrl 2", "double 1", "press 取消" (the button of that
// caption), "close". False for any other verb.
bool Search_Step(QDialog &dialog, const QString &verb, const QString &arg);

// True once a search dialog answers what it was given last with the
// library's fold, no longer waiting or watching for it (any other dialog at
// once); false when it never does.
bool Answered(const QDialog &dialog);

// Compares one control of a search dialog with a row of a table of its
// faces: caption, 宋体 at 10.5 points or no font of its own, and the
// accessible name.
void Compare_Control(const QWidget *control, const QString &text, bool song_font, const QString &accessible);

// Shows dialog and, once it is active, runs the script in it a step at a
// time with step. False when it never became active or a step failed.
template <class Dialog, class Step>
bool Show_And_Run(Dialog &dialog, const QStringList &script, Step step)
{
    dialog.show();
    if (!QTest::qWaitForWindowActive(&dialog) || !Answered(dialog))
        return false;
    for (const QString &one : script) {
        step(dialog, one);
        if (QTest::currentTestFailed())
            return false;
    }
    return true;
}

// Clicks opener and, once the modal dialog it opens is up, hands that
// dialog to visit, which must close it. Nothing is visited when no Dialog
// opens.
template <class Dialog, class Visit>
void While_Open(QAbstractButton *opener, Visit visit)
{
    QTimer::singleShot(0, [visit] {
        if (auto *dialog = qobject_cast<Dialog *>(QApplication::activeModalWidget()); dialog && Answered(*dialog))
            visit(*dialog);
    });
    opener->click();
}
