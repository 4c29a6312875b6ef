#pragma once

#include <QString>

// What the line under the page tells of the poem shown.
struct Position_Facts
{
    // The poem's position in the browse list, from 0, and the list's length.
    int m_Pos = 0;
    int m_Listed = 0;
    // The poems of the whole library.
    int m_Library_Poems = 0;
    // The library's name when the shelf holds others, else empty.
    QString m_Shelf_Name;
    // The browse list's name ("收藏"), empty for the whole library or a search's.
    QString m_List_Name;
    // The script when it is not 原文, as Script_Note says it.
    QString m_Script_Note;
    // Why the file is not a library now, empty while it is.
    QString m_Trouble;
};

// "3 / 29", after "全宋词 · " when the shelf holds other libraries; then
// whose list it is when it is not the whole library, the script, and the
// file's trouble.
QString Position_Text(const Position_Facts &facts);
