#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QList>
#include <QString>

// The table of pictures mkassets draws. Each drawer file adds its pictures with
// a file-scope AssetRegistration; main() walks the table.
//
//   static const AssetRegistration sprite(QStringLiteral("controls/xpcheckbox.png"), &drawCheckBoxSprite);
//
// The path is relative to the assets folder, so "controls/..." ends up in the
// controls library's resources and "app/..." in the application's.
// How a picture is drawn decides how closely the committed file must match it.
// Pixel by pixel, in solid colours, the drawing is the same on every machine and
// must match exactly. With anti-aliasing or half-transparent colours, Qt's
// raster engine rounds blends differently depending on the processor (it picks
// SSE2, SSE4.1, AVX2 ... routines at run time), so a small tolerance applies.
enum class Drawing { PixelExact, AntiAliased };

struct AssetDrawer {
    QString path;
    QImage (*draw)();
    Drawing drawing;
};

QList<AssetDrawer> &assetDrawers();

struct AssetRegistration {
    AssetRegistration(const QString &path, QImage (*draw)(), Drawing drawing = Drawing::PixelExact)
    {
        assetDrawers().append({path, draw, drawing});
    }
};

// Icon files (several images in one file, each with its own size and depth) are
// written byte for byte as their drawer makes them and checked image by image.
struct AssetFileDrawer {
    QString path;
    QByteArray (*make)();
    Drawing drawing;
};

QList<AssetFileDrawer> &assetFileDrawers();

struct AssetFileRegistration {
    AssetFileRegistration(const QString &path, QByteArray (*make)(), Drawing drawing = Drawing::PixelExact)
    {
        assetFileDrawers().append({path, make, drawing});
    }
};

// Small helpers for drawing sprites pixel by pixel.
namespace sprite {
// Linear blend from a (t = 0) to b (t = 1), per channel, rounded.
QColor mix(const QColor &a, const QColor &b, double t);
// Position of row y between rows first and last, clamped to 0..1.
double along(int y, int first, int last);
} // namespace sprite
