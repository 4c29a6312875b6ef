/*
 * Holds the page's fixed look: an RGB triple for each part and the list of typefaces.
 */
#include "page_style.h"

Page_Rgb Page_Colour(Page_Part part)
{
    switch (part) {
    case Page_Part::Title: return {0, 0, 255};
    case Page_Part::Author: return {255, 0, 0};
    case Page_Part::Poem: return {100, 128, 128};
    case Page_Part::Note: return {0, 140, 0};
    }
    // Zeros, thus black.
    return {};
}

QStringList Song_Families()
{
    return {QStringLiteral("SimSun"), QStringLiteral("Noto Serif CJK SC"), QStringLiteral("AR PL UMing CN")};
}
