#pragma once

#include <QList>

// The viewer's browse list and the position of the poem on the page.
struct Browse_State
{
    QList<int> m_Show_List;
    int m_Last_Show = 0;
    int m_Show_Pos = 0;
};
