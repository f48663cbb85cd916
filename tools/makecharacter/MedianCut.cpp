/*
 * Builds a palette from a colour histogram by median cut and maps colours to their nearest palette
 * entry. medianCutPalette copies the histogram into one box of colour/count entries and repeatedly
 * splits the box with the largest weighted spread, so each box's count-weighted mean becomes one
 * palette colour. NearestColour is used afterwards. It scans the palette once per distinct colour
 * and caches the answer.
 */
#include "MedianCut.h"

#include <algorithm>

namespace {

struct Entry {
    QRgb colour;
    int count;
};

int channel(QRgb c, int which)
{
    return which == 0 ? qRed(c) : which == 1 ? qGreen(c) : qBlue(c);
}

struct Box {
    QList<Entry> entries;

    // The widest channel and its range.
    std::pair<int, int> widest() const
    {
        // For a single-entry box every channel's range is 0, so channel 0 wins. An empty box would
        // give -255 here, but the caller never asks.
        int best = 0, bestRange = -1;
        for (int ch = 0; ch < 3; ++ch) {
            int lo = 255, hi = 0;
            for (const Entry &e : entries) {
                lo = std::min(lo, channel(e.colour, ch));
                hi = std::max(hi, channel(e.colour, ch));
            }
            if (hi - lo > bestRange) {
                bestRange = hi - lo;
                best = ch;
            }
        }
        return {best, bestRange};
    }
    qint64 weight() const
    {
        qint64 sum = 0;
        for (const Entry &e : entries)
            sum += e.count;
        return sum;
    }
    QRgb mean() const
    {
        qint64 r = 0, g = 0, b = 0, n = 0;
        for (const Entry &e : entries) {
            r += qint64(qRed(e.colour)) * e.count;
            g += qint64(qGreen(e.colour)) * e.count;
            b += qint64(qBlue(e.colour)) * e.count;
            n += e.count;
        }
        // An empty box, as happens with an empty histogram, yields black.
        return n ? qRgb(int(r / n), int(g / n), int(b / n)) : qRgb(0, 0, 0);
    }
};

} // namespace

QList<QRgb> medianCutPalette(const QHash<QRgb, int> &histogram, int colours)
{
    Box all;
    for (auto it = histogram.cbegin(); it != histogram.cend(); ++it)
        all.entries.append({it.key(), it.value()});
    // A hash has no fixed order; sorting makes the palette the same on every run.
    std::sort(all.entries.begin(), all.entries.end(), [](const Entry &a, const Entry &b) { return a.colour < b.colour; });
    QList<Box> boxes{all};
    while (boxes.size() < colours) {
        // Split the box whose widest channel, weighted by its pixels, is largest.
        qsizetype pick = -1;
        double pickScore = 0;
        for (qsizetype i = 0; i < boxes.size(); ++i) {
            // A box with fewer than two colours cannot be split into two non-empty halves.
            if (boxes[i].entries.size() < 2)
                continue;
            // The score uses the square root of the pixel count so that large boxes win without
            // swamping wide ones. A range of 100 over 400 pixels scores 2000; a range of 40 over
            // 10000 pixels scores 4000.
            const double score = boxes[i].widest().second * std::sqrt(double(boxes[i].weight()));
            if (score > pickScore) {
                pickScore = score;
                pick = i;
            }
        }
        // No box can be split, so the palette ends with fewer than colours entries.
        if (pick < 0)
            break;
        Box box = boxes.takeAt(pick);
        const int ch = box.widest().first;
        // The stable sort keeps the colour order from the first sort for equal channel values, so
        // the split stays deterministic.
        std::stable_sort(box.entries.begin(), box.entries.end(),
                  [ch](const Entry &a, const Entry &b) { return channel(a.colour, ch) < channel(b.colour, ch); });
        const qint64 half = box.weight() / 2;
        qint64 sum = 0;
        // cut stays within [1, size-1], so both halves keep at least one entry. For counts 5,1,1,1
        // the half is 4, the sum reaches 5 at cut 1, and the boxes are {5} and {1,1,1}.
        qsizetype cut = 1;
        for (; cut < box.entries.size() - 1; ++cut) {
            sum += box.entries[cut - 1].count;
            if (sum >= half)
                break;
        }
        boxes.append(Box{box.entries.mid(0, cut)});
        boxes.append(Box{box.entries.mid(cut)});
    }
    QList<QRgb> palette;
    for (const Box &box : boxes)
        palette.append(box.mean());
    return palette;
}

int NearestColour::operator()(QRgb colour)
{
    const auto cached = m_cache.constFind(colour);
    if (cached != m_cache.constEnd())
        return *cached;
    // An empty palette returns 0. On equal distances the strict < keeps the lower index.
    int best = 0;
    int bestDistance = INT_MAX;
    for (int i = 0; i < m_palette.size(); ++i) {
        const int dr = qRed(colour) - qRed(m_palette[i]);
        const int dg = qGreen(colour) - qGreen(m_palette[i]);
        const int db = qBlue(colour) - qBlue(m_palette[i]);
        // Green differences count most and blue least. The largest possible value is 9·255², which
        // fits in an int.
        const int distance = 3 * dr * dr + 4 * dg * dg + 2 * db * db;
        if (distance < bestDistance) {
            bestDistance = distance;
            best = i;
        }
    }
    m_cache.insert(colour, best);
    return best;
}
