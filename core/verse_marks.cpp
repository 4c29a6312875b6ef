/*
 * Both tests scan the one Verse_Marks table, so a mark added there also reaches the help text.
 */
#include "verse_marks.h"

bool Ends_Verse(QChar c)
{
    for (const Verse_Mark &mark : Verse_Marks) {
        if (c.unicode() == mark.m_Full_Width)
            return true;
    }
    return false;
}

bool Ends_Verse_In_Source(char32_t c)
{
    for (const Verse_Mark &mark : Verse_Marks) {
        // 、 has 0 for its ASCII form; without the guard a NUL character would end a verse.
        if (c == mark.m_Full_Width || (mark.m_Ascii != 0 && c == mark.m_Ascii))
            return true;
    }
    return false;
}

QString Verse_Mark_Text()
{
    QString marks;
    for (const Verse_Mark &mark : Verse_Marks)
        marks += QChar(mark.m_Full_Width);
    return marks;
}
