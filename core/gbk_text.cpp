#include "gbk_text.h"

#include <QList>
#include <QStringDecoder>
#include <QStringEncoder>

#include <bitset>
#include <optional>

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
bool Is_Trail_Byte(uchar b)
{
    return b >= 0x40 && b <= 0xFE && b != 0x7F;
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

} // namespace

qsizetype Gbk_Unit_Width(QByteArrayView bytes, qsizetype i)
{
    return Is_Lead_Byte(uchar(bytes[i])) && i + 1 < bytes.size() && Is_Trail_Byte(uchar(bytes[i + 1])) ? 2 : 1;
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

bool Strictly_Rejected(QChar c)
{
    return c == QChar(0x20AC) || (c.unicode() >= 0xE000 && c.unicode() <= 0xF8FF);
}

QString First_Strictly_Rejected(const QString &text)
{
    for (const QChar c : text) {
        if (Strictly_Rejected(c))
            return QString(c);
    }
    return QString();
}
