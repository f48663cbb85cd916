// The administrator dialog's own icon: one 32 x 32 image in 16 colours, a blue
// shield with a golden key, written as an icon file with its transparency mask.
#include "AssetRegistry.h"

#include <QBuffer>
#include <QDataStream>
#include <QPainter>
#include <QPolygon>

namespace {
// The classic 16-colour palette; index 0 also stands under transparent pixels.
const QRgb kPalette[16] = {
    qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
    qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
    qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
    qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255),
};
enum Colour { Black = 0, Olive = 3, Navy = 4, Silver = 7, Yellow = 11, Blue = 12, White = 15 };

QColor colour(Colour c) { return QColor(kPalette[c]); }

QImage drawShieldAndKey()
{
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);

    const QPolygon shield({{4, 2}, {27, 2}, {27, 16}, {25, 21}, {21, 26}, {16, 30}, {15, 30}, {10, 26}, {6, 21}, {4, 16}});
    p.setPen(colour(Black));
    p.setBrush(colour(Navy));
    p.drawPolygon(shield);
    p.setPen(Qt::NoPen);
    p.setBrush(colour(Blue));
    p.drawRect(7, 5, 8, 12);
    p.setBrush(colour(Silver));
    p.drawRect(16, 5, 9, 1);

    // The key: a ring, a shaft and two teeth.
    p.setPen(colour(Black));
    p.setBrush(colour(Yellow));
    p.drawEllipse(QRect(7, 9, 9, 9));
    p.setBrush(colour(Navy));
    p.drawEllipse(QRect(10, 12, 3, 3));
    p.setBrush(colour(Yellow));
    p.drawRect(15, 12, 10, 3);
    p.drawRect(19, 15, 2, 4);
    p.drawRect(23, 15, 2, 3);
    p.setPen(colour(Olive));
    p.drawLine(16, 14, 24, 14);
    p.setPen(colour(White));
    p.drawPoint(9, 11);
    return image;
}

int paletteIndex(QRgb pixel)
{
    for (int i = 0; i < 16; ++i) {
        if (kPalette[i] == (pixel | 0xFF000000u))
            return i;
    }
    return Black;
}

// Icon directory of one entry, then the 4-bit bitmap: header, palette, colour
// rows bottom-up, and the 1-bit mask (set where the picture is transparent).
QByteArray makeIconFile()
{
    const QImage image = drawShieldAndKey();
    const int side = 32;
    const quint32 colourBytes = side * side / 2;
    const quint32 maskBytes = side * 4;
    const quint32 bitmapBytes = 40 + 16 * 4 + colourBytes + maskBytes;

    QByteArray file;
    QDataStream out(&file, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out << quint16(0) << quint16(1) << quint16(1);
    out << quint8(side) << quint8(side) << quint8(16) << quint8(0) << quint16(1) << quint16(4) << bitmapBytes
        << quint32(6 + 16);
    out << quint32(40) << qint32(side) << qint32(side * 2) << quint16(1) << quint16(4) << quint32(0) << colourBytes
        << qint32(0) << qint32(0) << quint32(16) << quint32(0);
    for (QRgb c : kPalette)
        out << quint8(qBlue(c)) << quint8(qGreen(c)) << quint8(qRed(c)) << quint8(0);
    for (int y = side - 1; y >= 0; --y) {
        for (int x = 0; x < side; x += 2) {
            auto index = [&](int px) {
                const QRgb c = image.pixel(px, y);
                return qAlpha(c) < 128 ? int(Black) : paletteIndex(c);
            };
            out << quint8((index(x) << 4) | index(x + 1));
        }
    }
    for (int y = side - 1; y >= 0; --y) {
        quint32 bits = 0;
        for (int x = 0; x < side; ++x) {
            if (qAlpha(image.pixel(x, y)) < 128)
                bits |= 0x80000000u >> x;
        }
        out << quint8(bits >> 24) << quint8(bits >> 16) << quint8(bits >> 8) << quint8(bits);
    }
    return file;
}
} // namespace

static const AssetFileRegistration zginputIcon(QStringLiteral("app/zginput.ico"), &makeIconFile);
