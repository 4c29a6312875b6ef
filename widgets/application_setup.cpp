/*
 * Brings the application up in stages. While the QApplication is constructed, a message handler of
 * our own collects what Qt says; afterwards the earlier handler is back and gets the collected
 * messages in their order. Fonts, translations and the Enter filter need the finished application,
 * so they follow. The start shares file-wide variables, because a message handler is a plain
 * function and can carry no state. A fatal message during the start ends the process at once,
 * while trouble with the library is only reported and the caller goes on.
 */
#include "application_setup.h"

#include "enter_presses_buttons.h"
#include "song_font.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <QList>

#include <cstdio>
#include <cstdlib>

namespace {

// What the platform plugin says while it starts, held back: a start that
// fails is told in our one line, one that works gets them all afterwards.
struct Held_Message
{
    QtMsgType m_Type;
    // A copy, because the context's pointer is only lent for the duration of the handler's call.
    QByteArray m_Category;
    QString m_Text;
};

QtMessageHandler Earlier_Handler = nullptr;
QList<Held_Message> Held;
QByteArray Started_As;

QString Why_No_Display()
{
    const QByteArray display = qgetenv("DISPLAY");
    // Asked first, since a platform named here overrides the display variables: with
    // QT_QPA_PLATFORM set, an unset DISPLAY is not the reason to give.
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        return QStringLiteral("the window system \"%1\" cannot be started")
            .arg(qEnvironmentVariable("QT_QPA_PLATFORM"));
    if (display.isEmpty() && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return QStringLiteral("DISPLAY is not set");
    return QStringLiteral("the display \"%1\" cannot be reached").arg(QString::fromLocal8Bit(display));
}

void Hold_Start_Messages(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type != QtFatalMsg) {
        Held.append(Held_Message{type, QByteArray(context.category), text});
        return;
    }
    const QString command = QString::fromLocal8Bit(Started_As);
    // "/usr/bin/name" becomes "name"; a command without a slash stays whole.
    const QString name = command.section(u'/', -1);
    const QString line = QStringLiteral("%1: no display to show its window on (%2); without a desktop, start it as: "
                                        "xvfb-run -a %3\n")
                             .arg(name, Why_No_Display(), command);
    // The process ends a few lines below without returning to Qt, so the messages held so far are
    // dropped and this line is all that gets printed.
    std::fputs(line.toLocal8Bit().constData(), stderr);
    std::fflush(stderr);
    // _Exit runs no destructors or exit handlers, which could trip over a half-built QApplication.
    // It need not flush streams either, hence the fflush before it.
    std::_Exit(1);
}

} // namespace

std::unique_ptr<QApplication> Start_Window_System(int &argc, char **argv)
{
    // Set before the constructor runs, because the handler may need it from inside that
    // constructor.
    Started_As = argc > 0 ? QByteArray(argv[0]) : QByteArray();
    Earlier_Handler = qInstallMessageHandler(Hold_Start_Messages);
    auto app = std::make_unique<QApplication>(argc, argv);
    // Must come before the replay: with our handler still in place, a message logged meanwhile
    // would be appended to the list being walked.
    qInstallMessageHandler(Earlier_Handler);
    for (const Held_Message &m : std::as_const(Held)) {
        const QMessageLogContext context(nullptr, 0, nullptr,
                                         m.m_Category.isEmpty() ? nullptr : m.m_Category.constData());
        if (Earlier_Handler)
            Earlier_Handler(m.m_Type, context, m.m_Text);
        else
            qt_message_output(m.m_Type, context, m.m_Text);
    }
    Held.clear();
    return app;
}

void Prepare_Application(QApplication &app)
{
    QApplication::setFont(Window_Font());
    // Installing a translator does not hand over its ownership, so the application is its parent
    // and deletes it, also when the load fails.
    auto *translator = new QTranslator(&app);
    if (translator->load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(translator);
    Press_Buttons_On_Enter(app);
}

Lib_Choice Choose_Program_Lib(const QString &lib_file)
{
    // The directory comes from the application object, which must exist by now.
    const Lib_Choice lib = Choose_Lib(Installed_Places(QCoreApplication::applicationDirPath(), lib_file));
    if (!lib.m_Problem.isEmpty()) {
        const QString text = QStringLiteral("%1: the user's library could not be made (%2); reading %3.\n")
                                 .arg(QCoreApplication::applicationName(), lib.m_Problem, lib.m_Path);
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
