#pragma once

#include <QIcon>
#include <QString>

// A picture from the resources, sharp at any device pixel ratio. Each
// picture name.png has its twin name@2x.png, the same drawing made at twice
// the size. At a ratio of 1 the icon gives name.png exactly as it is;
// above 1 it gives the twin, smoothly fitted to the device pixels asked for.
// Qt's own icon from a file takes the small drawing up to a ratio of 2 and
// blows it up, so that at 1.5 its edges come out uneven.
// availableSizes() lists the picture's own size first, then the twin's.
QIcon Picture_Icon(const QString &picture);
