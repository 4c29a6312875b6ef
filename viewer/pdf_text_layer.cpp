#include "pdf_text_layer.h"

#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QRawFont>
#include <QRegularExpression>

namespace {

constexpr char Map_Start[] = "beginbfrange\n";
constexpr char Map_End[] = "endbfrange\n";

// The CJK Radicals Supplement and the Kangxi Radicals.
constexpr char16_t First_Radical = 0x2E80;
constexpr char16_t Last_Radical = 0x2FD5;

using Names = QHash<char16_t, char16_t>;

// Returns 0, the font's glyph for a missing character, when the font gives no glyph at all, so
// callers have one value to test.
quint32 Glyph_Of(const QRawFont &font, QChar c)
{
    const QList<quint32> glyphs = font.glyphIndexesForString(QString(c));
    return glyphs.isEmpty() ? 0 : glyphs.first();
}

// "<2F69>" for the ideograph's "<767D>"; other names as they are.
QByteArray Mended_Name(const QByteArray &hex, const Names &names)
{
    bool ok = false;
    const uint code = hex.toUInt(&ok, 16);
    if (!ok || !names.contains(char16_t(code)))
        return hex;
    // The number is padded to four digits because a shorter one would move every byte after it; a
    // char16_t cannot need more than four.
    return QByteArray::number(names.value(char16_t(code)), 16).toUpper().rightJustified(4, '0');
}

// One line of a bfrange map: "<first> <last> <name>" or
// "<first> <last> [<name> <name> ...]". A single "<name>" after two different
// glyphs starts a run of consecutive names, which a change would shift.
QByteArray Mended_Line(const QByteArray &line, const Names &names)
{
    static const QRegularExpression pair(QStringLiteral("^<([0-9A-Fa-f]{4})> <([0-9A-Fa-f]{4})> "));
    const QRegularExpressionMatch glyphs = pair.match(QString::fromLatin1(line));
    if (!glyphs.hasMatch())
        return line;
    const bool list = line.indexOf('[') >= 0;
    if (!list && glyphs.captured(1) != glyphs.captured(2))
        return line;
    // The two glyph numbers are copied as they are. They have the same form as a name, so mending
    // them too could turn a glyph number into another one.
    QByteArray out = line.left(glyphs.capturedLength());
    for (qsizetype at = glyphs.capturedLength(); at < line.size();) {
        // Only names of exactly four digits match. A longer one, such as the eight digits of a
        // surrogate pair, is copied byte by byte, as are brackets and spaces. The size check keeps
        // line[at + 5] inside the line.
        if (line[at] == '<' && at + 5 < line.size() && line[at + 5] == '>') {
            out += '<' + Mended_Name(line.mid(at + 1, 4), names) + '>';
            at += 6;
        } else {
            out += line[at++];
        }
    }
    return out;
}

} // namespace

QHash<char16_t, char16_t> Radical_Names(const QFont &font, const QString &text)
{
    const QRawFont raw = QRawFont::fromFont(font, QFontDatabase::SimplifiedChinese);
    // A glyph may stand for two radicals (長 for ⻑ and ⾧), and Qt names it
    // by either: each of them is mended.
    QMultiHash<quint32, char16_t> radicals_of_glyph;
    for (char16_t r = First_Radical; r <= Last_Radical; ++r) {
        if (raw.supportsCharacter(QChar(r)))
            radicals_of_glyph.insert(Glyph_Of(raw, QChar(r)), r);
    }
    Names names;
    for (QChar c : text) {
        if (c.unicode() >= First_Radical && c.unicode() <= Last_Radical)
            continue;
        const quint32 glyph = Glyph_Of(raw, c);
        if (glyph == 0)
            continue;
        for (auto it = radicals_of_glyph.constFind(glyph); it != radicals_of_glyph.cend() && it.key() == glyph; ++it)
            names.insert(it.value(), c.unicode());
    }
    return names;
}

QByteArray Mended_Pdf(const QByteArray &pdf, const QHash<char16_t, char16_t> &names)
{
    QByteArray out = pdf;
    for (qsizetype start = out.indexOf(Map_Start); start >= 0; start = out.indexOf(Map_Start, start)) {
        // Steps past the marker to the first map line; the 1 taken off is the array's closing
        // null.
        start += qsizetype(sizeof Map_Start - 1);
        const qsizetype end = out.indexOf(Map_End, start);
        if (end < 0)
            break;
        QByteArray mended;
        for (const QByteArray &line : out.mid(start, end - start).split('\n'))
            mended += Mended_Line(line, names) + '\n';
        // The block ends in a line feed, so split gives an empty last piece, and the loop adds one
        // line feed too many.
        mended.chop(1);
        out.replace(start, end - start, mended);
        // The mended block is as long as the old one, so end still points at the end marker and
        // the search goes on from there.
        start = end;
    }
    return out;
}

bool Mend_Pdf_File(const QString &path, const QHash<char16_t, char16_t> &names)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite))
        return false;
    const QByteArray pdf = file.readAll();
    const QByteArray mended = Mended_Pdf(pdf, names);
    // With nothing to mend the file is not written to, and that counts as success.
    if (mended == pdf)
        return true;
    // Reading left the position at the end, so it goes back to the start. The new bytes cover the
    // old ones exactly, and the file needs no truncating.
    return file.seek(0) && file.write(mended) == mended.size() && file.flush();
}
