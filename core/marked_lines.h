#pragma once

#include "lib_format.h"
#include "line_cutter.h"

#include <QByteArrayView>
#include <QtGlobal>

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// The lines of a library in memory that begin with a marker byte ("[", "<",
// "(", "/" or "\"), one after the other, cut as Line_Cursor cuts them. The
// lines of text between them are passed over 64 bytes at a time, without a
// look at each: the scan of a large library spends most of its time
// finding line ends otherwise. Only marked lines change where a reader of
// records stands (record_walk.h), so a walk over them tells each one's part
// as a walk over every line does. On the way it learns whether every line
// ends in CR LF.
//
// Inline, with the masks made by SSE2 where the machine has it: it is the
// inner loop of the scan.
class Marked_Lines
{
public:
    explicit Marked_Lines(QByteArrayView bytes) : m_Bytes(bytes), m_Cr_Lf_Only(bytes.isEmpty() || bytes.back() == '\n')
    {
        if (!bytes.isEmpty())
            Look_At(0);
    }

    // True when no marked line is left.
    bool At_End()
    {
        for (;;) {
            for (; m_Starts != 0; m_Starts &= m_Starts - 1) {
                if (Is_Marker(m_Bytes[m_Base + qCountTrailingZeroBits(m_Starts)]))
                    return false;
            }
            const qsizetype next = m_Base + Block;
            if (next >= m_Bytes.size())
                return true;
            Look_At(next);
        }
    }
    // The next marked line without its line end (nothing when none is
    // left); Last_End() tells how it ended.
    QByteArrayView Read_Line()
    {
        if (At_End())
            return {};
        const uint bit = qCountTrailingZeroBits(m_Starts);
        m_Starts &= m_Starts - 1;
        const qsizetype at = m_Base + bit;
        const char *const data = m_Bytes.data();
        const qsizetype size = m_Bytes.size();
        qsizetype lf;
        if (const quint64 after = m_Lf >> bit; after != 0) {
            lf = at + qCountTrailingZeroBits(after);
        } else {
            // A line longer than the rest of the block: no line starts
            // before its LF, so the block of the LF is looked at next.
            const qsizetype from = m_Base + Block;
            const void *found = from < size ? std::memchr(data + from, '\n', size_t(size - from)) : nullptr;
            if (!found) {
                m_Base = size;
                m_Starts = 0;
                m_Next = size;
                m_End = Line_End::None;
                return QByteArrayView(data + at, size - at);
            }
            lf = static_cast<const char *>(found) - data;
            Look_At(lf - lf % Block);
        }
        m_Next = lf + 1;
        if (lf > at && data[lf - 1] == '\r') {
            m_End = Line_End::Cr_Lf;
            return QByteArrayView(data + at, lf - 1 - at);
        }
        m_End = Line_End::Lf;
        return QByteArrayView(data + at, lf - at);
    }
    // The position of the line after the last one read.
    Lib_Pos Pos() const { return Lib_Pos(m_Next); }
    Line_End Last_End() const { return m_End; }
    // Once At_End() is true: every line, the last one too, ends in CR LF.
    bool Cr_Lf_Only() const { return m_Cr_Lf_Only; }

private:
    static constexpr qsizetype Block = 64;
    // For the bytes of one block: bit i stands for byte i.
    struct Masks
    {
        quint64 m_Lf = 0;
        quint64 m_Cr = 0;
        // The bytes that could begin a marked line: the markers are ASCII,
        // a line of verse begins with a GBK lead byte. At_End tells them
        // apart.
        quint64 m_Ascii = 0;
    };

    // The markers lie within 64 codes of "(": one bit each.
    static bool Is_Marker(char c)
    {
        constexpr quint64 markers = quint64(1) << ('[' - '(') | quint64(1) << ('<' - '(') | quint64(1) << 0
            | quint64(1) << ('/' - '(') | quint64(1) << ('\\' - '(');
        const uint offset = uint(uchar(c)) - uint('(');
        return offset < 64 && (markers >> offset & 1) != 0;
    }

#if defined(__SSE2__)
    // Bit i of each mask for byte i of the 16 at block.
    static void Add_Masks(const char *block, int shift, Masks &masks)
    {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(block));
        masks.m_Lf |= quint64(uint(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('\n'))))) << shift;
        masks.m_Cr |= quint64(uint(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('\r'))))) << shift;
        masks.m_Ascii |= quint64(uint(_mm_movemask_epi8(bytes))) << shift;
    }
#endif

    static Masks Masks_Of(const char *block)
    {
        Masks masks;
#if defined(__SSE2__)
        Add_Masks(block, 0, masks);
        Add_Masks(block + 16, 16, masks);
        Add_Masks(block + 32, 32, masks);
        Add_Masks(block + 48, 48, masks);
        masks.m_Ascii = ~masks.m_Ascii;
#else
        for (int i = 0; i < Block; ++i) {
            const quint64 bit = quint64(1) << i;
            masks.m_Lf |= block[i] == '\n' ? bit : 0;
            masks.m_Cr |= block[i] == '\r' ? bit : 0;
            masks.m_Ascii |= (uchar(block[i]) & 0x80) == 0 ? bit : 0;
        }
#endif
        return masks;
    }

    // Makes the block at base the one looked at.
    void Look_At(qsizetype base)
    {
        const char *const data = m_Bytes.data();
        const qsizetype left = m_Bytes.size() - base;
        Masks masks;
        if (left >= Block) {
            masks = Masks_Of(data + base);
        } else {
            char tail[Block] = {};
            std::memcpy(tail, data + base, size_t(left));
            masks = Masks_Of(tail);
            const quint64 within = (quint64(1) << left) - 1;
            masks.m_Ascii &= within;
        }
        // The file's first line starts as if after an LF, and an LF there
        // has no CR before it.
        const char before = base > 0 ? data[base - 1] : '\n';
        const quint64 starts = (masks.m_Lf << 1) | (before == '\n' ? 1 : 0);
        const quint64 after_cr = (masks.m_Cr << 1) | (before == '\r' ? 1 : 0);
        m_Cr_Lf_Only = m_Cr_Lf_Only && (masks.m_Lf & ~after_cr) == 0;
        m_Base = base;
        m_Lf = masks.m_Lf;
        m_Starts = starts & masks.m_Ascii;
    }

    QByteArrayView m_Bytes;
    // The block looked at: Block bytes from m_Base, fewer at the end.
    qsizetype m_Base = 0;
    quint64 m_Lf = 0;
    // The lines starting in the block with an ASCII byte, not read yet.
    quint64 m_Starts = 0;
    qsizetype m_Next = 0;
    Line_End m_End = Line_End::None;
    bool m_Cr_Lf_Only;
};
