#pragma once

#include "lib_location.h"

#include <memory>

class QApplication;
class QString;

// Starts the window system's side of the program. When no display can be
// reached it says so on standard error in one line, with how to start the
// program without one (xvfb-run), and ends the program with status 1
// rather than Qt's abort.
std::unique_ptr<QApplication> Start_Window_System(int &argc, char **argv);

// What both programs set up before their first window: the window font and,
// where they are installed, Qt's own Chinese texts (the text fields' context
// menus), and Enter pressing the focused button. The message boxes need no
// translations: they carry their own button texts.
void Prepare_Application(QApplication &app);

// The library the running program opens: the one named on the command line
// (lib_file, may be empty) or the one its place chooses. A user's copy that
// could not be made is told on standard error.
Lib_Choice Choose_Program_Lib(const QString &lib_file);

// Tells standard error which paths were tried and gives the exit status
// of a program whose library could not be opened.
int Report_Open_Failure(const Lib_Choice &lib);
