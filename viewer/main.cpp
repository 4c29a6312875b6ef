#include "application_setup.h"
#include "prompter.h"
#include "viewer_window.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    Prepare_Application(app);
    Box_Prompter prompter;
    Lyview_Frm1 window(QCoreApplication::applicationDirPath(), prompter);
    if (!window.Form_Load())
        return 1;
    window.show();
    return app.exec();
}
