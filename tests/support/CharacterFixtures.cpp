/*
 * Builds test character files through AcsWriter and hand-made compressed image data. BitString
 * packs bits, low bit first, into bytes after one leading zero byte, and streamDamagedAfter uses
 * it to write literals around one bad copy. The character builders add images first, in the order
 * that gives them their indices, then showingCharacter adds the state and animation and writes the
 * file.
 */
#include "CharacterFixtures.h"

#include "platform/agent/AcsWriter.h"

namespace CharacterFixtures {
namespace {

// Bits in the order the format stores them: the lowest bit of each byte
// first, after the leading zero byte.
class BitString
{
public:
    void bit(bool value)
    {
        // The first bit lands here too, since m_used starts at 8, so the leading zero byte stays
        // untouched.
        if (m_used == 8) {
            m_bytes.append('\0');
            m_used = 0;
        }
        if (value)
            m_bytes[m_bytes.size() - 1] = char(quint8(m_bytes.back()) | (1 << m_used));
        ++m_used;
    }
    void bits(quint32 value, int count)
    {
        for (int i = 0; i < count; ++i)
            bit((value >> i) & 1);
    }
    void literal(char byte)
    {
        // A literal is a zero flag bit followed by the byte, lowest bit first: nine bits in all.
        bit(false);
        bits(quint8(byte), 8);
    }
    // The byte that the next bit goes into.
    qsizetype nextByte() const { return m_used == 8 ? m_bytes.size() : m_bytes.size() - 1; }
    QByteArray finish()
    {
        bits(0b1111, 4); // the end marker: a copy with the all-ones 20-bit distance
        bits(0xFFFFF, 20);
        return m_bytes + QByteArray(6, char(0xFF));
    }

private:
    QByteArray m_bytes{1, '\0'};
    int m_used = 8;
};

// The stored bytes of an indexed picture: rows from the bottom up, each padded to 4 bytes.
QByteArray storedBytes(const QImage &picture)
{
    // Row y of the picture goes to stored row height - 1 - y; the bytes past the width in each row
    // stay zero.
    const qsizetype stride = acsStride(picture.width());
    QByteArray stored(stride * picture.height(), '\0');
    for (int y = 0; y < picture.height(); ++y)
        memcpy(stored.data() + stride * (picture.height() - 1 - y), picture.constScanLine(y), size_t(picture.width()));
    return stored;
}

AcsFrame frameOf(std::initializer_list<AcsFrameImage> images)
{
    AcsFrame frame;
    frame.images = images;
    frame.duration = 10;
    return frame;
}

QByteArray showingCharacter(AcsWriter &writer, const AcsFrame &first, const AcsFrame &second)
{
    writer.addState(QStringLiteral("Showing"), {QStringLiteral("show")});
    writer.addAnimation({QStringLiteral("show"), 2, {}, {first, second}});
    return writer.write();
}

} // namespace

QList<QRgb> greys()
{
    QList<QRgb> palette;
    for (int i = 0; i < 256; ++i)
        palette.append(qRgb(i, i, i));
    return palette;
}

QImage boxPicture(QSize size, const QRect &box, int index)
{
    QImage picture(size, QImage::Format_Indexed8);
    picture.setColorTable(greys());
    picture.fill(0);
    for (int y = box.top(); y <= box.bottom(); ++y)
        memset(picture.scanLine(y) + box.left(), index, size_t(box.width()));
    return picture;
}

QByteArray streamDamagedAfter(const QByteArray &stored, qsizetype good, qsizetype &damagedAt)
{
    BitString out;
    for (qsizetype i = 0; i < good; ++i)
        out.literal(stored[i]);
    // Taken before the copy's first bit. With good = 48, the 432 literal bits fill bytes 1 to 54
    // exactly, so damagedAt is 55.
    damagedAt = out.nextByte();
    out.bit(true); // a copy of 3 bytes from 0xFFFFE + 4673 bytes back
    out.bits(0b111, 3);
    out.bits(0xFFFFE, 20);
    out.bit(false);
    for (qsizetype i = good; i < stored.size(); ++i)
        out.literal(stored[i]);
    return out.finish();
}

QByteArray placeholderCharacter()
{
    AcsWriter writer(64, 64, greys(), 0);
    writer.addPlaceholderImage();
    writer.addImage(boxPicture(QSize(20, 10), QRect(0, 0, 20, 10)));
    writer.addPlaceholderImage();
    writer.addPlaceholderImage();
    // Images are numbered in the order added, so the box is image 1 and the last placeholder image
    // 3.
    return showingCharacter(writer, frameOf({{0, 0, 0}}), frameOf({{3, 0, 0}, {1, 4, 6}}));
}

QByteArray colourlessCharacter()
{
    return AcsWriter(40, 40, {}, 0).write();
}

QByteArray largeCharacter()
{
    AcsWriter writer(1280, 720, greys(), 0);
    writer.addImage(boxPicture(QSize(1280, 720), QRect(100, 50, 300, 200)), AcsWriter::Storage::Compressed);
    return showingCharacter(writer, frameOf({{0, 0, 0}}), frameOf({{0, 0, 0}}));
}

QByteArray overlappingCharacter()
{
    AcsWriter writer(32, 32, greys(), 0);
    const QRect whole(0, 0, 12, 12);
    writer.addImage(boxPicture(whole.size(), whole, 100));
    writer.addImage(boxPicture(whole.size(), whole, 200));
    return showingCharacter(writer, frameOf({{0, 4, 4}, {1, 10, 10}}), frameOf({{1, 10, 10}, {0, 4, 4}}));
}

QByteArray damagedCharacter(qsizetype &damagedAt)
{
    AcsWriter writer(64, 64, greys(), 0);
    // 3 * 16 bytes are three rows of 16 pixels; stored bottom up, they are the picture's bottom
    // three rows.
    const QByteArray stored = storedBytes(boxPicture(QSize(16, 8), QRect(0, 0, 16, 8)));
    writer.addStoredImage(16, 8, streamDamagedAfter(stored, 3 * 16, damagedAt), true);
    return showingCharacter(writer, frameOf({{0, 8, 4}}), frameOf({{0, 8, 4}}));
}

} // namespace CharacterFixtures
