#pragma once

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
struct AssetDrawer {
    QString path;
    QImage (*draw)();
};

QList<AssetDrawer> &assetDrawers();

struct AssetRegistration {
    AssetRegistration(const QString &path, QImage (*draw)()) { assetDrawers().append({path, draw}); }
};

// Small helpers for drawing sprites pixel by pixel.
namespace sprite {
// Linear blend from a (t = 0) to b (t = 1), per channel, rounded.
QColor mix(const QColor &a, const QColor &b, double t);
// Position of row y between rows first and last, clamped to 0..1.
double along(int y, int first, int last);
} // namespace sprite
