#pragma once

class QApplication;

// From now on Enter or Return pressed on a focused push button presses it,
// in every window and dialog of the program, as it does on the desktop the
// programs were designed for. Buttons Qt presses with Enter itself (the
// default and auto-default buttons of the About box and the message boxes)
// are left to Qt, and in a text field or a list Enter still presses nothing.
void Press_Buttons_On_Enter(QApplication &app);
