/*
 * Joins the given name and the system's message for errno.
 */
#include "error_text.h"

#include <cerrno>
#include <cstring>

QString Error_Text(const char *what)
{
    return QStringLiteral("%1: %2").arg(QLatin1String(what), QString::fromLocal8Bit(std::strerror(errno)));
}
