// The group box's frame picture: 22 x 20 pixels, four palette colours (0 the
// outline, 1 the transparent colour, 2 a little shading in the right-hand
// corners, 3 black, unused). The outline runs along row 0 and row 19, column 0
// and column 21, with rounded 3 x 3 corners; everything else is transparent.
#include "AssetRegistry.h"

namespace {
constexpr int Width = 22;
constexpr int Height = 20;

enum Index : uchar { Outline = 0, Clear = 1, Shade = 2, Black = 3 };

Index indexAt(int x, int y)
{
    const int right = Width - 1;
    const int bottom = Height - 1;
    const bool edgeRow = (y == 0 || y == bottom) && x >= 2 && x <= right - 2;
    const bool edgeColumn = (x == 0 || x == right) && y >= 2 && y <= bottom - 2;
    const bool rounding = (x == 1 || x == right - 1) && (y == 1 || y == bottom - 1);
    if (edgeRow || edgeColumn || rounding)
        return Outline;
    // Shading just inside the rounding of the two right-hand corners.
    if (x == right - 1 && (y == 2 || y == bottom - 2))
        return Shade;
    return Clear;
}

QImage drawGroupFrame()
{
    QImage image(Width, Height, QImage::Format_Indexed8);
    image.setColorTable({qRgb(208, 208, 191), qRgba(236, 233, 216, 0), qRgb(211, 211, 197), qRgb(0, 0, 0)});
    for (int y = 0; y < Height; ++y) {
        for (int x = 0; x < Width; ++x)
            image.setPixel(x, y, indexAt(x, y));
    }
    return image;
}

const AssetRegistration registration(QStringLiteral("controls/xpgroupbox.png"), &drawGroupFrame);
} // namespace
