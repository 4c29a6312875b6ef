#include "song_font.h"

#include <QStringList>

QFont Song_Font(qreal points)
{
    QFont font;
    font.setFamilies({QStringLiteral("SimSun"), QStringLiteral("Noto Serif CJK SC"), QStringLiteral("AR PL UMing CN")});
    font.setStyleHint(QFont::Serif);
    font.setPointSizeF(points);
    return font;
}

QFont Window_Font()
{
    return Song_Font(9);
}
