#pragma once

#include <QAbstractItemView>
#include <QString>

class Picture_Label;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListView;
class QPlainTextEdit;
class QPushButton;
class QRect;
class QWidget;

// The controls both programs' windows are built of, each named, placed and
// given the accessible name a screen reader announces.

// The sizes each program's icon is drawn in, each from its own file
// (icon<size>.png, manager_icon<size>.png): 16 and 32 for the title bar and
// the task bar, the others for the desktop.
constexpr int Program_Icon_Sizes[] = {16, 22, 24, 32, 48, 64, 128, 256};

// Whose icon a window shows: the viewer's seal or the manager's.
enum class Program_Icon { Viewer, Manager };

// The program's icon, in all its sizes.
void Set_Program_Icon(QWidget *window, Program_Icon program = Program_Icon::Viewer);

QLabel *Caption(const QString &name, const QString &text, const QRect &place, QWidget *parent);

QPushButton *Text_Button(const QString &name, const QString &text, const QRect &place, QWidget *parent);

// A button showing a picture at its own size, the tip naming what it does.
QPushButton *Picture_Button(const QString &name, const QString &picture, const QString &tip, const QRect &place,
                            QWidget *parent);

// A clickable picture with its top left corner at left, top in twips.
Picture_Label *Picture_Area(const QString &name, const QString &picture, const QString &label, int left, int top,
                            QWidget *parent);

// A caption centred on its line, for the search dialogs' fields.
QLabel *Field_Label(const QString &name, const QString &text, const QRect &place, QWidget *parent);

// A field caption in 宋体 at 10.5 points, as the search dialogs' captions of
// their text boxes are.
QLabel *Song_Label(const QString &name, const QString &text, const QRect &place, QWidget *parent);

// A search dialog's list of the titles found, in 宋体, with the given
// selection.
QListView *Results_List(const QString &name, const QRect &place, QAbstractItemView::SelectionMode selection,
                        QWidget *parent);

// A search dialog's button: neither default nor cancel button, so that
// Enter presses none of them.
QPushButton *Plain_Button(const QString &name, const QString &caption, const QRect &place, QWidget *parent);

// A Plain_Button in 宋体 at 10.5 points.
QPushButton *Song_Button(const QString &name, const QString &caption, const QRect &place, QWidget *parent);

// A check box in 宋体 at 10.5 points.
QCheckBox *Song_Check_Box(const QString &name, const QString &caption, const QRect &place, QWidget *parent);

// A fixed list of choices in 宋体, named after its label.
QComboBox *Choice_List(const QString &name, const QRect &place, QLabel *label, QWidget *parent);

// A Choice_List the user may also type into, for a list too long to scroll
// through (thousands of authors): the entries whose folds (Fold_Text, each
// entry's Fold_Role data) contain the typed text folded are offered,
// Enter on an entry's whole name or on one of its forms in either script
// chooses it, and a text that names no entry goes back to the entry chosen
// when the box loses focus.
QComboBox *Typed_Choice_List(const QString &name, const QRect &place, QLabel *label, QWidget *parent);
// The role of a Typed_Choice_List entry's fold.
constexpr int Fold_Role = Qt::UserRole + 1;

// A one-line text box, named after its label; a text too long for it is
// its tooltip.
QLineEdit *Line_Box(const QString &name, const QRect &place, QLabel *label, QWidget *parent);

// A Line_Box in 宋体 at 10.5 points.
QLineEdit *Song_Line_Box(const QString &name, const QRect &place, QLabel *label, QWidget *parent);

// The manager's fields of a poem, in 宋体 at 12 points, named after their
// labels, each its label's buddy. They take a typed or pasted text of any
// length: a line edit would cut one past 32767 characters without a word.
//
// The poem text or the note: Tab moves on to the next field.
QPlainTextEdit *Poem_Text_Box(const QString &name, const QRect &place, QLabel *label, QWidget *parent);
// The category or the author: a list of the library's names to choose
// from, with no completion from it and nothing added to it by Enter, so
// that the text is what the user typed; the list opens at the entry the
// text names.
QComboBox *Poem_Combo(const QString &name, const QRect &place, QLabel *label, QWidget *parent);
// The title; a text too long for it is its tooltip.
QLineEdit *Poem_Line_Box(const QString &name, const QRect &place, QLabel *label, QWidget *parent);
