#pragma once

#include <QString>

// The five texts of one poem as the manager edits them. Body and Note hold
// their lines separated by CR LF.
struct Poem_Fields
{
    QString m_Cat;
    QString m_Title;
    QString m_Author;
    QString m_Body;
    QString m_Note;
};
