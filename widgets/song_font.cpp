#include "song_font.h"

#include "page_style.h"

QFont Song_Font(qreal points)
{
    QFont font;
    font.setFamilies(Song_Families());
    font.setStyleHint(QFont::Serif);
    font.setPointSizeF(points);
    return font;
}

QFont Window_Font()
{
    return Song_Font(9);
}
