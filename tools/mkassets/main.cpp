// mkassets FOLDER          draws every registered picture into FOLDER (the assets folder)
// mkassets --check FOLDER  compares the pictures in FOLDER with what the drawers make now
//
// Pictures with at most 256 colours are written with a palette, as the sprites
// of the original design were 8-bit bitmaps.
#include "AssetRegistry.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <cstdio>

QList<AssetDrawer> &assetDrawers()
{
    static QList<AssetDrawer> drawers;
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

bool samePixels(const QImage &a, const QImage &b)
{
    return a.convertToFormat(QImage::Format_ARGB32) == b.convertToFormat(QImage::Format_ARGB32);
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
    return 0;
}

int checkAll(const QDir &folder)
{
    int stale = 0;
    for (const AssetDrawer &drawer : assetDrawers()) {
        const QString file = folder.filePath(drawer.path);
        const QImage committed(file);
        if (committed.isNull() || !samePixels(committed, drawer.draw())) {
            std::fprintf(stderr, "mkassets: %s differs from what the drawer makes; rerun mkassets\n",
                         qPrintable(file));
            ++stale;
        }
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
