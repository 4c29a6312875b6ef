#include "application_setup.h"
#include "first_paint.h"
#include "lib_reader.h"
#include "prompter.h"
#include "viewer_window.h"

#include <QApplication>
#include <QFutureWatcher>

// The viewer's start, as its main() does it, on the library in the
// directory given as the first argument; its memory once the index made
// after the first paint is there, and any search fold started with it is
// made too.
int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    Prepare_Application(app);
    Box_Prompter prompter;
    Viewer_Window window(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QCoreApplication::applicationDirPath(), prompter);
    if (!window.Start_Library())
        return 1;
    return Run_Until_First_Paint(app, window, false, [&window](std::function<void()> settled) {
        QObject::connect(&window, &Viewer_Window::Index_Ready, &window, [&window, settled] {
            const Library_Fold &fold = window.Index().m_Folded;
            if (!fold.Coming()) {
                settled();
                return;
            }
            auto *watcher = new QFutureWatcher<void>(&window);
            QObject::connect(watcher, &QFutureWatcherBase::finished, &window, settled);
            watcher->setFuture(fold.Done());
        });
    });
}
