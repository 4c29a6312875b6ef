#include "application_setup.h"
#include "manager_window.h"
#include "prompter.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    Prepare_Application(app);
    Box_Prompter prompter;
    LyEdit window(QCoreApplication::applicationDirPath(), prompter);
    QObject::connect(&window, &LyEdit::Must_Quit, &app, [] { QCoreApplication::exit(1); });
    if (!window.Form_Load())
        return 1;
    window.show();
    return app.exec();
}
