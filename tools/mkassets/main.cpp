// mkassets FOLDER          draws every registered picture into FOLDER (the assets folder)
// mkassets --check FOLDER  checks that the pictures in FOLDER show what the drawers make now
//
// Pictures with at most 256 colours are written with a palette, as the sprites
// of the original design were 8-bit bitmaps.
#include "AssetRegistry.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QImageReader>
#include <cstdio>

QList<AssetDrawer> &assetDrawers()
{
    static QList<AssetDrawer> drawers;
    return drawers;
}

QList<AssetFileDrawer> &assetFileDrawers()
{
    static QList<AssetFileDrawer> drawers;
    return drawers;
}

namespace sprite {
QColor mix(const QColor &a, const QColor &b, double t)
{
    auto channel = [t](int x, int y) { return int(x + (y - x) * t + 0.5); };
    return QColor(channel(a.red(), b.red()), channel(a.green(), b.green()), channel(a.blue(), b.blue()));
}

double along(int y, int first, int last)
{
    if (last <= first)
        return 0.0;
    return qBound(0.0, double(y - first) / double(last - first), 1.0);
}
} // namespace sprite

namespace {
// A drawer that sets its own palette (an indexed picture) keeps it as drawn.
// Otherwise the colours are collected in the order they first appear; a
// picture with transparency keeps it, every fully transparent pixel sharing
// one transparent palette entry.
QImage withPalette(const QImage &image)
{
    if (image.format() == QImage::Format_Indexed8)
        return image;
    const bool transparent = image.hasAlphaChannel();
    const QImage rgb = image.convertToFormat(transparent ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    const auto normalised = [transparent](QRgb c) { return transparent && qAlpha(c) == 0 ? qRgba(0, 0, 0, 0) : c; };
    QList<QRgb> colours;
    QHash<QRgb, int> indexOf;
    for (int y = 0; y < rgb.height(); ++y) {
        for (int x = 0; x < rgb.width(); ++x) {
            const QRgb c = normalised(rgb.pixel(x, y));
            if (!indexOf.contains(c)) {
                indexOf.insert(c, int(colours.size()));
                colours.append(c);
            }
        }
    }
    if (colours.size() > 256)
        return rgb;
    QImage indexed(rgb.size(), QImage::Format_Indexed8);
    indexed.setColorTable(colours);
    for (int y = 0; y < rgb.height(); ++y) {
        for (int x = 0; x < rgb.width(); ++x)
            indexed.setPixel(x, y, uint(indexOf.value(normalised(rgb.pixel(x, y)))));
    }
    return indexed;
}

// A committed picture is compared with the drawn one by what it shows, not by
// its bytes: both are decoded, so the order of a palette does not matter. A
// picture drawn pixel by pixel must match exactly. An anti-aliased one comes
// out of Qt's raster engine a level apart from one processor to the next (its
// blending and format-conversion routines are picked at run time and round
// differently), and a colour that lands on a threshold then takes the other
// side of it (the icon's transparency mask, the step of a reduced palette). So
// there every channel may differ by kChannelTolerance levels and a few pixels,
// kStrayPixelShare of the picture, by more. A drawer that really changes a
// picture moves far more than that.
constexpr int kChannelTolerance = 2;
constexpr double kStrayPixelShare = 0.01;

// Why two decoded pictures differ, or an empty text when they show the same.
QString pictureDifference(const QImage &committed, const QImage &drawn, Drawing drawing)
{
    if (committed.isNull())
        return QStringLiteral("cannot be read");
    if (committed.size() != drawn.size())
        return QStringLiteral("is %1x%2, the drawer makes %3x%4")
            .arg(committed.width()).arg(committed.height()).arg(drawn.width()).arg(drawn.height());
    const QImage a = committed.convertToFormat(QImage::Format_ARGB32);
    const QImage b = drawn.convertToFormat(QImage::Format_ARGB32);
    // The colour under a fully transparent pixel is not shown.
    const auto shown = [](QRgb c) { return qAlpha(c) == 0 ? qRgba(0, 0, 0, 0) : c; };
    qsizetype stray = 0;
    int worst = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto *ra = reinterpret_cast<const QRgb *>(a.constScanLine(y));
        const auto *rb = reinterpret_cast<const QRgb *>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            const QRgb ca = shown(ra[x]);
            const QRgb cb = shown(rb[x]);
            const int delta = qMax(qMax(qAbs(qRed(ca) - qRed(cb)), qAbs(qGreen(ca) - qGreen(cb))),
                                   qMax(qAbs(qBlue(ca) - qBlue(cb)), qAbs(qAlpha(ca) - qAlpha(cb))));
            worst = qMax(worst, delta);
            if (delta > kChannelTolerance)
                ++stray;
        }
    }
    if (drawing == Drawing::PixelExact)
        return worst == 0 ? QString() : QStringLiteral("differs from what the drawer makes (up to %1 levels)").arg(worst);
    const qsizetype allowed = qsizetype(double(a.width()) * a.height() * kStrayPixelShare);
    if (stray > allowed)
        return QStringLiteral("has %1 pixels that differ by more than %2 levels (up to %3)")
            .arg(stray).arg(kChannelTolerance).arg(worst);
    return {};
}

// The images of an icon file, in the order of its directory, each with the
// width, height and colour depth the directory gives.
struct IconImage {
    int width = 0;
    int height = 0;
    int bitCount = 0;
    QImage image;
};

QList<IconImage> iconImages(const QByteArray &file)
{
    QList<IconImage> images;
    const auto byte = [&file](int at) { return int(uchar(file.at(at))); };
    if (file.size() < 6 || byte(2) != 1 || byte(3) != 0)
        return images;
    const int count = byte(4) | (byte(5) << 8);
    if (file.size() < 6 + 16 * count)
        return images;
    for (int i = 0; i < count; ++i) {
        const int at = 6 + 16 * i;
        IconImage entry;
        entry.width = byte(at) == 0 ? 256 : byte(at);
        entry.height = byte(at + 1) == 0 ? 256 : byte(at + 1);
        entry.bitCount = byte(at + 6) | (byte(at + 7) << 8);
        images.append(entry);
    }
    QBuffer buffer;
    buffer.setData(file);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "ico");
    for (IconImage &entry : images) {
        entry.image = reader.read();
        if (!reader.jumpToNextImage())
            break;
    }
    return images;
}

// The same comparison for an icon file: the same images in the same order,
// each of the same size and depth and showing the same picture.
QString iconDifference(const QByteArray &committed, const QByteArray &made, Drawing drawing)
{
    const QList<IconImage> a = iconImages(committed);
    const QList<IconImage> b = iconImages(made);
    if (a.isEmpty())
        return QStringLiteral("cannot be read as an icon");
    if (a.size() != b.size())
        return QStringLiteral("holds %1 images, the drawer makes %2").arg(a.size()).arg(b.size());
    for (qsizetype i = 0; i < a.size(); ++i) {
        const QString image = QStringLiteral("image %1 (%2x%3, %4 bits)")
                                  .arg(i + 1).arg(b[i].width).arg(b[i].height).arg(b[i].bitCount);
        if (a[i].width != b[i].width || a[i].height != b[i].height || a[i].bitCount != b[i].bitCount)
            return image + QStringLiteral(" is %1x%2, %3 bits in the file").arg(a[i].width).arg(a[i].height).arg(a[i].bitCount);
        const QString why = pictureDifference(a[i].image, b[i].image, drawing);
        if (!why.isEmpty())
            return image + QLatin1Char(' ') + why;
    }
    return {};
}

int writeAll(const QDir &folder)
{
    for (const AssetDrawer &drawer : assetDrawers()) {
        const QString file = folder.filePath(drawer.path);
        QDir().mkpath(QFileInfo(file).path());
        if (!withPalette(drawer.draw()).save(file, "PNG")) {
            std::fprintf(stderr, "mkassets: cannot write %s\n", qPrintable(file));
            return 1;
        }
        std::printf("wrote %s\n", qPrintable(file));
    }
    for (const AssetFileDrawer &drawer : assetFileDrawers()) {
        const QString file = folder.filePath(drawer.path);
        QDir().mkpath(QFileInfo(file).path());
        QFile out(file);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(drawer.make()) < 0) {
            std::fprintf(stderr, "mkassets: cannot write %s\n", qPrintable(file));
            return 1;
        }
        std::printf("wrote %s\n", qPrintable(file));
    }
    return 0;
}

int checkAll(const QDir &folder)
{
    int stale = 0;
    const auto report = [&stale](const QString &file, const QString &why) {
        if (why.isEmpty())
            return;
        std::fprintf(stderr, "mkassets: %s %s; rerun mkassets\n", qPrintable(file), qPrintable(why));
        ++stale;
    };
    for (const AssetDrawer &drawer : assetDrawers()) {
        const QString file = folder.filePath(drawer.path);
        report(file, pictureDifference(QImage(file), drawer.draw(), drawer.drawing));
    }
    for (const AssetFileDrawer &drawer : assetFileDrawers()) {
        const QString file = folder.filePath(drawer.path);
        QFile in(file);
        report(file, in.open(QIODevice::ReadOnly) ? iconDifference(in.readAll(), drawer.make(), drawer.drawing)
                                                  : QStringLiteral("cannot be read"));
    }
    return stale == 0 ? 0 : 1;
}
} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 2 && !args.at(1).startsWith(QLatin1String("--")))
        return writeAll(QDir(args.at(1)));
    if (args.size() == 3 && args.at(1) == QLatin1String("--check"))
        return checkAll(QDir(args.at(2)));
    std::fprintf(stderr, "usage: mkassets FOLDER | mkassets --check FOLDER\n");
    return 2;
}
