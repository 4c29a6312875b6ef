#include "application_setup.h"
#include "manager_window.h"
#include "prompter.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    Prepare_Application(app);
    Box_Prompter prompter;
    Manager_Window window(QCoreApplication::applicationDirPath(), prompter);
    QObject::connect(&window, &Manager_Window::Must_Quit, &app, [] { QCoreApplication::exit(1); });
    if (!window.Load_Library())
        return 1;
    window.show();
    return app.exec();
}
