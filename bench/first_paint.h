#pragma once

#include <functional>

class QApplication;
class QWidget;

// The process's peak resident memory so far, and what it holds now, in KiB.
long Peak_Rss_Kib();
long Rss_Kib();

// Shows the window and runs the event loop until its first paint, then
// until what the window does in the background after it is done: settled()
// holds at once, or call_when_settled is given the function to call then.
// Prints the monotonic clock at the first paint in ns (for the start-up
// time, against the clock when the program was started) and the process's
// peak resident memory in KiB at the end.
int Run_Until_First_Paint(QApplication &app, QWidget &window, bool settled = true,
                          const std::function<void(std::function<void()>)> &call_when_settled = {});
