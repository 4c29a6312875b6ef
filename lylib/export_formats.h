#pragma once

#include "anthology.h"

#include <QByteArray>
#include <QString>

enum class Export_Format { Json, Text, Html };

// The anthology as UTF-8. JSON: a list of poems, each an object with
// "category", "title", "author", "paragraphs" (the poem's lines) and "notes"
// (the note's lines), the shape import reads back. Text: the poems one
// after another under their categories. HTML: one standalone page, well
// formed as XHTML too, laid out like the viewer's page; title names it.
QByteArray Export_Anthology(const QList<Anthology_Poem> &poems, Export_Format format, const QString &title);
