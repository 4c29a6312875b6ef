#include "song_font.h"

#include "page_style.h"

QFont Song_Font(qreal points, Han_Forms forms)
{
    QFont font;
    // The traditional cuts first; a character they lack falls to the others.
    font.setFamilies(forms == Han_Forms::Traditional
                         ? QStringList{QStringLiteral("Noto Serif CJK TC"), QStringLiteral("AR PL UMing TW"),
                                       QStringLiteral("PMingLiU")}
                             + Song_Families()
                         : Song_Families());
    font.setStyleHint(QFont::Serif);
    font.setPointSizeF(points);
    return font;
}

QFont Window_Font()
{
    return Song_Font(9);
}
