/*
 * Restores a window's saved frame if it would land on a screen, and reports the frame when it
 * changes. The saved bytes are tried on a separate widget first, so a bad frame never touches the
 * real window. After that, each move or resize restarts a single-shot timer, and its end leads to
 * Write_Now.
 */
#include "window_frame.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

bool Fits_A_Screen(const QRect &frame, const QList<QRect> &screens)
{
    if (!frame.isValid())
        return false;
    for (const QRect &screen : screens) {
        // On a screen of 1920 by 1080 at 0,0, a frame of 800 by 600 at 1500,100 has its middle at
        // 1899,399 and fits, though part hangs over; at 1600,100 the middle is at 1999 and it does
        // not.
        if (frame.width() <= screen.width() && frame.height() <= screen.height() && screen.contains(frame.center()))
            return true;
    }
    return false;
}

bool Saved_Frame_Fits(const QByteArray &saved)
{
    // Restored as Qt restores it, which may move it, on a widget of its own.
    QWidget probe;
    if (!probe.restoreGeometry(saved))
        return false;
    QList<QRect> screens;
    for (const QScreen *screen : QGuiApplication::screens())
        screens.append(screen->availableGeometry());
    return Fits_A_Screen(probe.geometry(), screens);
}

Frame_Memory::Frame_Memory(QWidget *window, const std::optional<QByteArray> &saved,
                           std::function<void(const QByteArray &)> write)
    : QObject(window), m_Window(window), m_Write(std::move(write))
{
    if (saved && Saved_Frame_Fits(*saved))
        window->restoreGeometry(*saved);
    m_Wait.setSingleShot(true);
    m_Wait.setInterval(Write_Wait);
    connect(&m_Wait, &QTimer::timeout, this, &Frame_Memory::Write_Now);
    window->installEventFilter(this);
}

void Frame_Memory::Write_Now()
{
    // A direct call also cancels a pending wait, so the same frame is not written twice.
    m_Wait.stop();
    m_Write(m_Window->saveGeometry());
}

bool Frame_Memory::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_Window && (event->type() == QEvent::Move || event->type() == QEvent::Resize)
        && m_Window->isVisible())
        m_Wait.start();
    return QObject::eventFilter(watched, event);
}
