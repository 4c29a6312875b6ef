#pragma once

class QApplication;
class QWidget;

// Shows the window, runs the event loop until its first paint, then ends
// and prints the process's peak resident memory in KiB.
int Run_Until_First_Paint(QApplication &app, QWidget &window);
