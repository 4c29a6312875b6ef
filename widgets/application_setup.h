#pragma once

class QApplication;

// What both programs set up before their first window: the window font and
// Qt's own Chinese texts (the buttons of the message boxes read 是 and 否),
// and Enter pressing the focused button.
void Prepare_Application(QApplication &app);
