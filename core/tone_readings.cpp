/*
 * Builds a table from characters to Middle Chinese readings with their tones, and reduces a
 * character's readings to a level or oblique mark. Load fills the table from a Rime dictionary
 * through Parse; Add_Tang then adds readings from Unihan's kTang field where the table lacks that
 * side of the level and oblique division. Parse empties the table first, so Add_Tang has to follow
 * Load. A failed Load leaves the table empty, whereas a failed Add_Tang leaves it as it was and
 * reports through *why.
 */
#include "tone_readings.h"

#include "regular_file.h"

#include <bzlib.h>

#include <QByteArrayView>
#include <QList>

namespace {

// The letters of a spelling without the apostrophes that part its
// syllables; empty when it holds anything else.
QString Spelling_Of(QByteArrayView text)
{
    QString spelling;
    for (char c : text) {
        // One byte other than a to z or an apostrophe voids the whole spelling, and Parse then
        // drops the entry.
        if (c >= 'a' && c <= 'z')
            spelling += QLatin1Char(c);
        else if (c != '\'')
            return QString();
    }
    return spelling;
}

// The whole of a bzip2 stream, no more than max_bytes of it; false when
// packed is no whole bzip2 stream or unpacks to more.
bool Unpack_Bzip2(const QByteArray &packed, qint64 max_bytes, QByteArray *out)
{
    // The zeroed allocator fields make libbz2 use its default malloc and free.
    bz_stream stream{};
    if (BZ2_bzDecompressInit(&stream, 0, 0) != BZ_OK)
        return false;
    stream.next_in = const_cast<char *>(packed.constData());
    stream.avail_in = unsigned(packed.size());
    QByteArray buffer(1 << 16, Qt::Uninitialized);
    int result = BZ_OK;
    out->clear();
    // The limit is checked between pieces, so out can pass max_bytes by at most one buffer of
    // 65536 bytes before the loop stops.
    while (result == BZ_OK && out->size() <= max_bytes) {
        stream.next_out = buffer.data();
        stream.avail_out = unsigned(buffer.size());
        result = BZ2_bzDecompress(&stream);
        const qsizetype made = buffer.size() - qsizetype(stream.avail_out);
        out->append(buffer.constData(), made);
        // Input used up short of the stream's end: a truncated file.
        if (result == BZ_OK && stream.avail_in == 0 && made == 0)
            break;
    }
    BZ2_bzDecompressEnd(&stream);
    return result == BZ_STREAM_END && out->size() <= max_bytes;
}

// The tone of a kTang reading: a final p t k entering, a grave accent
// departing, a caron rising, else level.
Mc_Tone Tang_Tone(const QString &reading)
{
    // Decomposition splits ǐ into i and U+030C, so the searches below find accents on precomposed
    // letters too. The final consonant is tested first and outweighs any accent.
    const QString decomposed = reading.normalized(QString::NormalizationForm_D);
    if (decomposed.endsWith(u'p') || decomposed.endsWith(u't') || decomposed.endsWith(u'k'))
        return Mc_Tone::Ru;
    if (decomposed.contains(u'\u0300'))
        return Mc_Tone::Qu;
    if (decomposed.contains(u'\u030C'))
        return Mc_Tone::Shang;
    return Mc_Tone::Ping;
}

// The spelling of tone for a character of these readings: a level one is
// an oblique x or h spelling without its tone letter, a rising or departing
// one a level spelling with it; empty where that cannot be told.
QString Counterpart(const QList<Mc_Reading> &readings, Mc_Tone tone)
{
    // The first reading that allows the change decides. Asked for level, dungh gives dung; asked
    // for rising, a level dung gives dungx. Asked for entering, the result is always empty.
    for (const Mc_Reading &r : readings) {
        // Add_Tang can store readings without a spelling; a level one would otherwise yield a bare
        // x or h.
        if (r.m_Spelling.isEmpty())
            continue;
        // A departing spelling in d is not shortened; the loop goes on to the next reading.
        if (tone == Mc_Tone::Ping && (r.m_Tone == Mc_Tone::Shang || r.m_Tone == Mc_Tone::Qu)
            && !r.m_Spelling.endsWith(u'd'))
            return r.m_Spelling.chopped(1);
        if (r.m_Tone == Mc_Tone::Ping && (tone == Mc_Tone::Shang || tone == Mc_Tone::Qu))
            return r.m_Spelling + (tone == Mc_Tone::Shang ? u'x' : u'h');
    }
    return QString();
}

} // namespace

Mc_Tone Tone_Of_Spelling(const QString &spelling)
{
    // back() must not be called on an empty string.
    if (spelling.isEmpty())
        return Mc_Tone::Ping;
    // Only the last letter counts, so in a spelling of several syllables the last syllable gives
    // the tone: kaengx is rising, kut entering.
    switch (spelling.back().unicode()) {
    case u'p':
    case u't':
    case u'k': return Mc_Tone::Ru;
    case u'x': return Mc_Tone::Shang;
    case u'h':
    case u'd': return Mc_Tone::Qu;
    default: return Mc_Tone::Ping;
    }
}

Tone_Mark Mark_Of(const QList<Mc_Reading> &readings)
{
    bool level = false;
    bool oblique = false;
    // Every tone but Ping counts as oblique, entering included. Ping with Ru gives Both, and an
    // empty list gives None.
    for (const Mc_Reading &r : readings)
        (r.m_Tone == Mc_Tone::Ping ? level : oblique) = true;
    return level && oblique ? Tone_Mark::Both
        : level             ? Tone_Mark::Level
        : oblique           ? Tone_Mark::Oblique
                            : Tone_Mark::None;
}

QChar Mark_Char(Tone_Mark mark)
{
    switch (mark) {
    case Tone_Mark::Level: return u'○';
    case Tone_Mark::Oblique: return u'●';
    case Tone_Mark::Both: return u'◐';
    case Tone_Mark::None: break;
    }
    // The ideographic space is as wide as a Chinese character, so a missing mark still takes up
    // its place.
    return u'\u3000';
}

QString Default_Readings_Path()
{
    return QStringLiteral("/usr/share/rime-data/zyenpheng.dict.yaml");
}

QString Default_Tang_Path()
{
    return QStringLiteral("/usr/share/unicode/Unihan_Readings.txt.bz2");
}

bool Tone_Readings::Load(const QString &path)
{
    QByteArray bytes;
    Open_Problem problem;
    if (!Read_Regular_File(path, Max_Readings_Bytes, &bytes, &problem)) {
        // Readings from an earlier Load must not stay beside the new failure text.
        m_Readings.clear();
        m_Why = Open_Problem_Explanation(problem, QStringLiteral("the Middle Chinese readings"));
        return false;
    }
    Parse(bytes);
    return Available();
}

void Tone_Readings::Parse(const QByteArray &bytes)
{
    m_Readings.clear();
    bool in_entries = false;
    for (const QByteArray &whole : bytes.split('\n')) {
        // line and rest are views into whole and end with this pass; what the table keeps is
        // copied into strings.
        QByteArrayView line(whole);
        if (line.endsWith('\r'))
            line.chop(1);
        if (!in_entries) {
            // Everything up to and including the line of three dots is the dictionary's header.
            // Without that line no entry is read, and m_Why says so.
            in_entries = line == "...";
            continue;
        }
        const qsizetype tab = line.indexOf('\t');
        if (tab <= 0 || line.startsWith('#'))
            continue;
        const QList<uint> key = QString::fromUtf8(line.first(tab)).toUcs4();
        QByteArrayView rest = line.sliced(tab + 1);
        const qsizetype weight = rest.indexOf('\t');
        // From 東, tab, tung, tab, 100% the key is 東 and the rest is cut to tung.
        if (weight >= 0)
            rest.truncate(weight);
        const QString spelling = Spelling_Of(rest);
        // The table is keyed by single characters, so entries for words are skipped.
        if (key.size() != 1 || spelling.isEmpty())
            continue;
        // Several lines for one character add up in the file's order; nothing removes duplicates.
        m_Readings[char32_t(key.front())].append({spelling, Tone_Of_Spelling(spelling)});
    }
    m_Why = m_Readings.isEmpty() ? QStringLiteral("the Middle Chinese readings hold no entry") : QString();
}

bool Tone_Readings::Add_Tang(const QString &path, QString *why)
{
    QByteArray packed;
    Open_Problem problem;
    if (!Read_Regular_File(path, Max_Readings_Bytes, &packed, &problem)) {
        *why = Open_Problem_Explanation(problem, QStringLiteral("the Tang readings"));
        return false;
    }
    QByteArray text;
    // The unpacked size needs its own limit, since a small packed file can expand enormously.
    if (!Unpack_Bzip2(packed, Max_Unpacked_Bytes, &text)) {
        *why = QStringLiteral("the Tang readings %1 are no whole bzip2 file of at most %2 bytes unpacked")
                   .arg(path)
                   .arg(Max_Unpacked_Bytes);
        return false;
    }
    for (const QByteArray &line : text.split('\n')) {
        const QList<QByteArray> fields = line.trimmed().split('\t');
        // A usable line has exactly three fields, such as U+6771, kTang and the readings; comments
        // and other properties fail one of these tests.
        if (fields.size() != 3 || fields[1] != "kTang" || !fields[0].startsWith("U+"))
            continue;
        bool ok = false;
        const uint code = fields[0].mid(2).toUInt(&ok, 16);
        if (!ok || code > 0x10FFFF)
            continue;
        QList<Mc_Reading> &readings = m_Readings[char32_t(code)];
        for (const QString &reading : QString::fromUtf8(fields[2]).split(u' ', Qt::SkipEmptyParts)) {
            const Mc_Tone tone = Tang_Tone(reading);
            const Tone_Mark had = Mark_Of(readings);
            // Only a reading from the missing side is added. A character with just the rising
            // dungx skips a departing Tang reading, but a level one is added as dung, and from
            // then on the mark is Both and nothing more goes in. For a character new to the table,
            // the first reading is added with an empty spelling.
            if (had == Tone_Mark::Both || had == (tone == Mc_Tone::Ping ? Tone_Mark::Level : Tone_Mark::Oblique))
                continue;
            readings.append({Counterpart(readings, tone), tone});
        }
    }
    // A file without a single kTang line also counts as success.
    why->clear();
    return true;
}
