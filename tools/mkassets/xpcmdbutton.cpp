// The command button's sprite: five 18 x 21 cells side by side (normal, pressed,
// disabled, hover, default look). Everything that varies lies in the 3-pixel
// border zone; the top and bottom strips are the same in every column and the
// centre changes only from top to bottom, so the button can stretch the cell as
// a nine-piece frame.
#include "AssetRegistry.h"

#include <QtMath>

namespace {
constexpr int CellWidth = 18;
constexpr int CellHeight = 21;
constexpr int LastRow = CellHeight - 1;
constexpr int LastColumn = CellWidth - 1;

// The dialog face behind the rounded corners.
const QColor Backdrop(236, 233, 216);

struct Gradient {
    QColor top;
    QColor bottom;
    double curve = 1.0; // > 1 keeps the top colour longer
    QColor at(int y) const { return sprite::mix(top, bottom, qPow(sprite::along(y, 1, LastRow - 1), curve)); }
};

struct ButtonLook {
    QColor rim;
    Gradient inside;
    bool ringed = false;
    Gradient ring{}; // 2 pixels wide, just inside the rim
};

bool inRing(int x, int y)
{
    return x <= 2 || x >= LastColumn - 2 || y <= 2 || y >= LastRow - 2;
}

// The colour inside the rim at (x, y): the ring where there is one, else the fill.
QColor innerColour(const ButtonLook &look, int x, int y)
{
    return look.ringed && inRing(x, y) ? look.ring.at(y) : look.inside.at(y);
}

QColor pixelOf(const ButtonLook &look, int x, int y)
{
    // Distance into the nearest corner zone, 0..2 on each axis.
    const int cx = qMin(x, LastColumn - x);
    const int cy = qMin(y, LastRow - y);
    if (cx == 0 && cy == 0)
        return Backdrop;
    if ((cx == 1 && cy == 0) || (cx == 0 && cy == 1))
        return sprite::mix(Backdrop, look.rim, 0.55); // the rounding, anti-aliased
    if (cx == 1 && cy == 1)
        return sprite::mix(look.rim, innerColour(look, x, y), 0.3);
    if (cx == 0 || cy == 0)
        return look.rim;
    return innerColour(look, x, y);
}

void drawCell(QImage &image, int cell, const ButtonLook &look)
{
    for (int y = 0; y < CellHeight; ++y) {
        for (int x = 0; x < CellWidth; ++x)
            image.setPixelColor(cell * CellWidth + x, y, pixelOf(look, x, y));
    }
}

QImage drawButtonSprite()
{
    const QColor rim(0, 60, 116);
    const Gradient face{QColor(255, 255, 255), QColor(214, 208, 197), 2.5};
    const ButtonLook looks[5] = {
        {rim, face},                                                           // 0 normal
        {rim, Gradient{QColor(209, 204, 192), QColor(242, 241, 238), 1.0}},    // 1 pressed
        {QColor(201, 199, 186), Gradient{QColor(245, 244, 234), QColor(245, 244, 234)}}, // 2 disabled
        {rim, face, true, Gradient{QColor(253, 216, 137), QColor(229, 151, 0), 1.0}},    // 3 hover
        {rim, face, true, Gradient{QColor(206, 231, 255), QColor(105, 130, 238), 1.0}},  // 4 default look
    };
    QImage image(CellWidth * 5, CellHeight, QImage::Format_RGB32);
    for (int cell = 0; cell < 5; ++cell)
        drawCell(image, cell, looks[cell]);
    return image;
}

const AssetRegistration registration(QStringLiteral("controls/xpcmdbutton.png"), &drawButtonSprite);
} // namespace
