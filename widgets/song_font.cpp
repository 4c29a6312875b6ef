#include "song_font.h"

#include <QStringList>

QFont Song_Font(qreal points, Han_Forms forms)
{
    QFont font;
    if (forms == Han_Forms::Traditional)
        font.setFamilies({QStringLiteral("Noto Serif CJK TC"), QStringLiteral("AR PL UMing TW"),
                          QStringLiteral("PMingLiU"), QStringLiteral("SimSun"), QStringLiteral("Noto Serif CJK SC")});
    else
        font.setFamilies(
            {QStringLiteral("SimSun"), QStringLiteral("Noto Serif CJK SC"), QStringLiteral("AR PL UMing CN")});
    font.setStyleHint(QFont::Serif);
    font.setPointSizeF(points);
    return font;
}

QFont Window_Font()
{
    return Song_Font(9);
}
