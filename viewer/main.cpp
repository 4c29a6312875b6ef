#include "application_setup.h"
#include "prompter.h"
#include "viewer_window.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    Prepare_Application(app);
    Box_Prompter prompter;
    Viewer_Window window(QCoreApplication::applicationDirPath(), prompter);
    if (!window.Load_Library())
        return 1;
    window.show();
    return app.exec();
}
