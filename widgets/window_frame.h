#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QRect>
#include <QTimer>

#include <chrono>
#include <functional>
#include <optional>

class QWidget;

// True when a window's frame fits one of the screens (their available
// areas): no wider and no taller than it, with its middle on it. A window
// larger than every screen cannot be painted, one beside them all is lost.
bool Fits_A_Screen(const QRect &frame, const QList<QRect> &screens);

// True when a frame that QWidget::saveGeometry wrote restores, on the
// screens there are now, to one that fits a screen.
bool Saved_Frame_Fits(const QByteArray &saved);

// Keeps a window's frame between runs: restores a saved frame when it fits a
// screen (otherwise the window keeps its seed size where the window system
// puts it), and hands the frame to write once it has stayed the same for
// Write_Wait after the window last moved or changed its size, and when
// Write_Now is called (as the window closes).
class Frame_Memory : public QObject
{
public:
    static constexpr std::chrono::milliseconds Write_Wait{500};

    Frame_Memory(QWidget *window, const std::optional<QByteArray> &saved,
                 std::function<void(const QByteArray &)> write);
    void Write_Now();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_Window;
    std::function<void(const QByteArray &)> m_Write;
    QTimer m_Wait;
};
