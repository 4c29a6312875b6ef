/*
 * Runs the library manager from command line to event loop. A command line that asks for anything
 * but a start is answered, and the run ends, before a QApplication exists. Otherwise the window
 * gets the chosen library and is shown only once it has started on it.
 */
#include "application_setup.h"
#include "command_line.h"
#include "file_writing.h"
#include "lib_location.h"
#include "manager_settings.h"
#include "manager_window.h"
#include "prompter.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    Ignore_File_Size_Signal();
    const QString settings_file = Manager_Settings::Usual_File();
    const Command_Line command
        = Read_Command_Line(argc, argv,
                            QStringLiteral("Lyrevale 库文件管理: edits, adds and deletes the poems "
                                           "of a Ly.lib library.\nIt keeps its window's size and place in %1.")
                                .arg(settings_file));
    if (command.m_Action != Command_Action::Start)
        return Answer_Command_Line(command);
    const std::unique_ptr<QApplication> app = Start_Window_System(argc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral(LY_DESKTOP_ID));
    Prepare_Application(*app);
    const Lib_Choice lib = Choose_Program_Lib(command.m_Lib_File);
    Box_Prompter prompter;
    // Declared before the window, which keeps a reference to it and so must be destroyed first.
    Manager_Settings settings(settings_file);
    Manager_Window window(lib.m_Path, prompter, &settings);
    window.Use_Shelf(Shelf_Dir(Installed_Places(QCoreApplication::applicationDirPath(), QString())));
    QObject::connect(&window, &Manager_Window::Must_Quit, app.get(), [] { QCoreApplication::exit(1); });
    // A Must_Quit sent during Start_Library comes before exec(), when exit() has no effect, so a
    // failed start returns its own code.
    if (!window.Start_Library())
        return window.Quit_Chosen() ? 0 : Report_Open_Failure(lib);
    window.show();
    return app->exec();
}
