#pragma once

#include <QByteArray>
#include <QList>
#include <QStringList>

// What a generated library holds: poems by distinct authors (every author
// has at least one poem) in categories of nearly equal size, with GBK
// Chinese bodies and notes whose number of lines lies in the ranges given.
struct Library_Shape
{
    int m_Poems = 0;
    int m_Authors = 0;
    int m_Cats = 0;
    int m_Min_Body_Lines = 4;
    int m_Max_Body_Lines = 60;
    int m_Max_Note_Lines = 20;
};

// The same shape and seed always give the same bytes.
QByteArray Generated_Library(const Library_Shape &shape, unsigned seed = 20261222);

// The library that filled the index when it had a fixed capacity: 501 poems
// by 151 authors in 50 categories, bodies of 4 to 60 lines and notes of 0 to
// 20 lines.
QByteArray Capacity_Library(unsigned seed = 20261222);

// A library of the whole of Tang poetry's size, beyond any capacity the
// index ever had: 60,000 poems by 4,000 authors in 8 categories, with short
// bodies (2 to 12 lines) and notes (0 to 3 lines), as in the data set.
Library_Shape Tang_Sized_Shape();

// What a generated library holds, read from its lines by simple splitting,
// apart from the programs' reader: each poem's title and author and where
// its record lies, the distinct authors in order of appearance, and where
// the last category's header line ends.
struct Library_Facts
{
    QStringList m_Titles;
    QStringList m_Authors;
    QList<qsizetype> m_Record_Start;
    QList<qsizetype> m_Record_End;
    QStringList m_Distinct_Authors;
    qsizetype m_Last_Header_End = 0;
};

Library_Facts Facts_Of(const QByteArray &bytes);
