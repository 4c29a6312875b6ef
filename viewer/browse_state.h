#pragma once

#include <QList>
#include <QString>

#include <numeric>

// The viewer's browse list and the position of the poem on the page.
struct Browse_State
{
    QList<int> m_Show_List;
    int m_Show_Pos = 0;
    // What the list is when it is neither the whole library nor a search's
    // choice ("收藏"), for the position line.
    QString m_List_Name;

    int Show_Count() const { return int(m_Show_List.size()); }
    // Every poem of a library of poem_count poems, in library order, so
    // that a poem's index is its position.
    void Show_Whole_Library(int poem_count)
    {
        m_List_Name.clear();
        m_Show_List.resize(poem_count);
        std::iota(m_Show_List.begin(), m_Show_List.end(), 0);
    }
};
