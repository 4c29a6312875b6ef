/*
 * Acts on the command line first: any action but Start is answered and ends the program before a
 * QApplication exists. For Start it sets up the application, chooses the library and runs the
 * window's event loop. The exit code is the answer's, the failed opening's or the loop's.
 */
#include "application_setup.h"
#include "command_line.h"
#include "file_writing.h"
#include "lib_location.h"
#include "prompter.h"
#include "reading_store.h"
#include "viewer_settings.h"
#include "viewer_window.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    Ignore_File_Size_Signal();
    const QString settings_file = Viewer_Settings::Usual_File();
    const Command_Line command = Read_Command_Line(
        argc, argv,
        QStringLiteral("Lyrevale 唐诗浏览: shows the poems of a Ly.lib library.\n"
                       "It keeps the zoom, the script, the page's direction and the poem each library showed "
                       "last in %1, and each library's favourites and the poems read last in %2.")
            .arg(settings_file, Reading_Store::Usual_Dir()));
    if (command.m_Action != Command_Action::Start)
        return Answer_Command_Line(command);
    const std::unique_ptr<QApplication> app = Start_Window_System(argc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral(LY_DESKTOP_ID));
    Prepare_Application(*app);
    const Lib_Choice lib = Choose_Program_Lib(command.m_Lib_File);
    Box_Prompter prompter;
    Viewer_Settings settings(settings_file);
    // The window gets a pointer to settings, so settings is declared before it: locals are
    // destroyed in reverse order, and the settings outlive the window.
    Viewer_Window window(lib.m_Path, prompter, &settings);
    window.Use_Shelf(Shelf_Dir(Installed_Places(QCoreApplication::applicationDirPath(), QString())));
    window.Keep_Reading_In(Reading_Store::Usual_Dir());
    if (!window.Start_Library())
        return Report_Open_Failure(lib);
    window.show();
    return app->exec();
}
