#include "controls/OleColor.h"

#include <QWidget>

namespace {
// The XP (blue) scheme's system colours, by index.
constexpr QRgb SystemColours[] = {
    qRgb(212, 208, 200), // 0 scroll bars
    qRgb(0, 78, 152),    // 1 desktop
    qRgb(0, 84, 227),    // 2 active caption
    qRgb(122, 150, 223), // 3 inactive caption
    qRgb(255, 255, 255), // 4 menu
    qRgb(255, 255, 255), // 5 window background
    qRgb(0, 0, 0),       // 6 window frame
    qRgb(0, 0, 0),       // 7 menu text
    qRgb(0, 0, 0),       // 8 window text
    qRgb(255, 255, 255), // 9 caption text
    qRgb(212, 208, 200), // 10 active border
    qRgb(212, 208, 200), // 11 inactive border
    qRgb(128, 128, 128), // 12 application workspace
    qRgb(49, 106, 197),  // 13 highlight
    qRgb(255, 255, 255), // 14 highlight text
    qRgb(236, 233, 216), // 15 button face
    qRgb(172, 168, 153), // 16 button shadow
    qRgb(172, 168, 153), // 17 grey text
    qRgb(0, 0, 0),       // 18 button text
    qRgb(216, 228, 248), // 19 inactive caption text
    qRgb(255, 255, 255), // 20 button highlight
    qRgb(113, 111, 100), // 21 3D dark shadow
    qRgb(241, 239, 226), // 22 3D light
    qRgb(0, 0, 0),       // 23 tooltip text
    qRgb(255, 255, 225), // 24 tooltip background
};
} // namespace

QColor toQColor(OleColor colour)
{
    if (colour & SystemColourFlag) {
        const OleColor index = colour & 0xFFFFu;
        return index < std::size(SystemColours) ? QColor(SystemColours[index]) : QColor(Qt::black);
    }
    return QColor(int(colour & 0xFF), int((colour >> 8) & 0xFF), int((colour >> 16) & 0xFF));
}

void setBackgroundColour(QWidget *widget, OleColor colour)
{
    QPalette background = widget->palette();
    background.setColor(QPalette::Window, toQColor(colour));
    widget->setPalette(background);
    widget->setAutoFillBackground(true);
}
