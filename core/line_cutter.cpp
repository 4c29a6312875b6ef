#include "line_cutter.h"

#include <cstring>

Line_Cut Cut_Line(QByteArrayView bytes, qsizetype at, qsizetype search_from)
{
    const char *data = bytes.data();
    // memchr may not be given the null pointer of empty bytes, even for no bytes.
    if (search_from >= bytes.size())
        return Line_Cut{bytes.size(), bytes.size(), Line_End::None};
    const void *lf = std::memchr(data + search_from, '\n', size_t(bytes.size() - search_from));
    if (!lf)
        return Line_Cut{bytes.size(), bytes.size(), Line_End::None};
    const qsizetype end = static_cast<const char *>(lf) - data;
    // The test against at keeps a CR before the line's start out of it. From 0, "ab\r\n" gives
    // text end 2 and next 4.
    if (end > at && data[end - 1] == '\r')
        return Line_Cut{end - 1, end + 1, Line_End::Cr_Lf};
    return Line_Cut{end, end + 1, Line_End::Lf};
}
