/*
 * Joins the facts into one string, starting from the counts and adding each optional part only
 * when its fact is set.
 */
#include "position_line.h"

QString Position_Text(const Position_Facts &facts)
{
    QString text = QStringLiteral("%1 / %2").arg(facts.m_Pos + 1).arg(facts.m_Listed);
    if (!facts.m_Shelf_Name.isEmpty())
        text = facts.m_Shelf_Name + QStringLiteral(" · ") + text;
    // A named list gets its note even when as long as the library, an unnamed one only when
    // shorter.
    if (!facts.m_List_Name.isEmpty())
        text += QStringLiteral("（%1，全库%2首）").arg(facts.m_List_Name).arg(facts.m_Library_Poems);
    else if (facts.m_Listed < facts.m_Library_Poems)
        text += QStringLiteral("（查询所选，全库%1首）").arg(facts.m_Library_Poems);
    text += facts.m_Script_Note;
    if (!facts.m_Trouble.isEmpty())
        text += QStringLiteral("（%1）").arg(facts.m_Trouble);
    return text;
}
