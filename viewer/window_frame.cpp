#include "window_frame.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

bool Fits_A_Screen(const QRect &frame, const QList<QRect> &screens)
{
    if (!frame.isValid())
        return false;
    for (const QRect &screen : screens) {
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
