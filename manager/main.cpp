#include "manager_window.h"
#include "prompter.h"
#include "song_font.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setFont(Window_Font());
    Box_Prompter prompter;
    LyEdit window(QCoreApplication::applicationDirPath(), prompter);
    QObject::connect(&window, &LyEdit::Must_Quit, &app, [] { QCoreApplication::exit(1); });
    if (!window.Form_Load())
        return 1;
    window.show();
    return app.exec();
}
