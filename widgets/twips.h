#pragma once

#include <QRect>

// Window layouts are given in twips, at 15 twips to the pixel.
constexpr int Twips_Per_Pixel = 15;

constexpr int Px(int twips)
{
    return (twips + Twips_Per_Pixel / 2) / Twips_Per_Pixel;
}

inline QRect Twips_Rect(int left, int top, int width, int height)
{
    return QRect(Px(left), Px(top), Px(width), Px(height));
}
