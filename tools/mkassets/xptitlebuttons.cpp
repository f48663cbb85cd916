// The help button's sprite (xphelp.png, three 21 x 21 cells: normal, hover,
// pressed) and the title-bar button's four sheets (xptopbuttons0..3.png: close,
// maximise, minimise, restore; four cells each: normal, hover, pressed,
// disabled). Every cell is a rounded square with a 1-pixel white rim around a
// ground shaded from light at the top left to deeper at the bottom right, with
// a white glyph on it.
#include "AssetRegistry.h"

#include <functional>

namespace {
constexpr int Side = 21;
constexpr int Last = Side - 1;

struct Look {
    QColor backdrop;   // the pixels outside the rounding
    QColor light;      // ground at the top left
    QColor deep;       // ground at the bottom right
    QColor glyph;
};

using GlyphShape = std::function<bool(int x, int y)>;

int cornerDistance(int x, int y) { return qMin(x, Last - x) + qMin(y, Last - y); }

QColor pixelOf(const Look &look, const GlyphShape &onGlyph, int x, int y)
{
    const int d = cornerDistance(x, y);
    const bool border = x == 0 || y == 0 || x == Last || y == Last;
    if (d <= 1 && qMin(x, Last - x) <= 1 && qMin(y, Last - y) <= 1)
        return look.backdrop;
    if (border || (d == 2 && qMin(x, Last - x) == 1))
        return Qt::white;
    if (onGlyph(x, y))
        return look.glyph;
    return sprite::mix(look.light, look.deep, sprite::along(x + y, 2, 2 * Last - 2));
}

QImage drawSheet(const QList<Look> &looks, const GlyphShape &onGlyph)
{
    QImage image(Side * int(looks.size()), Side, QImage::Format_RGB32);
    for (int cell = 0; cell < looks.size(); ++cell) {
        for (int y = 0; y < Side; ++y) {
            for (int x = 0; x < Side; ++x)
                image.setPixelColor(cell * Side + x, y, pixelOf(looks[cell], onGlyph, x, y));
        }
    }
    return image;
}

// --- glyphs -------------------------------------------------------------------

bool questionMark(int x, int y)
{
    static const char *const Rows[] = {
        ".#####.", "###.###", "##...##", ".....##", "....###", "...###.",
        "...##..", "...##..", ".......", "...##..", "...##..",
    };
    const int col = x - 7;
    const int row = y - 5;
    return col >= 0 && col < 7 && row >= 0 && row < 11 && Rows[row][col] == '#';
}

bool cross(int x, int y)
{
    if (x < 6 || x > 14 || y < 6 || y > 14)
        return false;
    return qAbs(x - y) <= 1 || qAbs(x + y - 20) <= 1;
}

// A window outline: a 2-pixel title bar on top of a 1-pixel frame.
bool windowOutline(int x, int y, int left, int top, int right, int bottom)
{
    if (x < left || x > right || y < top || y > bottom)
        return false;
    return y <= top + 1 || y == bottom || x == left || x == right;
}

bool maximise(int x, int y) { return windowOutline(x, y, 6, 6, 14, 14); }

bool minimise(int x, int y) { return x >= 6 && x <= 11 && y >= 13 && y <= 15; }

bool restore(int x, int y)
{
    if (windowOutline(x, y, 4, 8, 11, 15))
        return true;
    const bool underFront = x >= 4 && x <= 11 && y >= 8 && y <= 15;
    return !underFront && windowOutline(x, y, 8, 4, 15, 11);
}

// --- looks --------------------------------------------------------------------

QColor dimmed(const QColor &ground) { return sprite::mix(Qt::white, ground, 0.35); }

QImage drawHelpSprite()
{
    const QColor medium(99, 142, 226);
    const QList<Look> looks = {
        {medium, QColor(129, 174, 251), QColor(28, 78, 215), Qt::white},          // normal
        {medium, QColor(170, 203, 255), QColor(64, 118, 240), Qt::white},         // hover
        {medium, QColor(60, 100, 200), QColor(16, 50, 160), dimmed(QColor(30, 70, 180))}, // pressed
    };
    return drawSheet(looks, questionMark);
}

QList<Look> blueLooks()
{
    const QColor titleBar(0, 84, 227);
    return {
        {titleBar, QColor(118, 160, 252), QColor(24, 74, 214), Qt::white},
        {titleBar, QColor(160, 196, 255), QColor(60, 118, 245), Qt::white},
        {titleBar, QColor(52, 92, 196), QColor(14, 46, 150), dimmed(QColor(30, 66, 170))},
        {titleBar, QColor(150, 176, 232), QColor(150, 176, 232), QColor(214, 224, 246)},
    };
}

QImage drawCloseSheet()
{
    const QColor titleBar(0, 84, 227);
    const QList<Look> looks = {
        {titleBar, QColor(240, 150, 120), QColor(204, 62, 22), Qt::white},
        {titleBar, QColor(255, 186, 160), QColor(232, 98, 58), Qt::white},
        {titleBar, QColor(190, 84, 54), QColor(150, 40, 12), dimmed(QColor(170, 60, 30))},
        {titleBar, QColor(214, 208, 190), QColor(214, 208, 190), QColor(240, 238, 230)},
    };
    return drawSheet(looks, cross);
}

QImage drawMaximiseSheet() { return drawSheet(blueLooks(), maximise); }
QImage drawMinimiseSheet() { return drawSheet(blueLooks(), minimise); }
QImage drawRestoreSheet() { return drawSheet(blueLooks(), restore); }

const AssetRegistration registrations[] = {
    {QStringLiteral("controls/xphelp.png"), &drawHelpSprite},
    {QStringLiteral("controls/xptopbuttons0.png"), &drawCloseSheet},
    {QStringLiteral("controls/xptopbuttons1.png"), &drawMaximiseSheet},
    {QStringLiteral("controls/xptopbuttons2.png"), &drawMinimiseSheet},
    {QStringLiteral("controls/xptopbuttons3.png"), &drawRestoreSheet},
};
} // namespace
