#include "vertical_forms.h"

#include <array>
#include <utility>

namespace {

// The marks and brackets that have a vertical form, and that form. Quotes
// turn into corner brackets, as vertical print sets them.
constexpr std::array<std::pair<char16_t, char16_t>, 37> Forms{{
    {u'，', u'︐'}, {u'、', u'︑'}, {u'。', u'︒'}, {u'：', u'︓'}, {u'；', u'︔'}, {u'！', u'︕'}, {u'？', u'︖'},
    {u'〖', u'︗'}, {u'〗', u'︘'}, {u'…', u'︙'},  {u'‥', u'︰'},  {u'—', u'︱'},  {u'–', u'︲'},  {u'（', u'︵'},
    {u'）', u'︶'}, {u'(', u'︵'},  {u')', u'︶'},  {u'｛', u'︷'}, {u'｝', u'︸'}, {u'〔', u'︹'}, {u'〕', u'︺'},
    {u'【', u'︻'}, {u'】', u'︼'}, {u'《', u'︽'}, {u'》', u'︾'}, {u'〈', u'︿'}, {u'〉', u'﹀'}, {u'「', u'﹁'},
    {u'」', u'﹂'}, {u'『', u'﹃'}, {u'』', u'﹄'}, {u'［', u'﹇'}, {u'］', u'﹈'}, {u'“', u'﹁'},  {u'”', u'﹂'},
    {u'‘', u'﹃'},  {u'’', u'﹄'},
}};

} // namespace

QString Vertical_Form(const QString &character)
{
    if (character.size() != 1)
        return character;
    for (const auto &[across, down] : Forms) {
        if (character.front() == QChar(across))
            return QString(QChar(down));
    }
    return character;
}
