/*
 * Puts the author in full-width brackets; a null author counts as empty.
 */
#include "poem_name.h"

QString Poem_Name(const QString &title, const QString &author)
{
    return author.isEmpty() ? title : title + u'（' + author + u'）';
}
