#include "script_doubles.h"

#include "gbk_text.h"
#include "lib_reader.h"
#include "line_cutter.h"
#include "poem_identity.h"
#include "record_walk.h"
#include "script_fold.h"
#include "visible_text.h"

#include <QHash>

#include <numeric>
#include <utility>
#include <vector>

namespace {

QString Named(const Poem_Identity &poem)
{
    return QStringLiteral("“%1” (%2)").arg(Visible_Text(poem.m_Title), Visible_Text(poem.m_Author));
}

// A hash of folded characters, one after another.
constexpr size_t Mix(size_t hash, char16_t c)
{
    return (hash ^ c) * 0x100000001B3ULL;
}

// What each GBK unit folds to (Folded_Form of its character), by the unit
// as Gbk_Unit_Table gives it.
const char16_t *Folded_Units()
{
    static const std::vector<char16_t> table = [] {
        const char16_t *chars = Gbk_Unit_Table();
        std::vector<char16_t> folded(0x10000);
        for (size_t unit = 0; unit < folded.size(); ++unit)
            folded[unit] = Folded_Form(chars[unit]);
        return folded;
    }();
    return table.data();
}

// The hash of the poem's folded identity (Folded_Identity), as
// Fold_Text(title + apart + author), for the poem whose title
// line ends before next (the position of its record's first line), folded
// from the title line's bytes unit by unit: the title is the line without
// its first and last character, as the scan takes it.
size_t Alike_Hash(QByteArrayView bytes, Lib_Pos next, QChar apart, const QString &author)
{
    qsizetype end = qsizetype(next);
    // A title line begins with "<": a CR before its LF is its line end's.
    if (bytes[end - 1] == '\n') {
        --end;
        if (bytes[end - 1] == '\r')
            --end;
    }
    qsizetype start = end;
    while (start > 0 && bytes[start - 1] != '\n')
        --start;
    const QByteArrayView line = bytes.sliced(start, end - start);
    const char16_t *folded = Folded_Units();
    size_t hash = 0xCBF29CE484222325ULL;
    qsizetype units = 0;
    char16_t last = 0;
    for (qsizetype i = 0; i < line.size(); ++units) {
        const qsizetype width = Gbk_Unit_Width(line, i);
        if (units >= 2)
            hash = Mix(hash, last);
        last = folded[Gbk_Unit_Index(line, i, width)];
        i += width;
    }
    hash = Mix(hash, Folded_Form(apart.unicode()));
    for (const QChar c : author)
        hash = Mix(hash, Folded_Form(c.unicode()));
    return hash;
}

// The hash of Fold_Text(title + apart + author + apart + body) for that
// poem, the body as Read_Poem joins its poem lines, from the bytes of its
// record: its alike hash (Alike_Hash) and its poem lines folded unit by unit.
size_t Fold_Hash(QByteArrayView bytes, Lib_Pos next, size_t alike, QChar apart)
{
    const char16_t *folded = Folded_Units();
    size_t hash = Mix(alike, Folded_Form(apart.unicode()));
    Line_Cursor lines(bytes, qsizetype(next));
    Record_Walk<Line_Cursor> walk(lines);
    bool first = true;
    while (!walk.At_End()) {
        const Walked_Line walked = walk.Next();
        if (walked.m_Part != Line_Part::Verse)
            continue;
        if (!first)
            hash = Mix(Mix(hash, Folded_Form(u'\r')), Folded_Form(u'\n'));
        first = false;
        const QByteArrayView line = walked.m_Bytes;
        for (qsizetype i = 0; i < line.size();) {
            const qsizetype width = Gbk_Unit_Width(line, i);
            hash = Mix(hash, folded[Gbk_Unit_Index(line, i, width)]);
            i += width;
        }
    }
    return hash;
}

// Of poems, in library order, those whose hash another of them shares.
template <typename Hash_Of>
QList<int> Sharing_A_Hash(const QList<int> &poems, const Hash_Of &hash_of)
{
    // The first poem of each hash, counted from 1.
    QHash<size_t, int> first_of;
    first_of.reserve(poems.size());
    std::vector<bool> shares(size_t(poems.size()));
    for (qsizetype at = 0; at < poems.size(); ++at) {
        int &first = first_of[hash_of(poems[at])];
        if (first == 0) {
            first = int(at) + 1;
        } else {
            shares[size_t(first - 1)] = true;
            shares[size_t(at)] = true;
        }
    }
    QList<int> sharing;
    for (qsizetype at = 0; at < poems.size(); ++at) {
        if (shares[size_t(at)])
            sharing.append(poems[at]);
    }
    return sharing;
}

// The poems that can repeat another when folded: only those whose title,
// author and body fold alike. They are told by hashes of those folds taken
// from the bytes, first of the title and the author, then of the whole of
// those alike so far, without decoding; a poem that only shares a hash
// with another is read for nothing, never missed.
QList<int> Alike_Poems(const Lib_Index &index, QByteArrayView bytes, QChar apart)
{
    QList<int> all(index.Poem_Count());
    std::iota(all.begin(), all.end(), 0);
    std::vector<size_t> alike(size_t(index.Poem_Count()));
    for (int i = 0; i < index.Poem_Count(); ++i)
        alike[size_t(i)] = Alike_Hash(bytes, index.m_Poem_Pos[i], apart, index.m_Effective_Author[i]);
    const QList<int> same_names = Sharing_A_Hash(all, [&](int i) { return alike[size_t(i)]; });
    return Sharing_A_Hash(same_names,
                          [&](int i) { return Fold_Hash(bytes, index.m_Poem_Pos[i], alike[size_t(i)], apart); });
}

} // namespace

QStringList Script_Doubles(const Ly_Library &lib)
{
    QStringList warnings;
    const Lib_Index &index = lib.Index();
    const QChar apart(0x1F);
    const QList<int> candidates = Alike_Poems(index, index.m_Lib_File.Held(), apart);
    // The first poem of each folded identity and text, as stored, which
    // tells a repeat in another form from the same poem twice (a problem
    // of its own).
    struct First
    {
        Poem_Identity m_Poem;
        QString m_Body;
    };
    QHash<std::pair<Poem_Identity, QString>, First> first_of;
    for (const int i : std::as_const(candidates)) {
        const std::optional<Poem_Record> record = lib.Read_Poem(i);
        if (!record)
            continue;
        const Poem_Identity poem{record->m_Title, record->m_Author};
        const std::pair folded{Folded_Identity(poem), Fold_Text(record->m_Body)};
        const auto known = first_of.constFind(folded);
        if (known == first_of.cend())
            first_of.insert(folded, First{poem, record->m_Body});
        else if (known->m_Poem != poem || known->m_Body != record->m_Body)
            warnings.append(QStringLiteral("warning: poem %1 %2 repeats %3 when the scripts are folded")
                                .arg(QString::number(i + 1), Named(poem), Named(known->m_Poem)));
    }
    QHash<QString, QStringList> forms;
    QStringList order;
    for (const QString &name : index.m_Author_Name) {
        QStringList &same = forms[Fold_Text(name)];
        if (same.isEmpty())
            order.append(Fold_Text(name));
        same.append(name);
    }
    for (const QString &key : order) {
        const QStringList &same = forms[key];
        if (same.size() > 1)
            warnings.append(QStringLiteral("warning: the poet %1 is written in %2 forms: %3")
                                .arg(Visible_Text(same.front()), QString::number(same.size()),
                                     Visible_Text(same.join(QStringLiteral(", ")))));
    }
    return warnings;
}
