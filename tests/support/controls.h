#pragma once

#include <QObject>
#include <QtGlobal>

// A control of a window or dialog, found by the window name it keeps as
// its objectName. A test that asks for a control the window does not have
// is wrong itself, so it stops there.
template <class T>
T *Control(const QObject &window, const char *name)
{
    T *found = window.findChild<T *>(QLatin1String(name), Qt::FindDirectChildrenOnly);
    if (!found)
        qFatal("%s has no control %s of the type asked for", qPrintable(window.objectName()), name);
    return found;
}
