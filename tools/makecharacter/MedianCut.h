#pragma once

#include <QHash>
#include <QList>
#include <QRgb>

// Reduces the colours of the character's frames to a palette: the colour
// space is cut into boxes at the weighted median of their widest channel
// until there are as many boxes as palette entries; each box gives its mean.
QList<QRgb> medianCutPalette(const QHash<QRgb, int> &histogram, int colours);

// Index of the palette entry nearest to a colour.
class NearestColour
{
public:
    explicit NearestColour(QList<QRgb> palette) : m_palette(std::move(palette)) {}
    int operator()(QRgb colour);

private:
    QList<QRgb> m_palette;
    QHash<QRgb, int> m_cache;
};
