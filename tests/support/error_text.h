#pragma once

#include <QString>

// What failed and why, as errno tells it right after the call: "mknod: File
// exists".
QString Error_Text(const char *what);
