#pragma once

#include <QString>
#include <QtGlobal>

#include <functional>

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
