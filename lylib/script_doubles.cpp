#include "script_doubles.h"

#include "gbk_text.h"
#include "lib_reader.h"
#include "script_fold.h"
#include "visible_text.h"

#include <QHash>

#include <vector>

namespace {

QString Named(const QString &title, const QString &author)
{
    return QStringLiteral("“%1” (%2)").arg(Visible_Text(title), Visible_Text(author));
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

// The hash of Fold_Text(title + apart + author) for the poem whose title
// line ends before next (the position of its record's first line), folded
// from the title line's bytes unit by unit: the title is the line without
// its first and last character, as the scan takes it.
size_t Alike_Hash(QByteArrayView bytes, Lib_Pos next, QChar apart, const QString &author)
{
    qsizetype end = qsizetype(next) - 1;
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
        const size_t unit = width == 2 ? size_t(uchar(line[i])) << 8 | uchar(line[i + 1]) : uchar(line[i]);
        if (units >= 2)
            hash = Mix(hash, last);
        last = folded[unit];
        i += width;
    }
    hash = Mix(hash, Folded_Form(apart.unicode()));
    for (const QChar c : author)
        hash = Mix(hash, Folded_Form(c.unicode()));
    return hash;
}

// Only poems whose title and author fold alike can repeat each other:
// their records alone are read and folded whole. The poems are told apart
// by a hash of that fold, taken from the bytes without decoding a title;
// two that only share a hash are read for nothing, never missed.
QList<int> Alike_Poems(const Lib_Index &index, QByteArrayView bytes, QChar apart)
{
    // The first poem of each hash, counted from 1.
    QHash<size_t, int> first_of;
    first_of.reserve(index.m_Poem_Count);
    std::vector<bool> alike(size_t(index.m_Poem_Count));
    for (int i = 0; i < index.m_Poem_Count; ++i) {
        int &first = first_of[Alike_Hash(bytes, index.m_Poem_Pos[i], apart, index.m_Effective_Author[i])];
        if (first == 0) {
            first = i + 1;
        } else {
            alike[size_t(first - 1)] = true;
            alike[size_t(i)] = true;
        }
    }
    QList<int> poems;
    for (int i = 0; i < index.m_Poem_Count; ++i) {
        if (alike[size_t(i)])
            poems.append(i);
    }
    return poems;
}

} // namespace

QStringList Script_Doubles(Ly_Library &lib)
{
    QStringList warnings;
    const Lib_Index &index = lib.m_Index;
    const QChar apart(0x1F);
    const QList<int> candidates = Alike_Poems(index, lib.m_Index.m_Lib_File.Bytes(), apart);
    // The first poem of each folded identity, as "title (author)" and its
    // stored key, which tells a repeat in another form from the same bytes
    // twice (a problem of its own).
    struct First
    {
        QString m_Name;
        QString m_Stored;
    };
    QHash<QString, First> first_of;
    for (const int i : std::as_const(candidates)) {
        if (!lib.Read_Poem(i))
            continue;
        const Poem_Record &r = lib.m_Record;
        const QString stored = r.m_Title + apart + r.m_Author + apart + r.m_Body;
        const QString folded = Fold_Text(stored);
        const auto known = first_of.constFind(folded);
        if (known == first_of.cend())
            first_of.insert(folded, First{Named(r.m_Title, r.m_Author), stored});
        else if (known->m_Stored != stored)
            warnings.append(QStringLiteral("warning: poem %1 %2 repeats %3 when the scripts are folded")
                                .arg(QString::number(i + 1), Named(r.m_Title, r.m_Author), known->m_Name));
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
