#include "first_paint.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <QFile>

#include <cstdio>

namespace {

class First_Paint_Watch : public QObject
{
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !m_Seen) {
            m_Seen = true;
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool m_Seen = false;
};

// The process's own peak resident size, VmHWM: getrusage's ru_maxrss is
// kept across exec, so it would report the peak of whatever started the
// benchmark when that was larger.
long Peak_Rss_Kib()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return 0;
}

} // namespace

int Run_Until_First_Paint(QApplication &app, QWidget &window)
{
    First_Paint_Watch watch;
    window.installEventFilter(&watch);
    window.show();
    const int status = app.exec();
    std::printf("peak_rss_kib %ld\n", Peak_Rss_Kib());
    return status;
}
