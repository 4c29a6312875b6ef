#pragma once

#include <QString>

// Makes what kind names at path: "fifo", "directory", "socket", a link to a
// file of /dev such as "/dev/zero", or a sparse regular file of the size in
// bytes that the kind gives, such as "3000000000". Empty when made, else
// why not.
QString Make_Special(const QString &kind, const QString &path);

// Makes a character device node at path with these numbers (1, 3 is
// /dev/null; 1, 5 /dev/zero). It takes a file system that allows device
// nodes: a Small_Disk with devices allowed. Empty when made, else why not.
QString Make_Char_Device(const QString &path, unsigned major, unsigned minor);
