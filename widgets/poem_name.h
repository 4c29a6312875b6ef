#pragma once

#include <QString>

// A poem named by its title and author, as in 月夜（杜甫）, so that poems
// of one title are told apart: the results lists show it and a printed
// sheet takes it as its name. The title alone when there is no author.
QString Poem_Name(const QString &title, const QString &author);
