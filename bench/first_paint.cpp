/*
 * Times a window's first paint and reads the process's memory figures from /proc. An event filter
 * on the window notes the monotonic clock at the first paint event, and the event loop quits once
 * that time is set and the background work is reported done, whichever comes last. The figures are
 * printed after the loop has ended.
 */
#include "first_paint.h"

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <time.h>

namespace {

class First_Paint_Watch : public QObject
{
public:
    explicit First_Paint_Watch(bool settled) : m_Settled(settled) {}

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Zero means not painted yet, so later paints leave the first time as it is. The filter
        // runs before the window handles the event.
        if (event->type() == QEvent::Paint && m_Painted_Ns == 0) {
            timespec now{};
            clock_gettime(CLOCK_MONOTONIC, &now);
            m_Painted_Ns = qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
            Quit_When_Done();
        }
        return QObject::eventFilter(watched, event);
    }
    void Settle()
    {
        m_Settled = true;
        Quit_When_Done();
    }
    qint64 Painted_Ns() const { return m_Painted_Ns; }

private:
    void Quit_When_Done()
    {
        // Both callers may come last, so each checks both conditions. The zero timer lets the
        // event in hand finish before the loop quits.
        if (m_Settled && m_Painted_Ns != 0)
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    }
    bool m_Settled;
    qint64 m_Painted_Ns = 0;
};

// One figure of /proc/self/status in KiB, the line that starts with field.
long Status_Kib(const QByteArray &field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        // With field "VmHWM:", a line "VmHWM: 5120 kB" leaves "5120 kB" after trimming, and its
        // first word gives 5120.
        if (line.startsWith(field))
            return line.mid(field.size()).trimmed().split(' ').value(0).toLong();
    }
    return 0;
}

} // namespace

// The process's own peak resident size, VmHWM: getrusage's ru_maxrss is
// kept across exec, so it would report the peak of whatever started the
// benchmark when that was larger.
long Peak_Rss_Kib()
{
    return Status_Kib(QByteArrayLiteral("VmHWM:"));
}

long Rss_Kib()
{
    return Status_Kib(QByteArrayLiteral("VmRSS:"));
}

int Run_Until_First_Paint(QApplication &app, QWidget &window, bool settled,
                          const std::function<void(std::function<void()>)> &call_when_settled)
{
    First_Paint_Watch watch(settled);
    if (!settled)
        call_when_settled([&watch] { watch.Settle(); });
    window.installEventFilter(&watch);
    window.show();
    const int status = app.exec();
    std::printf("first_paint_ns %lld\npeak_rss_kib %ld\n", static_cast<long long>(watch.Painted_Ns()), Peak_Rss_Kib());
    return status;
}
