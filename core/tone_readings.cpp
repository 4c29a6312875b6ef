#include "tone_readings.h"

#include "regular_file.h"

#include <QByteArrayView>
#include <QList>

namespace {

// The letters of a spelling without the apostrophes that part its
// syllables; empty when it holds anything else.
QString Spelling_Of(QByteArrayView text)
{
    QString spelling;
    for (char c : text) {
        if (c >= 'a' && c <= 'z')
            spelling += QLatin1Char(c);
        else if (c != '\'')
            return QString();
    }
    return spelling;
}

} // namespace

Mc_Tone Tone_Of_Spelling(const QString &spelling)
{
    if (spelling.isEmpty())
        return Mc_Tone::Ping;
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
    return u'\u3000';
}

QString Default_Readings_Path()
{
    return QStringLiteral("/usr/share/rime-data/zyenpheng.dict.yaml");
}

bool Tone_Readings::Load(const QString &path)
{
    QByteArray bytes;
    Open_Problem problem;
    if (!Read_Regular_File(path, Max_Readings_Bytes, &bytes, &problem)) {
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
        QByteArrayView line(whole);
        if (line.endsWith('\r'))
            line.chop(1);
        if (!in_entries) {
            in_entries = line == "...";
            continue;
        }
        const qsizetype tab = line.indexOf('\t');
        if (tab <= 0 || line.startsWith('#'))
            continue;
        const QList<uint> key = QString::fromUtf8(line.first(tab)).toUcs4();
        QByteArrayView rest = line.sliced(tab + 1);
        const qsizetype weight = rest.indexOf('\t');
        if (weight >= 0)
            rest.truncate(weight);
        const QString spelling = Spelling_Of(rest);
        if (key.size() != 1 || spelling.isEmpty())
            continue;
        m_Readings[char32_t(key.front())].append({spelling, Tone_Of_Spelling(spelling)});
    }
    // The dictionary lacks 間's level reading (古閑切, kren), the one it has
    // most often in verse and as a rhyme; Unihan's kTang gives it.
    const auto jian = m_Readings.find(U'間');
    if (jian != m_Readings.end() && Mark_Of(*jian) == Tone_Mark::Oblique)
        jian->prepend({QStringLiteral("kren"), Mc_Tone::Ping});
    m_Why = m_Readings.isEmpty() ? QStringLiteral("the Middle Chinese readings hold no entry") : QString();
}
