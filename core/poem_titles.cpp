/*
 * Keeps each title as a place in the library's bytes and turns it into text only on demand. The
 * decoded list lies in a block behind a shared pointer, so copies of one Poem_Titles share it and
 * the first full reading serves them all. A once flag cannot be wound back, so a change that needs
 * another list puts a new block in place and leaves the old one to whoever still holds it.
 */
#include "poem_titles.h"

#include "gbk_text.h"
#include "lib_format.h"

#include <atomic>
#include <mutex>

struct Poem_Titles::Decoded
{
    std::once_flag m_Once;
    // Set only after m_Titles is filled, so a reader that sees it true may take the list without
    // going through m_Once.
    std::atomic<bool> m_Done{false};
    QList<QString> m_Titles;
};

Poem_Titles::Poem_Titles() : m_Decoded(std::make_shared<Decoded>())
{}

void Poem_Titles::Reset(const QByteArray &bytes, std::vector<Line_Place> places)
{
    m_Bytes = bytes;
    m_Places = std::move(places);
    m_Decoded = std::make_shared<Decoded>();
}

// The index removed counts in the old list, inserted in the list after the removal: A B C with
// removed 0 and inserted 2 becomes B C X.
void Poem_Titles::Move_To(const QByteArray &bytes, const std::function<qsizetype(qsizetype)> &moved, qsizetype removed,
                          qsizetype inserted, Line_Place place)
{
    const std::shared_ptr<Decoded> old = m_Decoded;
    if (removed >= 0)
        m_Places.erase(m_Places.begin() + removed);
    for (Line_Place &kept : m_Places)
        kept.m_At = moved(kept.m_At);
    // Put in after the loop because place already counts in the new bytes and must not go through
    // moved.
    if (inserted >= 0)
        m_Places.insert(m_Places.begin() + inserted, place);
    m_Bytes = bytes;
    m_Decoded = std::make_shared<Decoded>();
    if (!old->m_Done)
        return;
    QList<QString> titles = old->m_Titles;
    if (removed >= 0)
        titles.remove(removed);
    // Decode_One reads m_Bytes and m_Places, so both must be the new ones by now.
    if (inserted >= 0)
        titles.insert(inserted, Decode_One(inserted));
    // Filling the list through the flag uses it up; a later All() would otherwise decode
    // everything again.
    std::call_once(m_Decoded->m_Once, [&] { m_Decoded->m_Titles = std::move(titles); });
    m_Decoded->m_Done = true;
}

void Poem_Titles::resize(qsizetype n)
{
    const QList<QString> *titles = m_Decoded->m_Done ? &m_Decoded->m_Titles : nullptr;
    QList<QString> kept = titles ? *titles : QList<QString>();
    m_Places.resize(size_t(n));
    if (!titles)
        return;
    kept.resize(n);
    m_Decoded = std::make_shared<Decoded>();
    std::call_once(m_Decoded->m_Once, [&] { m_Decoded->m_Titles = std::move(kept); });
    m_Decoded->m_Done = true;
}

void Poem_Titles::Let_Go_Of_Bytes()
{
    // Must come before the bytes go, since the places point into them.
    All();
    m_Bytes = QByteArray();
}

QString Poem_Titles::Decode_One(qsizetype i) const
{
    const Line_Place &place = m_Places[size_t(i)];
    return Strip_Both(Gbk_Decode(QByteArrayView(m_Bytes).sliced(place.m_At, place.m_Size)));
}

QString Poem_Titles::One(qsizetype i) const
{
    return m_Decoded->m_Done ? m_Decoded->m_Titles[i] : Decode_One(i);
}

// The lines in batches, one call to the converter for each, every title then
// cut out of the decoded whole without its first and last character; a
// batch is large enough that the calls cost little and small enough that
// it takes little memory beside the titles.
const QList<QString> &Poem_Titles::All() const
{
    Decoded &decoded = *m_Decoded;
    std::call_once(decoded.m_Once, [&] {
        constexpr qsizetype batch = 4096;
        QList<QString> titles;
        titles.reserve(size());
        QByteArray joined;
        for (qsizetype first = 0; first < size(); first += batch) {
            const qsizetype end = qMin(size(), first + batch);
            joined.clear();
            for (qsizetype i = first; i < end; ++i) {
                joined.append(m_Bytes.constData() + m_Places[size_t(i)].m_At, m_Places[size_t(i)].m_Size);
                joined.append('\n');
            }
            const QString text = Gbk_Decode(joined);
            const QChar *const chars = text.constData();
            qsizetype start = 0;
            for (qsizetype at = 0; at < text.size(); ++at) {
                if (chars[at] != u'\n')
                    continue;
                // A line from 10 with its LF at 16 has length 6 and gives the four characters from
                // 11.
                const qsizetype length = at - start;
                titles.append(length < 2 ? QString() : QString(chars + start + 1, length - 2));
                start = at + 1;
            }
            // Bytes that are no GBK (only they decode to U+FFFD) are decoded
            // title by title, as each is when read alone.
            if (titles.size() != end || text.contains(QChar::ReplacementCharacter)) {
                // Drops this batch's titles alone; those of earlier batches stand.
                titles.resize(first);
                for (qsizetype i = first; i < end; ++i)
                    titles.append(Decode_One(i));
            }
        }
        decoded.m_Titles = std::move(titles);
        decoded.m_Done = true;
    });
    return decoded.m_Titles;
}
