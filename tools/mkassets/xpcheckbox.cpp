// The check box's sprite: twelve 16 x 16 cells in one column. Cell 4 x value +
// face, with value 0 unchecked, 1 checked, 2 grayed and face 0 normal, 1 hover,
// 2 pressed, 3 disabled. The box fills the whole cell: a 1-pixel frame around a
// 14 x 14 interior.
#include "AssetRegistry.h"

namespace {
constexpr int Side = 16;
constexpr int Last = Side - 1;

const QColor Frame(31, 80, 128);
const QColor DisabledGrey(207, 207, 191);
const QColor Tick(32, 160, 32);
const QColor GrayedSquare(160, 208, 160);

enum Face { Normal, Hover, Pressed, Disabled };

// The interior, shaded along the diagonal from the top left to the bottom right.
QColor interior(Face face, int x, int y)
{
    const double t = sprite::along(x + y, 2, 2 * (Last - 1));
    switch (face) {
    case Pressed: return sprite::mix(QColor(176, 176, 167), QColor(231, 231, 222), t);
    case Disabled: return Qt::white;
    default: return sprite::mix(QColor(220, 220, 215), QColor(255, 255, 255), t);
    }
}

// The hover ring: two pixels just inside the frame, orange, deeper towards the bottom right.
bool inHoverRing(int x, int y)
{
    return qMin(qMin(x - 1, Last - 1 - x), qMin(y - 1, Last - 1 - y)) < 2;
}

// The tick: eight columns, three pixels tall, down to the middle and up to the right.
bool onTick(int x, int y)
{
    static constexpr int Tops[8] = {7, 8, 9, 8, 7, 6, 5, 4};
    if (x < 4 || x > 11)
        return false;
    const int top = Tops[x - 4];
    return y >= top && y <= top + 2;
}

bool onSquare(int x, int y) { return x >= 3 && x <= Last - 3 && y >= 3 && y <= Last - 3; }

QColor pixelOf(int value, Face face, int x, int y)
{
    if (x == 0 || y == 0 || x == Last || y == Last)
        return face == Disabled ? DisabledGrey : Frame;
    if (value == 1 && onTick(x, y))
        return face == Disabled ? DisabledGrey : Tick;
    if (value == 2 && onSquare(x, y))
        return face == Disabled ? DisabledGrey : GrayedSquare;
    if (face == Hover && inHoverRing(x, y))
        return sprite::mix(QColor(255, 226, 148), QColor(248, 179, 48), sprite::along(x + y, 2, 2 * (Last - 1)));
    return interior(face, x, y);
}

QImage drawCheckBoxSprite()
{
    QImage image(Side, Side * 12, QImage::Format_RGB32);
    for (int value = 0; value < 3; ++value) {
        for (int face = Normal; face <= Disabled; ++face) {
            const int top = (4 * value + face) * Side;
            for (int y = 0; y < Side; ++y) {
                for (int x = 0; x < Side; ++x)
                    image.setPixelColor(x, top + y, pixelOf(value, Face(face), x, y));
            }
        }
    }
    return image;
}

const AssetRegistration registration(QStringLiteral("controls/xpcheckbox.png"), &drawCheckBoxSprite);
} // namespace
