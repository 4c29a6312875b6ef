/*
 * Folds text by table lookup, one UTF-16 unit to one unit. Two tables, each built once at its
 * first use, hold the script step alone and both steps together. Both start from the identity, so
 * a unit without a pair maps to itself.
 */
#include "script_fold.h"

#include <array>

namespace {

struct Fold_Pair
{
    char16_t m_From;
    char16_t m_To;
};

#include "fold_pairs.inc"

using Table = std::array<char16_t, 0x10000>;

Table Identity()
{
    Table table;
    for (size_t c = 0; c < table.size(); ++c)
        table[c] = char16_t(c);
    return table;
}

const Table &Script_Table()
{
    static const Table table = [] {
        Table t = Identity();
        for (const Fold_Pair &p : Script_Pairs)
            t[p.m_From] = p.m_To;
        return t;
    }();
    return table;
}

const Table &Fold_Table()
{
    static const Table table = [] {
        Table variant = Identity();
        for (const Fold_Pair &p : Variant_Pairs)
            variant[p.m_From] = p.m_To;
        // A character whose simplified form is a variant folds on to its
        // standard character (碕 through 埼 to 崎).
        Table t = Script_Table();
        // t[c] already holds the script form, so this looks up the variant of the result; a
        // character without a script pair still gets its own variant step.
        for (char16_t &form : t)
            form = variant[form];
        return t;
    }();
    return table;
}

} // namespace

QString Fold_Text(QStringView text)
{
    const Table &table = Fold_Table();
    // The result has the input's length, so a position in the folded text is the same position in
    // the original.
    QString out(text.size(), Qt::Uninitialized);
    char16_t *to = reinterpret_cast<char16_t *>(out.data());
    for (QChar c : text)
        *to++ = table[c.unicode()];
    return out;
}

char16_t Folded_Form(char16_t c)
{
    return Fold_Table()[c];
}

char16_t Simplified_Form(char16_t c)
{
    return Script_Table()[c];
}
