#include "application_setup.h"

#include "enter_presses_buttons.h"
#include "song_font.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

void Prepare_Application(QApplication &app)
{
    QApplication::setFont(Window_Font());
    auto *translator = new QTranslator(&app);
    if (translator->load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(translator);
    Press_Buttons_On_Enter(app);
}
