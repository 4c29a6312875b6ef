#include "text_search.h"

#include "gbk_text.h"

#include <algorithm>
#include <string_view>

void Joined_Lines::Clear()
{
    Bytes.clear();
    Starts.clear();
}

void Joined_Lines::Append(QByteArrayView line)
{
    Starts.push_back(qsizetype(Bytes.size()));
    Bytes.append(line.data(), size_t(line.size()));
}

bool Joined_Lines::Holds(QByteArrayView piece) const
{
    if (piece.isEmpty())
        return true;
    // Walk the characters of the lines only as far as the matches need.
    const std::string_view text(Bytes);
    const std::string_view wanted(piece.data(), size_t(piece.size()));
    const qsizetype lines = qsizetype(Starts.size());
    qsizetype unit = 0;
    qsizetype line = 0;
    size_t from = 0;
    for (;;) {
        const size_t found = text.find(wanted, from);
        if (found == std::string_view::npos)
            return false;
        const qsizetype at = qsizetype(found);
        while (unit < at) {
            while (line + 1 < lines && Starts[line + 1] <= unit)
                ++line;
            const qsizetype end = line + 1 < lines ? Starts[line + 1] : qsizetype(Bytes.size());
            unit += Gbk_Unit_Width(QByteArrayView(Bytes.data(), end), unit);
        }
        if (unit == at && Same_Units(at, piece))
            return true;
        from = found + 1;
    }
}

// The piece's two-byte characters are characters of the lines too: none
// of them has its second byte at the start of the next line.
bool Joined_Lines::Same_Units(qsizetype at, QByteArrayView piece) const
{
    for (qsizetype i = 0; i < piece.size();) {
        const qsizetype width = Gbk_Unit_Width(piece, i);
        if (width == 2 && std::binary_search(Starts.begin(), Starts.end(), at + i + 1))
            return false;
        i += width;
    }
    return true;
}
