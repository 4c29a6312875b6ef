#include "application_setup.h"
#include "first_paint.h"
#include "manager_window.h"
#include "prompter.h"

#include <QApplication>

// The manager's start, as its main() does it, on the library in the
// directory given as the first argument; its memory once the index made
// after the first paint is there: its search fold waits for its search
// dialog.
int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    Prepare_Application(app);
    Box_Prompter prompter;
    Manager_Window window(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QCoreApplication::applicationDirPath(),
                          prompter);
    if (!window.Start_Library())
        return 1;
    return Run_Until_First_Paint(app, window, window.Index_Is_Ready(), [&window](std::function<void()> settled) {
        QObject::connect(&window, &Manager_Window::Index_Ready, &window, settled);
    });
}
