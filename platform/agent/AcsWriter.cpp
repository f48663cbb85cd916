/*
 * Builds a character file in memory. Callers set the name, balloon, states, images and animations,
 * then write() lays out the whole byte stream. Bytes is a little-endian append buffer that every
 * field goes through. Each image becomes an info block as soon as it is added, so write() only
 * copies stored blocks. write() reserves a zeroed header first, emits every section while noting
 * its offset and size, then overwrites the header with the signature and those locators, since
 * offsets are known only after the sections exist.
 */
#include "platform/agent/AcsWriter.h"

#include "platform/agent/AcsCompression.h"

namespace {

constexpr quint32 kStandardAnimationSet = 0x100000;
constexpr quint32 kRegionRectangles = 1;

// Append-only little-endian writer: u16(0x1234) appends 34 12, and u32 writes the low 16 bits and
// then the high 16 bits the same way.
class Bytes
{
public:
    void u8(quint32 v) { m_data.append(char(v & 0xFF)); }
    void u16(quint32 v)
    {
        u8(v);
        u8(v >> 8);
    }
    void u32(quint32 v)
    {
        u16(v);
        u16(v >> 16);
    }
    void raw(const QByteArray &bytes) { m_data.append(bytes); }
    // Writes the UTF-16 unit count, the units, then a zero terminator that the count leaves out;
    // "Hi" gives 02 00 00 00 48 00 69 00 00 00, while an empty string is only its four-byte zero
    // count.
    void string(const QString &text)
    {
        u32(quint32(text.size()));
        for (QChar c : text)
            u16(c.unicode());
        if (!text.isEmpty())
            u16(0);
    }
    // Blue, green, red, then a zero byte; alpha is dropped.
    void rgbQuad(QRgb colour)
    {
        u8(qBlue(colour));
        u8(qGreen(colour));
        u8(qRed(colour));
        u8(0);
    }
    // Offset then size, each truncated to 32 bits.
    void locator(qsizetype offset, qsizetype size)
    {
        u32(quint32(offset));
        u32(quint32(size));
    }
    // Length-prefixed bytes: a 32-bit size, then the data.
    void block(const QByteArray &bytes)
    {
        u32(quint32(bytes.size()));
        raw(bytes);
    }
    qsizetype size() const { return m_data.size(); }
    const QByteArray &data() const { return m_data; }
    QByteArray &data() { return m_data; }

private:
    QByteArray m_data;
};

} // namespace

AcsWriter::AcsWriter(int width, int height, QList<QRgb> palette, int transparentIndex)
    : m_width(width), m_height(height), m_palette(std::move(palette)), m_transparentIndex(transparentIndex)
{
}

void AcsWriter::setName(const QString &name, const QString &description)
{
    m_name = name;
    m_description = description;
}

// The returned index is the entry's position in the image list that write() emits in the same
// order.
int AcsWriter::addImage(const QImage &indexed, Storage storage)
{
    m_images.append(imageBlock(indexed, storage));
    return int(m_images.size() - 1);
}

QByteArray AcsWriter::imageBlock(const QImage &indexed, Storage storage)
{
    const int w = indexed.width();
    const int h = indexed.height();
    const qsizetype stride = acsStride(w);
    // The buffer starts filled with the transparent index, so stride padding past the width stays
    // transparent.
    QByteArray pixels(stride * h, char(m_transparentIndex));
    // Row y lands in slot h-1-y; with h = 3, row 0 goes to slot 2. memcpy copies w bytes per row,
    // one byte per pixel.
    for (int y = 0; y < h; ++y) // stored from the bottom row up
        memcpy(pixels.data() + stride * (h - 1 - y), indexed.constScanLine(y), size_t(w));

    const QByteArray packed = AcsCompression::compress(pixels);
    // Plain never compresses, and Compressed always does. Smaller keeps the packed form only when
    // it is strictly shorter, so a tie is stored plain.
    const bool compressed = storage == Storage::Compressed || (storage == Storage::Smaller && packed.size() < pixels.size());
    if (compressed)
        ++m_compressedImages;

    return imageInfo(w, h, compressed ? packed : pixels, compressed, regionData(indexed));
}

// No region is given, so the block records two zero region sizes and no region bytes.
int AcsWriter::addStoredImage(int width, int height, const QByteArray &stored, bool compressed)
{
    m_images.append(imageInfo(width, height, stored, compressed, QByteArray()));
    return int(m_images.size() - 1);
}

// A bare zero byte, not an info block built by imageInfo.
int AcsWriter::addPlaceholderImage()
{
    m_images.append(QByteArray(1, '\0'));
    return int(m_images.size() - 1);
}

// Layout: a zero byte, width and height as u16, the compressed flag, the length-prefixed pixel
// data, then the compressed region size, the uncompressed region size and the compressed region
// bytes.
QByteArray AcsWriter::imageInfo(int width, int height, const QByteArray &stored, bool compressed, const QByteArray &region)
{
    Bytes out;
    out.u8(0);
    out.u16(quint32(width));
    out.u16(quint32(height));
    out.u8(compressed ? 1 : 0);
    out.block(stored);
    const QByteArray packedRegion = region.isEmpty() ? QByteArray() : AcsCompression::compress(region);
    out.u32(quint32(packedRegion.size()));
    out.u32(quint32(region.size()));
    out.raw(packedRegion);
    return out.data();
}

// The opaque outline as a list of rectangles: runs of opaque pixels per row,
// with identical neighbouring rows merged into one band.
QByteArray AcsWriter::regionData(const QImage &indexed) const
{
    struct Rect {
        int left, top, right, bottom;
    };
    QList<Rect> rects;
    QList<QPair<int, int>> previousRuns;
    qsizetype bandStart = 0;
    // For each row, runs are half-open [start, end) spans of non-transparent pixels: a row T O O T
    // O with T transparent gives (1,3) and (4,5).
    for (int y = 0; y < indexed.height(); ++y) {
        QList<QPair<int, int>> runs;
        const uchar *line = indexed.constScanLine(y);
        for (int x = 0; x < indexed.width();) {
            if (line[x] == m_transparentIndex) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < indexed.width() && line[x] != m_transparentIndex)
                ++x;
            runs.append({start, x});
        }
        // A non-empty row matching the previous one extends every rectangle of the current band
        // down to y+1. Any other row starts a new band at the end of rects. An empty row adds
        // nothing but resets previousRuns, so the next row never merges across it.
        if (!runs.isEmpty() && runs == previousRuns) {
            for (qsizetype i = bandStart; i < rects.size(); ++i)
                rects[i].bottom = y + 1;
        } else {
            bandStart = rects.size();
            for (const auto &run : runs)
                rects.append({run.first, y, run.second, y + 1});
        }
        previousRuns = runs;
    }
    Bytes out;
    // Union of all rectangles; it stays all zero when the image has no opaque pixel.
    Rect bounds{0, 0, 0, 0};
    if (!rects.isEmpty()) {
        bounds = rects.first();
        for (const Rect &r : rects)
            bounds = {std::min(bounds.left, r.left), std::min(bounds.top, r.top), std::max(bounds.right, r.right),
                      std::max(bounds.bottom, r.bottom)};
    }
    // 32 equals the bytes of these four fields plus the bounds rectangle.
    out.u32(32);
    out.u32(kRegionRectangles);
    out.u32(quint32(rects.size()));
    // Each rectangle is four u32 values, 16 bytes, so 3 rectangles give 48.
    out.u32(quint32(rects.size() * 16));
    for (const Rect &r : QList<Rect>{bounds} + rects) {
        out.u32(quint32(r.left));
        out.u32(quint32(r.top));
        out.u32(quint32(r.right));
        out.u32(quint32(r.bottom));
    }
    return out.data();
}

QByteArray AcsWriter::write() const
{
    Bytes out;
    // 36 bytes are the signature plus four 8-byte locators; the header that replaces them at the
    // end has the same size, so no recorded offset shifts.
    out.raw(QByteArray(4 + 4 * 8, '\0')); // the header, filled in at the end

    const qsizetype localizedAt = out.size();
    out.u16(1);
    out.u16(0x0804); // Chinese (PRC)
    out.string(m_name);
    out.string(m_description);
    out.string(QString());
    const qsizetype localizedSize = out.size() - localizedAt;

    const qsizetype characterAt = out.size();
    out.u16(0); // minor version
    out.u16(2); // major version
    // The character block points back to the localized block written just before it.
    out.locator(localizedAt, localizedSize);
    out.raw(QByteArray(16, '\0')); // identifier
    out.u16(quint32(m_width));
    out.u16(quint32(m_height));
    out.u8(quint32(m_transparentIndex));
    // The balloon fields below are written only when this flag is set, so flag and data always
    // agree.
    out.u32((m_balloon ? AcsFormat::BalloonFlag : 0) | kStandardAnimationSet);
    out.u16(2);
    out.u16(0);
    if (m_balloon) {
        out.u8(quint32(m_balloon->lines));
        out.u8(quint32(m_balloon->charsPerLine));
        out.rgbQuad(m_balloon->foreground);
        out.rgbQuad(m_balloon->background);
        out.rgbQuad(m_balloon->border);
        out.string(m_balloon->fontName);
        out.u32(quint32(m_balloon->fontHeight));
        out.u32(quint32(m_balloon->fontWeight));
        out.u8(m_balloon->italic ? 1 : 0);
        out.u8(0);
    }
    out.u32(quint32(m_palette.size()));
    for (QRgb colour : m_palette)
        out.rgbQuad(colour);
    out.u8(0); // no tray icon
    out.u16(quint32(m_states.size()));
    for (const auto &[state, animations] : m_states) {
        out.string(state);
        out.u16(quint32(animations.size()));
        for (const QString &name : animations)
            out.string(name);
    }
    const qsizetype characterSize = out.size() - characterAt;

    // Each stored block is copied as is, and its offset and size are recorded for the list; a
    // placeholder image gets size 1.
    QList<QPair<qsizetype, qsizetype>> imageBlocks;
    for (const QByteArray &image : m_images) {
        imageBlocks.append({out.size(), image.size()});
        out.raw(image);
    }
    const qsizetype imageListAt = out.size();
    out.u32(quint32(imageBlocks.size()));
    for (const auto &[offset, size] : imageBlocks) {
        out.locator(offset, size);
        out.u32(0); // checksum, not checked by the reader
    }
    const qsizetype imageListSize = out.size() - imageListAt;

    QList<QPair<qsizetype, qsizetype>> animationBlocks;
    for (const AcsAnimation &animation : m_animations) {
        const qsizetype at = out.size();
        // Names are upper-cased inside the block, while the animation list at the end keeps their
        // original case.
        out.string(animation.name.toUpper());
        out.u8(animation.transition);
        out.string(animation.returnAnimation.toUpper());
        out.u16(quint32(animation.frames.size()));
        for (const AcsFrame &frame : animation.frames) {
            out.u16(quint32(frame.images.size()));
            for (const AcsFrameImage &image : frame.images) {
                out.u32(image.image);
                // Offsets are cast to 16 bits, so a negative value is written in two's complement.
                out.u16(quint16(image.x));
                out.u16(quint16(image.y));
            }
            out.u16(frame.audio);
            out.u16(frame.duration);
            out.u16(quint16(frame.exitFrame));
            out.u8(quint32(frame.branches.size()));
            for (const AcsBranch &branch : frame.branches) {
                out.u16(branch.frame);
                out.u16(branch.probability);
            }
            out.u8(0); // no mouth overlays
        }
        animationBlocks.append({at, out.size() - at});
    }
    const qsizetype animationListAt = out.size();
    out.u32(quint32(m_animations.size()));
    // animationBlocks was filled in the same order as m_animations, so index i pairs each name
    // with its own block.
    for (qsizetype i = 0; i < m_animations.size(); ++i) {
        out.string(m_animations[i].name);
        out.locator(animationBlocks[i].first, animationBlocks[i].second);
    }
    const qsizetype animationListSize = out.size() - animationListAt;

    const qsizetype audioListAt = out.size();
    // The audio list is only a zero count, which is why its locator size is 4.
    out.u32(0);

    Bytes header;
    header.u32(AcsFormat::Signature);
    header.locator(characterAt, characterSize);
    header.locator(animationListAt, animationListSize);
    header.locator(imageListAt, imageListSize);
    header.locator(audioListAt, 4);
    QByteArray file = out.data();
    // Overwrites the reserved prefix with a header of equal length.
    file.replace(0, header.size(), header.data());
    return file;
}
