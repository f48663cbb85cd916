#pragma once

#include <QColor>
#include <QtGlobal>

// A colour as the forms runtime stores it: red, green and blue in the three low
// bytes (red lowest), or, with the high bit set, the index of a system colour
// (0x8000000F is the button face), resolved when painted.
using OleColor = quint32;

constexpr OleColor SystemColourFlag = 0x80000000u;
constexpr OleColor vbButtonFace = 0x8000000Fu;
constexpr OleColor vbWindowBackground = 0x80000005u;
constexpr OleColor vbWindowText = 0x80000008u;

constexpr OleColor RGB(int red, int green, int blue)
{
    return OleColor(red & 0xFF) | (OleColor(green & 0xFF) << 8) | (OleColor(blue & 0xFF) << 16);
}

// The colour to paint: an RGB value as it is, a system colour from the
// desktop's classic XP scheme; an unknown system index paints black.
QColor toQColor(OleColor colour);

class QWidget;
// Makes colour the widget's background (the widget fills its background).
void setBackgroundColour(QWidget *widget, OleColor colour);
