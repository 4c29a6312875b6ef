#pragma once

#include <QString>

// The five texts of one poem as the manager edits them. Body and Note hold
// their lines separated by CR LF.
struct Poem_Fields
{
    QString Cat;
    QString Title;
    QString Author;
    QString Body;
    QString Note;
};
