// The application's pictures: the title picture of the splash and the program
// icon (eight images in one icon file).
#include "AssetRegistry.h"

#include <QBuffer>
#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtEndian>

namespace {
// The four colours shared by drawEmblem, drawWaves' caller and drawSplash, so changing one changes
// both the splash and every image of the icon file.
const QColor kDeep(18, 64, 96);
const QColor kSea(38, 120, 150);
const QColor kFoam(214, 236, 240);
const QColor kGold(232, 186, 92);

// Three soft wave lines across a rectangle, the program's mark.
void drawWaves(QPainter &p, const QRectF &r, const QColor &colour, double width)
{
    // No brush, so each open wave path is only stroked; a brush would fill the area between the
    // curve and its closing line.
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i < 3; ++i) {
        QPainterPath wave;
        // The three lines sit at 35%, 55% and 75% of the rectangle's height, each swinging by a =
        // 8% of that height.
        const double y = r.top() + r.height() * (0.35 + 0.2 * i);
        const double a = r.height() * 0.08;
        wave.moveTo(r.left(), y);
        const int humps = 2;
        // Two humps make four half-waves, so the width is cut into four steps; for a rectangle 76
        // wide, step is 19 and the curves end at 19, 38, 57 and 76, with control points
        // alternating above (k even) and below the line.
        const double step = r.width() / (humps * 2);
        for (int k = 0; k < humps * 2; ++k) {
            const double x0 = r.left() + step * k;
            wave.cubicTo(x0 + step * 0.35, y + (k % 2 ? a : -a), x0 + step * 0.65, y + (k % 2 ? a : -a), x0 + step, y);
        }
        QColor c = colour;
        // Each lower line is fainter by a quarter: with foam at alpha 0.95 the three lines get
        // 0.95, about 0.71 and 0.475.
        c.setAlphaF(colour.alphaF() * (1.0 - 0.25 * i));
        p.setPen(QPen(c, width, Qt::SolidLine, Qt::RoundCap));
        p.drawPath(wave);
    }
}

// The emblem: a rounded tile of deep sea blue with a gold coin rising over waves.
void drawEmblem(QPainter &p, const QRectF &r)
{
    const double radius = r.width() * 0.22;
    QLinearGradient bg(r.topLeft(), r.bottomRight());
    bg.setColorAt(0, kSea.lighter(115));
    bg.setColorAt(1, kDeep);
    // The outline is width/48 thick but never under 1 pixel, so the 32-pixel icon images still get
    // a visible edge.
    p.setPen(QPen(kDeep.darker(130), qMax(1.0, r.width() / 48)));
    p.setBrush(bg);
    // Inset by half a pixel so a 1-pixel stroke covers whole pixels inside r instead of being half
    // clipped at the image edge.
    p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);

    // The coin is a circle 40% of the tile's width, centred across (0.3 + 0.4 / 2 = 0.5) with its
    // top at 14% of the height.
    const QRectF coin(r.left() + r.width() * 0.3, r.top() + r.height() * 0.14, r.width() * 0.4, r.width() * 0.4);
    // Centre shifted up and left by 15% of the coin's width, so the lighter gold sits towards the
    // top left.
    QRadialGradient gold(coin.center() - QPointF(coin.width() * 0.15, coin.width() * 0.15), coin.width() * 0.7);
    gold.setColorAt(0, kGold.lighter(135));
    gold.setColorAt(1, kGold.darker(115));
    p.setPen(QPen(kGold.darker(150), qMax(1.0, r.width() / 64)));
    p.setBrush(gold);
    p.drawEllipse(coin);
    // The yuan sign, drawn as strokes so it reads at every size.
    const QPointF c = coin.center();
    const double s = coin.width();
    p.setPen(QPen(kDeep, qMax(1.0, s * 0.09), Qt::SolidLine, Qt::RoundCap));
    // Two diagonals meet just above the coin's centre, a stem runs from there down to 0.27 of the
    // coin's width, and two bars cross it at 0.04 and 0.15; all scale with the coin.
    p.drawLine(c + QPointF(-s * 0.2, -s * 0.24), c + QPointF(0, -s * 0.02));
    p.drawLine(c + QPointF(s * 0.2, -s * 0.24), c + QPointF(0, -s * 0.02));
    p.drawLine(c + QPointF(0, -s * 0.02), c + QPointF(0, s * 0.27));
    p.drawLine(c + QPointF(-s * 0.16, s * 0.04), c + QPointF(s * 0.16, s * 0.04));
    p.drawLine(c + QPointF(-s * 0.16, s * 0.15), c + QPointF(s * 0.16, s * 0.15));

    QColor foam = kFoam;
    foam.setAlphaF(0.95);
    // Drawn after the coin so the foam lies over its lower part: the wave area starts at 42% of
    // the height while the coin reaches down to 54%.
    drawWaves(p, QRectF(r.left() + r.width() * 0.12, r.top() + r.height() * 0.42, r.width() * 0.76, r.height() * 0.5),
              foam, qMax(1.0, r.width() / 16));
}

QImage drawIconImage(int size)
{
    // Starts fully transparent so the corners outside the rounded tile stay clear; iconEntry reads
    // these alphas for the 32-bit images and for the mask.
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // A margin of size/32 on each side: 1 pixel at 32, 4 pixels at 128.
    drawEmblem(p, QRectF(0, 0, size, size).adjusted(size / 32.0, size / 32.0, -size / 32.0, -size / 32.0));
    return image;
}

QImage drawSplash()
{
    // No alpha channel and no fill: the sky gradient below covers every pixel.
    QImage image(500, 300, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    QLinearGradient sky(0, 0, 0, 300);
    sky.setColorAt(0, QColor(236, 242, 244));
    sky.setColorAt(0.55, QColor(206, 226, 232));
    sky.setColorAt(1, QColor(150, 196, 208));
    p.fillRect(image.rect(), sky);

    // Broad calm waves along the bottom.
    for (int i = 0; i < 4; ++i) {
        QPainterPath sea;
        // Bands start at y = 210, 228, 246 and 264 and each is filled to the bottom edge; alpha
        // rises 0.18, 0.32, 0.46, 0.60, so where they overlap the sea deepens downwards.
        const double y = 210 + i * 18;
        sea.moveTo(0, y);
        sea.cubicTo(120, y - 16, 220, y + 14, 330, y);
        sea.cubicTo(410, y - 10, 460, y - 4, 500, y - 8);
        sea.lineTo(500, 300);
        sea.lineTo(0, 300);
        sea.closeSubpath();
        QColor c = kSea;
        c.setAlphaF(0.18 + 0.14 * i);
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        p.drawPath(sea);
    }

    drawEmblem(p, QRectF(48, 60, 96, 96));

    QFont title(QStringLiteral("Noto Serif CJK SC"));
    title.setPixelSize(44);
    title.setBold(true);
    p.setFont(title);
    p.setPen(kDeep);
    // The text starts right of the emblem, which ends at x = 48 + 96 = 144.
    p.drawText(QRectF(164, 62, 320, 56), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("澜栖个人理财"));

    QFont sub(QStringLiteral("Noto Serif CJK SC"));
    sub.setPixelSize(15);
    p.setFont(sub);
    p.setPen(kSea.darker(140));
    p.drawText(QRectF(166, 118, 320, 24), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("V1.6.1"));

    p.setPen(QPen(kGold, 2));
    p.drawLine(QPointF(166, 148), QPointF(456, 148));
    return image;
}

// Little-endian, low byte first; put32 writes the low half then the high half, so 40 becomes 28 00
// 00 00.
void put16(QByteArray &b, quint16 v)
{
    b.append(char(v & 0xFF));
    b.append(char(v >> 8));
}

void put32(QByteArray &b, quint32 v)
{
    put16(b, quint16(v & 0xFFFF));
    put16(b, quint16(v >> 16));
}

// One icon image as a device-independent bitmap: header, (palette,) colour rows
// bottom-up, then the 1-bit transparency mask.
QByteArray iconEntry(const QImage &argb, bool paletted)
{
    const int w = argb.width();
    const int h = argb.height();
    QByteArray b;
    // The 40-byte header; the height is doubled because the colour rows and the mask rows are
    // counted together, and the six trailing zeros leave compression off and the optional fields
    // unset.
    put32(b, 40);
    put32(b, quint32(w));
    put32(b, quint32(h * 2));
    put16(b, 1);
    put16(b, paletted ? 8 : 32);
    put32(b, 0);
    put32(b, 0);
    put32(b, 0);
    put32(b, 0);
    put32(b, 0);
    put32(b, 0);

    QImage indexed;
    if (paletted) {
        // Going through RGB32 drops alpha, so these 8-bit images keep transparency only in the
        // mask; threshold dithering keeps the reduced colours free of dither noise.
        indexed = argb.convertToFormat(QImage::Format_RGB32).convertToFormat(QImage::Format_Indexed8,
                                                                             Qt::ThresholdDither);
        QList<QRgb> table = indexed.colorTable();
        // The palette is always padded to 256 entries (1024 bytes) with zero entries.
        table.resize(256);
        for (QRgb c : table) {
            b.append(char(qBlue(c)));
            b.append(char(qGreen(c)));
            b.append(char(qRed(c)));
            b.append(char(0));
        }
    }
    for (int y = h - 1; y >= 0; --y) {
        QByteArray row;
        for (int x = 0; x < w; ++x) {
            if (paletted) {
                row.append(char(indexed.pixelIndex(x, y)));
            } else {
                const QRgb c = argb.pixel(x, y);
                row.append(char(qBlue(c)));
                row.append(char(qGreen(c)));
                row.append(char(qRed(c)));
                row.append(char(qAlpha(c)));
            }
        }
        // Each row is padded to a multiple of four bytes; 8-bit rows of 48 or 32 pixels and all
        // 32-bit rows already are.
        while (row.size() % 4)
            row.append(char(0));
        b.append(row);
    }
    // One bit per pixel rounded up to whole 32-bit words: 48 pixels give ((48 + 31) / 32) * 4 = 8
    // bytes.
    const int maskRow = ((w + 31) / 32) * 4;
    for (int y = h - 1; y >= 0; --y) {
        QByteArray row(maskRow, char(0));
        for (int x = 0; x < w; ++x) {
            // A set bit, most significant first, marks a pixel with alpha below 128 as
            // transparent.
            if (qAlpha(argb.pixel(x, y)) < 128)
                row[x / 8] = char(row[x / 8] | (0x80 >> (x % 8)));
        }
        b.append(row);
    }
    return b;
}

QByteArray drawIconFile()
{
    struct Entry {
        int size;
        bool paletted;
    };
    // The directory lists the images in this order: the two 8-bit images first, then the 32-bit
    // ones from largest down.
    const Entry entries[] = {{48, true}, {32, true}, {128, false}, {96, false},
                             {72, false}, {64, false}, {48, false}, {32, false}};
    QList<QByteArray> images;
    for (const Entry &e : entries)
        images << iconEntry(drawIconImage(e.size), e.paletted);

    QByteArray file;
    put16(file, 0);
    put16(file, 1);
    put16(file, quint16(std::size(entries)));
    // Image data begins after the 6-byte header and one 16-byte directory entry per image: 6 + 16
    // × 8 = 134.
    quint32 offset = 6 + 16 * quint32(std::size(entries));
    for (size_t i = 0; i < std::size(entries); ++i) {
        const Entry &e = entries[i];
        // A side of 256 would be stored as 0; every size here is smaller.
        file.append(char(e.size >= 256 ? 0 : e.size));
        file.append(char(e.size >= 256 ? 0 : e.size));
        file.append(char(0)); // colour count: 0 for 256 and more
        file.append(char(0));
        put16(file, 1);
        put16(file, e.paletted ? 8 : 32);
        put32(file, quint32(images[int(i)].size()));
        put32(file, offset);
        offset += quint32(images[int(i)].size());
    }
    for (const QByteArray &img : images)
        file.append(img);
    return file;
}
} // namespace

// Both use anti-aliased painting, so --check compares them with the tolerance rather than exactly.
static const AssetRegistration splash(QStringLiteral("app/splash.png"), &drawSplash, Drawing::AntiAliased);
static const AssetFileRegistration icon(QStringLiteral("app/lanqi.ico"), &drawIconFile, Drawing::AntiAliased);
