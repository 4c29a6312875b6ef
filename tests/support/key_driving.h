#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <functional>

class QMenu;
class QWidget;

// Driving the windows from the keyboard, as a reader without a mouse does.

// Gives control the focus and presses key (Return, or the keypad's Enter)
// there, as the reader does after tabbing to it.
void Press_Key_On(QWidget *control, Qt::Key key = Qt::Key_Return);

// Ctrl+key, pressed wherever window's focus is.
void Press_Ctrl(QWidget *window, Qt::Key key);

// The mouse resting over control: the moment its tooltip shows.
void Hover(QWidget *control);

// Runs act and returns the title of the modal dialog it opened, which is
// then closed as with the close box; empty when none opened.
QString Modal_Opened_By(const std::function<void()> &act);

// Right-clicks the middle of area and, once the context menu it opens is up,
// hands the menu to visit, which may close it and choose an entry; the menu
// is closed afterwards when visit left it open. Nothing is visited when no
// menu opens.
void Use_Context_Menu(QWidget *area, const std::function<void(QMenu &)> &visit);

// Right-clicks the middle of area and returns the texts of the context menu
// it opens, a separator as "-", then closes the menu; the entry named
// choose is chosen first when it is there and enabled.
QStringList Context_Menu_Texts(QWidget *area, const QString &choose = QString());
