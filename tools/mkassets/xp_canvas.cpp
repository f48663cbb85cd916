// The window frame's pictures: the program icon of its caption bar and two
// skin sets (active and inactive) of five bitmaps each: caption bar, caption
// bar of a maximised window, left, right and bottom border.
//
// The caption bars are 66 x 29: five corner columns at each end, copied pixel
// for pixel, and 56 middle columns that change only from top to bottom, so the
// frame can stretch them along its width. The normal caption bars round their
// top corners with magenta key pixels, 12 at each corner (rows 0 to 4: 5, 3, 2,
// 1 and 1 pixels); the window shaping cuts exactly those out of the window.
// Nothing else in any picture is magenta.
#include "AssetRegistry.h"

#include <QPainter>

namespace {
constexpr int CaptionWidth = 66;
constexpr int CaptionHeight = 29;
constexpr int BorderWidth = 5;
const QColor Key(255, 0, 255);

// How many key pixels each of the top rows holds at one corner.
constexpr int KeyRun[] = {5, 3, 2, 1, 1};

struct Skin {
    QColor outline;       // the dark line around the window
    QColor shineTop;      // the bright band under the top line
    QColor shineBottom;
    QColor bodyTop;       // the caption's face
    QColor bodyBottom;
    QColor shadeTop;      // the darker band at the caption's foot
    QColor shadeBottom;
    QColor border[BorderWidth]; // border lines from the outside inwards
};

const Skin Active{
    QColor(0, 25, 150),   QColor(90, 165, 255), QColor(16, 104, 246), QColor(0, 88, 238),
    QColor(0, 80, 226),   QColor(0, 70, 212),   QColor(0, 48, 168),
    {QColor(0, 25, 150), QColor(0, 70, 225), QColor(24, 112, 250), QColor(0, 86, 235), QColor(0, 62, 214)}};

const Skin Inactive{
    QColor(96, 116, 196),  QColor(190, 208, 248), QColor(150, 172, 236), QColor(126, 154, 224),
    QColor(117, 144, 218), QColor(108, 134, 210), QColor(92, 114, 190),
    {QColor(96, 116, 196), QColor(142, 162, 234), QColor(170, 190, 246), QColor(148, 168, 238), QColor(126, 146, 226)}};

// The caption's colour in row y, the same in every middle column.
QColor captionRow(const Skin &skin, int y)
{
    if (y == 0)
        return skin.outline;
    if (y <= 4)
        return sprite::mix(skin.shineTop, skin.shineBottom, sprite::along(y, 1, 4));
    if (y <= 24)
        return sprite::mix(skin.bodyTop, skin.bodyBottom, sprite::along(y, 5, 24));
    return sprite::mix(skin.shadeTop, skin.shadeBottom, sprite::along(y, 25, CaptionHeight - 1));
}

QImage caption(const Skin &skin, bool rounded)
{
    QImage image(CaptionWidth, CaptionHeight, QImage::Format_RGB32);
    for (int y = 0; y < CaptionHeight; ++y) {
        for (int x = 0; x < CaptionWidth; ++x)
            image.setPixel(x, y, captionRow(skin, y).rgb());
        // The window's outline runs down both ends.
        image.setPixel(0, y, skin.outline.rgb());
        image.setPixel(CaptionWidth - 1, y, skin.outline.rgb());
    }
    if (!rounded)
        return image;
    for (int y = 0; y < int(std::size(KeyRun)); ++y) {
        const int run = KeyRun[y];
        for (int i = 0; i < run; ++i) {
            image.setPixel(i, y, Key.rgb());
            image.setPixel(CaptionWidth - 1 - i, y, Key.rgb());
        }
        // The outline follows the rounding, just inside the cut.
        if (y > 0) {
            image.setPixel(run, y, skin.outline.rgb());
            image.setPixel(CaptionWidth - 1 - run, y, skin.outline.rgb());
        }
    }
    return image;
}

QImage sideBorder(const Skin &skin, bool left)
{
    QImage image(BorderWidth, 31, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int i = 0; i < BorderWidth; ++i)
            image.setPixel(left ? i : BorderWidth - 1 - i, y, skin.border[i].rgb());
    }
    return image;
}

QImage bottomBorder(const Skin &skin)
{
    QImage image(49, BorderWidth, QImage::Format_RGB32);
    for (int i = 0; i < BorderWidth; ++i) {
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, BorderWidth - 1 - i, skin.border[i].rgb());
    }
    return image;
}

// A small ledger: a blue-bound book with ruled pages and a gold coin.
QImage icon()
{
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setPen(QColor(0, 40, 130));
    p.setBrush(QColor(40, 100, 210));
    p.drawRect(1, 1, 11, 13);
    p.fillRect(4, 2, 8, 12, QColor(250, 250, 244));
    p.setPen(QColor(150, 170, 210));
    for (int y = 5; y <= 12; y += 2)
        p.drawLine(5, y, 10, y);
    p.setPen(QColor(150, 100, 0));
    p.setBrush(QColor(250, 200, 40));
    p.drawEllipse(8, 8, 6, 6);
    p.setPen(QColor(150, 100, 0));
    p.drawLine(11, 10, 11, 12);
    return image;
}

const AssetRegistration iconPicture(QStringLiteral("controls/xp_canvas_icon.png"), &icon);

const AssetRegistration top1(QStringLiteral("controls/xp_canvas_top1.png"), [] { return caption(Active, true); });
const AssetRegistration topmax1(QStringLiteral("controls/xp_canvas_topmax1.png"), [] { return caption(Active, false); });
const AssetRegistration left1(QStringLiteral("controls/xp_canvas_left1.png"), [] { return sideBorder(Active, true); });
const AssetRegistration right1(QStringLiteral("controls/xp_canvas_right1.png"), [] { return sideBorder(Active, false); });
const AssetRegistration bottom1(QStringLiteral("controls/xp_canvas_bottom1.png"), [] { return bottomBorder(Active); });

const AssetRegistration top2(QStringLiteral("controls/xp_canvas_top2.png"), [] { return caption(Inactive, true); });
const AssetRegistration topmax2(QStringLiteral("controls/xp_canvas_topmax2.png"), [] { return caption(Inactive, false); });
const AssetRegistration left2(QStringLiteral("controls/xp_canvas_left2.png"), [] { return sideBorder(Inactive, true); });
const AssetRegistration right2(QStringLiteral("controls/xp_canvas_right2.png"), [] { return sideBorder(Inactive, false); });
const AssetRegistration bottom2(QStringLiteral("controls/xp_canvas_bottom2.png"), [] { return bottomBorder(Inactive); });
} // namespace
