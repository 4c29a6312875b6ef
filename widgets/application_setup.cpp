#include "application_setup.h"

#include "enter_presses_buttons.h"
#include "song_font.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <cstdio>

void Prepare_Application(QApplication &app)
{
    QApplication::setFont(Window_Font());
    auto *translator = new QTranslator(&app);
    if (translator->load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(translator);
    Press_Buttons_On_Enter(app);
}

Lib_Choice Choose_Program_Lib(const QString &lib_file)
{
    const Lib_Choice lib = Choose_Lib(Installed_Places(QCoreApplication::applicationDirPath(), lib_file));
    if (!lib.Problem.isEmpty()) {
        const QString text = QStringLiteral("%1: the user's library could not be made (%2); reading %3.\n")
                                 .arg(QCoreApplication::applicationName(), lib.Problem, lib.Path);
        std::fputs(text.toLocal8Bit().constData(), stderr);
    }
    return lib;
}

int Report_Open_Failure(const Lib_Choice &lib)
{
    const QString text = QCoreApplication::applicationName() + QStringLiteral(": ") + Tried_Message(lib);
    std::fputs(text.toLocal8Bit().constData(), stderr);
    return 1;
}
