#pragma once

#include "lib_format.h"

#include <array>

// The viewer's browse list and the position of the poem on the page.
struct Browse_State
{
    std::array<qint16, Max_Poems> Show_List{};
    qint16 Last_Show = 0;
    qint16 Show_Pos = 0;
};
