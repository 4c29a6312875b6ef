#include "first_paint.h"
#include "shelf_search.h"

#include <QCoreApplication>

#include <cstdio>

// The reading of the shelf's other libraries, the arguments, as the
// viewer's first search across the shelf (全部书架) does it; the process's
// peak memory and the memory it holds once all of them are read, in KiB.
// Without arguments they are the program's own.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    Shelf_Search shelf;
    shelf.Aim(QCoreApplication::arguments().mid(1), QString());
    if (!shelf.Ready()) {
        QObject::connect(&shelf, &Shelf_Search::Read_In, &app, &QCoreApplication::quit);
        QCoreApplication::exec();
    }
    std::printf("libraries_read %lld\npeak_rss_kib %ld\nheld_rss_kib %ld\n",
                static_cast<long long>(shelf.Others().size()), Peak_Rss_Kib(), Rss_Kib());
    return 0;
}
