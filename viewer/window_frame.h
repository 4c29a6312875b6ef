#pragma once

#include <QByteArray>
#include <QList>
#include <QRect>

// True when a window's frame fits one of the screens (their available
// areas): no wider and no taller than it, with its middle on it. A window
// larger than every screen cannot be painted, one beside them all is lost.
bool Fits_A_Screen(const QRect &frame, const QList<QRect> &screens);

// True when a frame that QWidget::saveGeometry wrote restores, on the
// screens there are now, to one that fits a screen.
bool Saved_Frame_Fits(const QByteArray &saved);
