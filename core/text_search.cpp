#include "text_search.h"

#include "gbk_text.h"

#include <algorithm>
#include <string_view>

void Joined_Lines::Clear()
{
    m_Bytes.clear();
    m_Starts.clear();
}

void Joined_Lines::Append(QByteArrayView line)
{
    m_Starts.push_back(qsizetype(m_Bytes.size()));
    m_Bytes.append(line.data(), size_t(line.size()));
}

bool Joined_Lines::Holds(QByteArrayView piece) const
{
    if (piece.isEmpty())
        return true;
    // Walk the characters of the lines only as far as the matches need.
    const std::string_view text(m_Bytes);
    const std::string_view wanted(piece.data(), size_t(piece.size()));
    const qsizetype lines = qsizetype(m_Starts.size());
    qsizetype unit = 0;
    qsizetype line = 0;
    size_t from = 0;
    for (;;) {
        const size_t found = text.find(wanted, from);
        if (found == std::string_view::npos)
            return false;
        const qsizetype at = qsizetype(found);
        while (unit < at) {
            while (line + 1 < lines && m_Starts[line + 1] <= unit)
                ++line;
            const qsizetype end = line + 1 < lines ? m_Starts[line + 1] : qsizetype(m_Bytes.size());
            unit += Gbk_Unit_Width(QByteArrayView(m_Bytes.data(), end), unit);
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
        if (width == 2 && std::binary_search(m_Starts.begin(), m_Starts.end(), at + i + 1))
            return false;
        i += width;
    }
    return true;
}
