// The option button's eight glyphs, 13 x 13 pixels each: xpradiobutton<n>.png
// with n = 4 x value + face (value 0 false, 1 true; face 0 normal, 1 hover,
// 2 pressed, 3 disabled). The corners outside the round glyph are transparent,
// so the control's background shows through them.
#include "AssetRegistry.h"

#include <QtMath>

namespace {
constexpr int Side = 13;
constexpr int Last = Side - 1;
constexpr double Centre = Last / 2.0;

enum Face { Normal, Hover, Pressed, Disabled };

// Outside the round glyph: three pixels at each end of the first and last rows,
// one at each end of the two rows next to them on either side.
bool transparentAt(int x, int y)
{
    const int row = qMin(y, Last - y);
    const int column = qMin(x, Last - x);
    if (row == 0)
        return column < 3;
    if (row == 1 || row == 2)
        return column == 0;
    return false;
}

// The ring is every glyph pixel with a transparent pixel (or the picture's edge) beside it.
bool onRing(int x, int y)
{
    const auto outside = [](int px, int py) {
        return px < 0 || py < 0 || px > Last || py > Last || transparentAt(px, py);
    };
    return outside(x - 1, y) || outside(x + 1, y) || outside(x, y - 1) || outside(x, y + 1);
}

double distance(int x, int y) { return qSqrt((x - Centre) * (x - Centre) + (y - Centre) * (y - Centre)); }

QColor interior(Face face, int x, int y)
{
    const double t = sprite::along(x + y, 2, 2 * Last - 2);
    switch (face) {
    case Pressed: return sprite::mix(QColor(176, 176, 167), QColor(231, 231, 222), t);
    case Disabled: return Qt::white;
    case Hover:
        if (distance(x, y) >= 3.9)
            return sprite::mix(QColor(255, 226, 148), QColor(248, 179, 48), t);
        [[fallthrough]];
    default: return sprite::mix(QColor(220, 220, 215), QColor(255, 255, 255), t);
    }
}

QColor dotColour(int x, int y)
{
    // A round dot with a lighter spot towards the top left.
    return sprite::mix(QColor(85, 210, 85), QColor(33, 161, 33), sprite::along(x + y, 8, 14));
}

bool onDot(int x, int y)
{
    const int dx = qAbs(x - 6);
    const int dy = qAbs(y - 6);
    return dx <= 2 && dy <= 2 && !(dx == 2 && dy == 2);
}

QImage drawGlyph(bool value, Face face)
{
    QImage image(Side, Side, QImage::Format_ARGB32);
    for (int y = 0; y < Side; ++y) {
        for (int x = 0; x < Side; ++x) {
            QColor colour;
            if (transparentAt(x, y))
                colour = QColor(0, 0, 0, 0);
            else if (onRing(x, y))
                colour = face == Disabled ? QColor(202, 200, 187) : QColor(28, 81, 128);
            else if (value && face == Disabled && qAbs(x - 6) <= 2 && qAbs(y - 6) <= 2)
                colour = QColor(192, 191, 181);
            else if (value && face != Disabled && onDot(x, y))
                colour = dotColour(x, y);
            else
                colour = interior(face, x, y);
            image.setPixelColor(x, y, colour);
        }
    }
    return image;
}

template<bool Value, Face F>
QImage glyph()
{
    return drawGlyph(Value, F);
}

const AssetRegistration registrations[] = {
    {QStringLiteral("controls/xpradiobutton0.png"), &glyph<false, Normal>},
    {QStringLiteral("controls/xpradiobutton1.png"), &glyph<false, Hover>},
    {QStringLiteral("controls/xpradiobutton2.png"), &glyph<false, Pressed>},
    {QStringLiteral("controls/xpradiobutton3.png"), &glyph<false, Disabled>},
    {QStringLiteral("controls/xpradiobutton4.png"), &glyph<true, Normal>},
    {QStringLiteral("controls/xpradiobutton5.png"), &glyph<true, Hover>},
    {QStringLiteral("controls/xpradiobutton6.png"), &glyph<true, Pressed>},
    {QStringLiteral("controls/xpradiobutton7.png"), &glyph<true, Disabled>},
};
} // namespace
