#include "verse_form.h"

#include "meter_rules.h"

#include <QList>
#include <QStringList>

#include <string>

namespace {

// One row per form, in the order of Verse_Form: its category, the number
// of verse lines it takes (Any: at least 4, any other number) and their
// length in characters (Mixed: not all one length), and its rule as the
// help and the manual state it. Canju, fewer than 4 lines, comes before
// any of them; the first row that fits decides. The forms of a set number
// of lines are the regulated ones.
constexpr int Any = 0;
constexpr int Mixed = 0;

struct Form_Row
{
    Verse_Form m_Form;
    const char16_t *m_Name;
    int m_Lines;
    int m_Length;
    const char16_t *m_Rule;
};

constexpr Form_Row Form_Table[] = {
    {Verse_Form::Wujue, u"五言绝句", 4, 5, u"4 verse lines of 5 characters"},
    {Verse_Form::Qijue, u"七言绝句", 4, 7, u"4 of 7"},
    {Verse_Form::Wulv, u"五言律诗", 8, 5, u"8 of 5"},
    {Verse_Form::Qilv, u"七言律诗", 8, 7, u"8 of 7"},
    {Verse_Form::Wugu, u"五言古诗", Any, 5, u"any other number, at least 4, all of 5"},
    {Verse_Form::Qigu, u"七言古诗", Any, 7, u"any other number, at least 4, all of 7"},
    {Verse_Form::Siyan, u"四言诗", Any, 4, u"at least 4, all of 4"},
    {Verse_Form::Liuyan, u"六言诗", Any, 6, u"at least 4, all of 6"},
    {Verse_Form::Zayan, u"杂言", Any, Mixed, u"at least 4 of mixed or other lengths"},
    {Verse_Form::Canju, u"残句", Any, Mixed, u"fewer than 4: what survives of a lost poem"},
};

constexpr bool Rows_In_Order()
{
    int row = 0;
    for (const Form_Row &form : Form_Table) {
        if (int(form.m_Form) != row++)
            return false;
    }
    return row == Verse_Form_Count;
}
static_assert(Rows_In_Order(), "one row for each Verse_Form, in its order");

constexpr int Fewest_Lines = 4;

} // namespace

Verse_Form Form_Of(const QString &body)
{
    // The verse lines as the tones read them.
    const QList<int> lines = Verse_Line_Lengths(body);
    if (lines.size() < Fewest_Lines)
        return Verse_Form::Canju;
    const int length = lines.front();
    const bool one_length = lines.count(length) == lines.size();
    for (const Form_Row &form : Form_Table) {
        if (form.m_Length == (one_length ? length : Mixed) && (form.m_Lines == Any || form.m_Lines == lines.size()))
            return form.m_Form;
    }
    return Verse_Form::Zayan;
}

std::optional<Verse_Form> Regulated_Form(qsizetype lines, qsizetype length)
{
    for (const Form_Row &form : Form_Table) {
        if (form.m_Lines != Any && form.m_Lines == lines && form.m_Length == length)
            return form.m_Form;
    }
    return std::nullopt;
}

bool Is_Regulated(Verse_Form form)
{
    return Form_Table[int(form)].m_Lines != Any;
}

QString Form_Name(Verse_Form form)
{
    // The table's own characters, not a copy: the poems of an import, sorted
    // by their form side by side, share no count of references to it.
    const char16_t *name = Form_Table[int(form)].m_Name;
    return QString::fromRawData(reinterpret_cast<const QChar *>(name),
                                qsizetype(std::char_traits<char16_t>::length(name)));
}

QString Form_Rule(Verse_Form form)
{
    return QString::fromUtf16(Form_Table[int(form)].m_Rule);
}

QString Forms_Help()
{
    QStringList forms;
    for (const Form_Row &form : Form_Table)
        forms.append(QStringLiteral("%1 (%2)").arg(QString::fromUtf16(form.m_Name), QString::fromUtf16(form.m_Rule)));
    return forms.join(QStringLiteral(", "));
}
