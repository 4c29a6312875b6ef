#pragma once

#include <QList>

// The viewer's browse list and the position of the poem on the page.
struct Browse_State
{
    QList<int> Show_List;
    int Last_Show = 0;
    int Show_Pos = 0;
};
