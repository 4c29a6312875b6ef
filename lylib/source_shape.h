#pragma once

#include <QString>

// Where a poem's category comes from.
enum class Cat_From {
    Own, // its "category" or "type", or its group's type; else the options give one
    Tune, // its "rhythmic", the tune (词牌) of a ci
    Tune_After_Dot, // the 宫调/曲牌 after the "・" of its title, or the 曲牌 before it (元曲)
    Chapter_And_Section, // its "chapter" and "section" joined by "·", as 国风·周南
    Section // its "section"
};

// Where a poem's title comes from.
enum class Title_From {
    Own, // its "title", "chapter" or "rhythmic"
    Tune_And_First_Phrase // its "title" where it has one, else its tune and first phrase: 水调歌头·明月几时有
};

// Where a record's "prologue" goes.
enum class Prologue_To {
    Nowhere, // the shape has none
    Before_Verse, // a preface (小序): the poem's first line, a line of its own
    Note_Under_Heading // a modern appreciation: into the note, after the line 赏析
};

// How the fields of one record of a source make a poem. Every shape reads
// "author" and "notes" (each gloss or note one line of the poem's note);
// the default is the common shape of the open data set and of the export.
struct Source_Shape
{
    Cat_From m_Cat = Cat_From::Own;
    Title_From m_Title = Title_From::Own;
    QString m_Lines_Key = QStringLiteral("paragraphs"); // the poem's lines
    QString m_Author; // the author of a record that names none
    Prologue_To m_Prologue = Prologue_To::Nowhere;
};

// The heading of an appreciation in the note.
inline const QString Appreciation_Heading = QStringLiteral("赏析");
