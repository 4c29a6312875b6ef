#include "gbk_text.h"

#include <QList>
#include <QStringDecoder>
#include <QStringEncoder>

#include <bitset>
#include <optional>
#include <vector>

namespace {

// Opening a converter is costly, so each thread keeps one of each. An
// error sticks to a converter, and resetState() would close the ICU
// converter behind it, so one that has failed is replaced.
QStringDecoder &Decoder()
{
    thread_local std::optional<QStringDecoder> decoder;
    if (!decoder || decoder->hasError())
        decoder.emplace("GBK", QStringDecoder::Flag::Stateless);
    return *decoder;
}

QStringEncoder &Encoder()
{
    thread_local std::optional<QStringEncoder> encoder;
    if (!encoder || encoder->hasError())
        encoder.emplace("GBK", QStringEncoder::Flag::Stateless);
    return *encoder;
}

bool Is_Lead_Byte(uchar b)
{
    return b >= 0x81 && b <= 0xFE;
}

// ICU's decoder drops an unfinished two-byte character at the end of its
// input instead of reporting it, so a line with an error is decoded again
// unit by unit.
QString Decode_By_Units(QByteArrayView bytes)
{
    QString text;
    text.reserve(bytes.size());
    qsizetype i = 0;
    while (i < bytes.size()) {
        const uchar b = uchar(bytes[i]);
        if (b < 0x80) {
            text += QLatin1Char(char(b));
            ++i;
            continue;
        }
        const qsizetype width = Gbk_Unit_Width(bytes, i);
        if (width == 1 && Is_Lead_Byte(b)) {
            text += QChar::ReplacementCharacter;
            ++i;
            continue;
        }
        QStringDecoder &decoder = Decoder();
        const QString unit = decoder.decode(bytes.sliced(i, width));
        if (decoder.hasError() || unit.size() != 1) {
            text += QChar::ReplacementCharacter;
        } else {
            text += unit;
        }
        i += width;
    }
    return text;
}

// The characters of the first plane that GBK's two-byte codes decode to,
// known to encode back, so that most texts are found encodable without
// asking the encoder, which is slow for many short texts. Empty when the
// encoder refuses one of them: every text then goes to the encoder.
const std::bitset<0x10000> &Known_Encodable()
{
    static const std::bitset<0x10000> known = [] {
        QByteArray codes;
        for (int lead = 0x81; lead <= 0xFE; ++lead) {
            for (int trail = 0x40; trail <= 0xFE; ++trail) {
                if (trail != 0x7F) {
                    codes.append(char(lead));
                    codes.append(char(trail));
                }
            }
        }
        QString decoded = QStringDecoder("GBK", QStringDecoder::Flag::Stateless).decode(codes);
        decoded.removeIf(
            [](QChar c) { return c.unicode() < 0x80 || c == QChar::ReplacementCharacter || c.isSurrogate(); });
        std::bitset<0x10000> bits;
        QStringEncoder encoder("GBK", QStringEncoder::Flag::Stateless);
        const QByteArray back = encoder.encode(decoded);
        if (encoder.hasError())
            return bits;
        for (const QChar c : decoded)
            bits.set(c.unicode());
        return bits;
    }();
    return known;
}

bool Surely_Encodable(const QString &text)
{
    const std::bitset<0x10000> &known = Known_Encodable();
    for (const QChar c : text) {
        if (c.unicode() >= 0x80 && !known.test(c.unicode()))
            return false;
    }
    return true;
}

// The GBK code of each character Known_Encodable holds, as the encoder
// gives it, asked once for all of them: the lead byte high and the trail
// byte low, or a single byte alone; 0 for every other character. Empty
// when the encoder's bytes do not split into one code each.
const std::vector<quint16> &Known_Codes()
{
    static const std::vector<quint16> codes = [] {
        const std::bitset<0x10000> &known = Known_Encodable();
        QString text;
        for (char32_t c = 0x80; c < 0x10000; ++c) {
            if (known.test(c))
                text += QChar(c);
        }
        QStringEncoder encoder("GBK", QStringEncoder::Flag::Stateless);
        const QByteArray bytes = encoder.encode(text);
        std::vector<quint16> made(0x10000, 0);
        qsizetype at = 0;
        for (const QChar c : text) {
            if (encoder.hasError() || at >= bytes.size())
                return std::vector<quint16>();
            const uchar first = uchar(bytes[at]);
            const bool two = Is_Lead_Byte(first) && at + 1 < bytes.size();
            made[c.unicode()] = quint16(two ? first << 8 | uchar(bytes[at + 1]) : first);
            at += two ? 2 : 1;
        }
        return at == bytes.size() ? made : std::vector<quint16>();
    }();
    return codes;
}

// Encodes a text of ASCII and known characters by their codes, without a
// converter call. False when it holds another character.
bool Encode_Known(const QString &text, QByteArray *out)
{
    const std::vector<quint16> &codes = Known_Codes();
    if (codes.empty())
        return false;
    out->resize(text.size() * 2);
    char *put = out->data();
    for (const QChar c : text) {
        const char16_t unit = c.unicode();
        if (unit < 0x80) {
            *put++ = char(unit);
            continue;
        }
        const quint16 code = codes[unit];
        if (code == 0)
            return false;
        if (code > 0xFF)
            *put++ = char(code >> 8);
        *put++ = char(code & 0xFF);
    }
    out->resize(put - out->data());
    return true;
}

// What each unit decodes to: at b for a single byte, at lead << 8 | trail
// for a two-byte unit (whose lead is never below 0x81). Every two-byte code
// is decoded in one call when each gives one character, as GBK's codes do.
const std::vector<char16_t> &Unit_Chars()
{
    static const std::vector<char16_t> table = [] {
        std::vector<char16_t> chars(0x10000, QChar::ReplacementCharacter);
        for (int b = 0; b < 0x100; ++b) {
            const char byte = char(b);
            chars[size_t(b)] = Decode_By_Units(QByteArrayView(&byte, 1)).at(0).unicode();
        }
        QByteArray codes;
        for (int lead = 0x81; lead <= 0xFE; ++lead) {
            for (int trail = 0x40; trail <= 0xFE; ++trail) {
                if (trail != 0x7F)
                    codes.append(char(lead)).append(char(trail));
            }
        }
        QStringDecoder decoder("GBK", QStringDecoder::Flag::Stateless);
        const QString decoded = decoder.decode(codes);
        const bool one_each = !decoder.hasError() && decoded.size() * 2 == codes.size();
        for (qsizetype at = 0; at < codes.size(); at += 2) {
            const size_t index = size_t(uchar(codes[at])) << 8 | uchar(codes[at + 1]);
            chars[index] = one_each ? decoded[at / 2].unicode()
                                    : Decode_By_Units(QByteArrayView(codes).sliced(at, 2)).at(0).unicode();
        }
        return chars;
    }();
    return table;
}

// A block of two-byte codes: leads m_Lead_Low to m_Lead_High, each with the
// trails m_Trail_Low to m_Trail_High.
struct Code_Block
{
    uchar m_Lead_Low;
    uchar m_Lead_High;
    uchar m_Trail_Low;
    uchar m_Trail_High;
};

// The codes strict readers refuse: the user-defined areas, then the codes
// GBK leaves unassigned, to which code page 936 gives private-use
// characters.
constexpr Code_Block Refused_Codes[] = {
    {0xAA, 0xAF, 0xA1, 0xFE}, {0xF8, 0xFE, 0xA1, 0xFE}, {0xA1, 0xA7, 0x40, 0xA0}, {0xA2, 0xA2, 0xAB, 0xB0},
    {0xA2, 0xA2, 0xE3, 0xE4}, {0xA2, 0xA2, 0xEF, 0xF0}, {0xA2, 0xA2, 0xFD, 0xFE}, {0xA4, 0xA4, 0xF4, 0xFE},
    {0xA5, 0xA5, 0xF7, 0xFE}, {0xA6, 0xA6, 0xB9, 0xC0}, {0xA6, 0xA6, 0xD9, 0xDF}, {0xA6, 0xA6, 0xEC, 0xED},
    {0xA6, 0xA6, 0xF3, 0xF3}, {0xA6, 0xA6, 0xF6, 0xFE}, {0xA7, 0xA7, 0xC2, 0xD0}, {0xA7, 0xA7, 0xF2, 0xFE},
    {0xA8, 0xA8, 0x96, 0xA0}, {0xA8, 0xA8, 0xBC, 0xBC}, {0xA8, 0xA8, 0xBF, 0xBF}, {0xA8, 0xA8, 0xC1, 0xC4},
    {0xA8, 0xA8, 0xEA, 0xFE}, {0xA9, 0xA9, 0x58, 0x58}, {0xA9, 0xA9, 0x5B, 0x5B}, {0xA9, 0xA9, 0x5D, 0x5F},
    {0xA9, 0xA9, 0x89, 0x95}, {0xA9, 0xA9, 0x97, 0xA3}, {0xA9, 0xA9, 0xF0, 0xFE}, {0xD7, 0xD7, 0xFA, 0xFE},
    {0xFE, 0xFE, 0x50, 0xA0},
};

Gbk_Verdict Verdict_Of(uchar first, uchar next)
{
    if (first < 0x80)
        return Gbk_Verdict::Read;
    if (first == 0x80)
        return Gbk_Verdict::Refused;
    if (first == 0xFF || next < 0x40 || next == 0x7F || next == 0xFF)
        return Gbk_Verdict::Broken;
    for (const Code_Block &block : Refused_Codes) {
        if (first >= block.m_Lead_Low && first <= block.m_Lead_High && next >= block.m_Trail_Low
            && next <= block.m_Trail_High)
            return Gbk_Verdict::Refused;
    }
    return Gbk_Verdict::Read;
}

} // namespace

QChar Gbk_Unit_Char(QByteArrayView bytes, qsizetype i)
{
    return QChar(Unit_Chars()[Gbk_Unit_Index(bytes, i, Gbk_Unit_Width(bytes, i))]);
}

const char16_t *Gbk_Unit_Table()
{
    return Unit_Chars().data();
}

const Gbk_Verdict *Gbk_Verdict_Table()
{
    static const std::vector<Gbk_Verdict> table = [] {
        std::vector<Gbk_Verdict> verdicts(0x10000);
        for (size_t at = 0; at < verdicts.size(); ++at)
            verdicts[at] = Verdict_Of(uchar(at >> 8), uchar(at));
        return verdicts;
    }();
    return table.data();
}

QString Gbk_Decode_Units(QByteArrayView bytes)
{
    const char16_t *table = Gbk_Unit_Table();
    QString text(bytes.size(), Qt::Uninitialized);
    char16_t *out = reinterpret_cast<char16_t *>(text.data());
    qsizetype n = 0;
    for (qsizetype i = 0; i < bytes.size();) {
        const qsizetype width = Gbk_Unit_Width(bytes, i);
        out[n++] = table[Gbk_Unit_Index(bytes, i, width)];
        i += width;
    }
    text.truncate(n);
    return text;
}

QString Gbk_Decode(QByteArrayView bytes)
{
    bool ascii = true;
    for (char c : bytes) {
        if (uchar(c) >= 0x80) {
            ascii = false;
            break;
        }
    }
    if (ascii)
        return QString::fromLatin1(bytes.data(), bytes.size());

    QStringDecoder &decoder = Decoder();
    QString text = decoder.decode(bytes);
    if (!decoder.hasError())
        return text;
    return Decode_By_Units(bytes);
}

bool Gbk_Encode(const QString &text, QByteArray *out)
{
    // Most texts hold only characters whose codes are known.
    if (Encode_Known(text, out))
        return true;
    QStringEncoder &encoder = Encoder();
    *out = encoder.encode(text);
    if (!encoder.hasError())
        return true;
    out->clear();
    return false;
}

QString Code_Point(char32_t c)
{
    return QStringLiteral("U+%1").arg(uint(c), 4, 16, QChar(u'0')).toUpper();
}

QString First_Unencodable(const QString &text)
{
    // Most texts encode whole; only one that fails is gone through.
    QByteArray whole;
    if (Surely_Encodable(text) || Gbk_Encode(text, &whole))
        return QString();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype width = (text[i].isHighSurrogate() && i + 1 < text.size()) ? 2 : 1;
        const QString unit = text.mid(i, width);
        QStringEncoder &encoder = Encoder();
        const QByteArray bytes = encoder.encode(unit);
        if (encoder.hasError())
            return unit;
        i += width - 1;
    }
    return QString();
}

QString First_Strictly_Rejected(const QString &text)
{
    for (const QChar c : text) {
        if (Strictly_Rejected(c))
            return QString(c);
    }
    return QString();
}
