#include "application_setup.h"
#include "command_line.h"
#include "file_writing.h"
#include "prompter.h"
#include "viewer_window.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    Ignore_File_Size_Signal();
    const Command_Line command
        = Read_Command_Line(argc, argv, QStringLiteral("Lyrevale 唐诗浏览: shows the poems of a Ly.lib library."));
    if (command.Action != Command_Action::Start)
        return Answer_Command_Line(command);
    QApplication app(argc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral(LY_DESKTOP_ID));
    Prepare_Application(app);
    const Lib_Choice lib = Choose_Program_Lib(command.Lib_File);
    Box_Prompter prompter;
    Viewer_Window window(lib.Path, prompter);
    if (!window.Load_Library())
        return Report_Open_Failure(lib);
    window.show();
    return app.exec();
}
