#pragma once

#include <QChar>
#include <QString>

// The marks that end a verse (句), each full-width mark beside the ASCII
// form a source's text may write instead (、 has none).
struct Verse_Mark
{
    char16_t m_Full_Width;
    char16_t m_Ascii;
};

inline constexpr Verse_Mark Verse_Marks[] = {
    {u'，', u','}, {u'。', u'.'}, {u'？', u'?'}, {u'！', u'!'}, {u'；', u';'}, {u'：', u':'}, {u'、', 0},
};

// Whether c ends a verse on the page: the full-width marks only, as the
// library's poems write them.
bool Ends_Verse(QChar c);

// Whether c ends a verse in a source's text: a full-width mark or its
// ASCII form.
bool Ends_Verse_In_Source(char32_t c);

// The full-width marks one after the other, as the helps name them:
// "，。？！；：、".
QString Verse_Mark_Text();
