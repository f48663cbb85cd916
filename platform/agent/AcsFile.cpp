/*
 * Reads an Agent character file into an AcsFile. AcsParser follows the header's locators to the
 * character information, image list and animation list. It reads each block through a Cursor
 * bounded to that block, and all cursors draw from one shared budget of bytes. Images are kept
 * only as offsets into the file's bytes: decodeImage unpacks one when asked, and composeFrame
 * layers a frame's images. Images must be read before animations, because every frame's image
 * index is checked against the image list.
 */
#include "platform/agent/AcsFile.h"

#include "platform/agent/AcsCompression.h"

#include <QFile>
#include <QPainter>

namespace {

constexpr int kGuidSize = 16;
constexpr quint32 kMaxPalette = 256;

// Reads little-endian values inside [pos, end) of the file; every read that
// would pass end throws. All cursors of one file share a budget of bytes to
// read: blocks that overlap so that the same bytes are read over and over
// (many list entries pointing at one large block) would otherwise make the
// reader's time and memory grow far beyond the file's size.
class Cursor
{
public:
    // budget points at the parser's counter, which every cursor of one parse shares.
    Cursor(const QByteArray &bytes, qsizetype begin, qsizetype end, QString what, qsizetype *budget)
        : m_bytes(bytes), m_pos(begin), m_end(end), m_what(std::move(what)), m_budget(budget)
    {
    }

    qsizetype pos() const { return m_pos; }
    qsizetype remaining() const { return m_end - m_pos; }

    void need(qsizetype count) const
    {
        // A negative count is refused as well, so sizes that do not fit a signed value cannot move
        // the cursor backwards.
        if (count < 0 || count > remaining())
            throw AcsError(QStringLiteral("The %1 is truncated at byte %2.").arg(m_what).arg(m_pos));
    }
    void skip(qsizetype count)
    {
        need(count);
        m_pos += count;
    }
    quint8 u8()
    {
        need(1);
        // Every multi-byte read goes through u8, so the budget counts each byte read; skipped
        // bytes cost nothing.
        if (--*m_budget < 0)
            throw AcsError(QStringLiteral("The blocks of the file overlap: the %1 is read again and again.").arg(m_what));
        return quint8(m_bytes[m_pos++]);
    }
    quint16 u16()
    {
        const quint16 low = u8();
        return quint16(low | (u8() << 8));
    }
    quint32 u32()
    {
        const quint32 low = u16();
        return low | (quint32(u16()) << 16);
    }
    qint16 i16() { return qint16(u16()); }
    qint32 i32() { return qint32(u32()); }

    // A count of list items, each taking at least minItemSize bytes: a count
    // that cannot fit in what is left is refused before anything is allocated.
    qsizetype count(quint32 value, qsizetype minItemSize) const
    {
        // Dividing the remaining bytes avoids overflow in the check: with 100 bytes left and
        // 12-byte items, at most 8 entries are accepted.
        if (qsizetype(value) > remaining() / minItemSize)
            throw AcsError(QStringLiteral("The %1 claims %2 entries, more than it can hold.").arg(m_what).arg(value));
        return qsizetype(value);
    }

    QString string()
    {
        // A string is a 32-bit count of UTF-16 units followed by the units. For example, "Hi"
        // takes 4 + 4 bytes plus a 2-byte terminator, 10 bytes in all.
        const qsizetype length = count(u32(), 2);
        need(length * 2);
        QString text(length, Qt::Uninitialized);
        for (qsizetype i = 0; i < length; ++i)
            text[i] = QChar(u16());
        // An empty string is only its zero count, with no terminator after it.
        if (length > 0)
            skip(2); // the terminating zero
        return text;
    }

    QRgb rgbQuad() // stored blue, green, red, unused
    {
        const int blue = u8();
        const int green = u8();
        const int red = u8();
        u8();
        return qRgb(red, green, blue);
    }

    // A locator: offset and size of a block, which must lie inside the file.
    Cursor locate(const QString &what)
    {
        const quint32 offset = u32();
        const quint32 size = u32();
        // The sum is taken in 64 bits so that an offset near 4 GiB plus a size cannot wrap round
        // and pass the check.
        if (quint64(offset) + size > quint64(m_bytes.size()))
            throw AcsError(QStringLiteral("The %1 lies past the end of the file.").arg(what));
        // The new cursor spans its block of the whole file, not a part of this cursor's range;
        // blocks can lie anywhere.
        return Cursor(m_bytes, offset, qsizetype(offset) + size, what, m_budget);
    }

private:
    const QByteArray &m_bytes;
    qsizetype m_pos;
    qsizetype m_end;
    QString m_what;
    qsizetype *m_budget;
};

void checkPixels(qsizetype pixels, int width, int height, const QString &what)
{
    // A 65535 x 65535 claim is about 4.3 billion pixels, far above the 33554432 limit, and is
    // refused before anything is allocated.
    if (pixels > AcsFile::MaxPixels)
        throw AcsError(QStringLiteral("The %1 (%2 x %3 pixels) is larger than any character needs.")
                           .arg(what)
                           .arg(width)
                           .arg(height));
}

} // namespace

class AcsParser
{
public:
    explicit AcsParser(AcsFile &file) : m_file(file) {}

    void parse()
    {
        const QByteArray &bytes = m_file.m_bytes;
        // A well-formed file reads each of its bytes once at most.
        m_budget = 2 * bytes.size() + 4096;
        Cursor header(bytes, 0, bytes.size(), QStringLiteral("file header"), &m_budget);
        if (header.u32() != AcsFormat::Signature)
            throw AcsError(QStringLiteral("The file is not a character file."));
        Cursor character = header.locate(QStringLiteral("character information"));
        Cursor animations = header.locate(QStringLiteral("animation list"));
        Cursor images = header.locate(QStringLiteral("image list"));
        // Locating the sound list still checks that it lies inside the file, although nothing is
        // read from it.
        header.locate(QStringLiteral("sound list")); // sounds are not played
        readCharacter(character);
        readImages(images);
        readAnimations(animations);
    }

private:
    void readCharacter(Cursor &in)
    {
        in.skip(4); // format version
        Cursor localized = in.locate(QStringLiteral("localized information"));
        readLocalized(localized);
        in.skip(kGuidSize);
        m_file.m_width = in.u16();
        m_file.m_height = in.u16();
        if (m_file.m_width == 0 || m_file.m_height == 0)
            throw AcsError(QStringLiteral("The character has no size."));
        // The product is formed in qsizetype so that two 16-bit sizes cannot overflow int.
        checkPixels(qsizetype(m_file.m_width) * m_file.m_height, m_file.m_width, m_file.m_height,
                    QStringLiteral("character"));
        // A single byte, so it is always a valid index into the 256-entry colour table built by
        // decodeImage.
        m_file.m_transparentIndex = in.u8();
        const quint32 flags = in.u32();
        in.skip(4); // animation set version
        if (flags & AcsFormat::VoiceFlag)
            skipVoice(in);
        if (flags & AcsFormat::BalloonFlag)
            m_file.m_balloon = readBalloon(in);
        readPalette(in);
        if (in.u8() != 0)
            skipTrayIcon(in);
        readStates(in);
    }

    void readLocalized(Cursor &in)
    {
        // Each entry takes at least a 2-byte language and three 4-byte string counts. Only the
        // first entry's name is kept, and with no entries the name stays empty.
        const qsizetype count = in.count(in.u16(), 2 + 3 * 4);
        for (qsizetype i = 0; i < count; ++i) {
            in.u16(); // language
            const QString name = in.string();
            in.string(); // description
            in.string(); // extra data
            if (i == 0)
                m_file.m_name = name;
        }
    }

    static void skipVoice(Cursor &in)
    {
        // 2 * 16 + 4 + 2 = 38 bytes.
        in.skip(2 * kGuidSize + 4 + 2); // engine, mode, speed, pitch
        if (in.u8() != 0) {
            in.u16(); // language
            in.string(); // dialect
            in.skip(4); // gender, age
            in.string(); // style
        }
    }

    static AcsBalloon readBalloon(Cursor &in)
    {
        AcsBalloon balloon;
        balloon.lines = in.u8();
        balloon.charsPerLine = in.u8();
        balloon.foreground = in.rgbQuad();
        balloon.background = in.rgbQuad();
        balloon.border = in.rgbQuad();
        balloon.fontName = in.string();
        balloon.fontHeight = in.i32();
        balloon.fontWeight = in.i32();
        balloon.italic = in.u8() != 0;
        in.u8();
        return balloon;
    }

    void readPalette(Cursor &in)
    {
        // Real characters without pictures (an unseen speaker) have no colours at all.
        const quint32 count = in.u32();
        if (count > kMaxPalette)
            throw AcsError(QStringLiteral("The palette has %1 colours; at most 256 are allowed.").arg(count));
        // The whole palette is checked to fit before any colour is appended.
        in.need(qsizetype(count) * 4);
        for (quint32 i = 0; i < count; ++i)
            m_file.m_palette.append(in.rgbQuad());
    }

    static void skipTrayIcon(Cursor &in)
    {
        in.skip(in.u32()); // monochrome bitmap
        in.skip(in.u32()); // colour bitmap
    }

    void readStates(Cursor &in)
    {
        // Each state takes at least a 4-byte name count and a 2-byte list count; each animation
        // name takes at least 4 bytes.
        const qsizetype count = in.count(in.u16(), 4 + 2);
        for (qsizetype i = 0; i < count; ++i) {
            const QString state = in.string();
            const qsizetype names = in.count(in.u16(), 4);
            QStringList animations;
            for (qsizetype j = 0; j < names; ++j)
                animations.append(in.string());
            // QMap::insert replaces an earlier state of the same name, so the last one read wins.
            m_file.m_states.insert(state, animations);
        }
    }

    void readImages(Cursor &in)
    {
        // Each entry is an 8-byte locator and a 4-byte checksum, hence 12.
        const qsizetype count = in.count(in.u32(), 12);
        m_file.m_images.reserve(count);
        for (qsizetype i = 0; i < count; ++i) {
            Cursor info = in.locate(QStringLiteral("image %1").arg(i));
            in.u32(); // checksum
            m_file.m_images.append(readImage(info, i));
        }
    }

    static AcsFile::ImageEntry readImage(Cursor &in, qsizetype index)
    {
        AcsFile::ImageEntry image;
        const quint8 first = in.u8();
        // Only a block of exactly one zero byte is a placeholder; a longer block is read as a full
        // image.
        if (in.remaining() == 0 && first == 0) { // a placeholder: one zero byte, no picture
            image.placeholder = true;
            return image;
        }
        image.width = in.u16();
        image.height = in.u16();
        checkPixels(acsStride(image.width) * image.height, image.width, image.height,
                    QStringLiteral("image %1").arg(index));
        image.compressed = in.u8() != 0;
        image.dataSize = in.u32();
        // The cursor's position is an offset into the whole file, so decodeImage can find the data
        // later from m_bytes alone.
        image.dataOffset = in.pos();
        // Skipping the data proves it lies inside the image's block.
        in.skip(image.dataSize);
        const quint32 compressedRegion = in.u32();
        const quint32 region = in.u32();
        in.skip(compressedRegion != 0 ? compressedRegion : region); // the outline is taken from the pixels
        return image;
    }

    void readAnimations(Cursor &in)
    {
        // Each entry takes at least a 4-byte name count and an 8-byte locator.
        const qsizetype count = in.count(in.u32(), 4 + 8);
        m_file.m_animations.reserve(count);
        for (qsizetype i = 0; i < count; ++i) {
            const QString name = in.string();
            Cursor info = in.locate(QStringLiteral("animation \"%1\"").arg(name));
            AcsAnimation animation = readAnimation(info);
            animation.name = name;
            m_file.m_animations.append(std::move(animation));
        }
    }

    AcsAnimation readAnimation(Cursor &in) const
    {
        AcsAnimation animation;
        in.string(); // the name again, in capitals
        animation.transition = in.u8();
        animation.returnAnimation = in.string();
        // The 10-byte minimum per frame is the image count, audio, duration and exit frame, and
        // the two single-byte counts of branches and overlays.
        const qsizetype frames = in.count(in.u16(), 2 + 6 + 1 + 1);
        animation.frames.reserve(frames);
        for (qsizetype i = 0; i < frames; ++i)
            animation.frames.append(readFrame(in));
        return animation;
    }

    AcsFrame readFrame(Cursor &in) const
    {
        AcsFrame frame;
        const qsizetype images = in.count(in.u16(), 8);
        frame.images.reserve(images);
        for (qsizetype i = 0; i < images; ++i) {
            AcsFrameImage image;
            image.image = in.u32();
            image.x = in.i16();
            image.y = in.i16();
            // Possible only because readImages ran first, so every index that is kept can be
            // decoded later without failing at() bounds checks.
            if (image.image >= quint32(m_file.m_images.size()))
                throw AcsError(QStringLiteral("A frame uses image %1, which the file does not have.").arg(image.image));
            frame.images.append(image);
        }
        frame.audio = in.u16();
        frame.duration = in.u16();
        frame.exitFrame = in.i16();
        const qsizetype branches = in.count(in.u8(), 4);
        for (qsizetype i = 0; i < branches; ++i) {
            AcsBranch branch;
            branch.frame = in.u16();
            branch.probability = in.u16();
            frame.branches.append(branch);
        }
        // The 14-byte minimum is the 5 + 1 + 8 bytes skipped below.
        const qsizetype overlays = in.count(in.u8(), 14);
        for (qsizetype i = 0; i < overlays; ++i) {
            // Mouth overlays: type, replace flag, image, unknown byte, then
            // the region flag, offset and size; speech does not use them.
            in.skip(5);
            const bool region = in.u8() != 0;
            in.skip(8);
            if (region)
                in.skip(in.u32());
        }
        return frame;
    }

    AcsFile &m_file;
    qsizetype m_budget = 0;
};

// Parsing throws on the first problem, so no partly read AcsFile is ever returned. The file keeps
// its own copy of the bytes, from which images are decoded later.
AcsFile AcsFile::parse(const QByteArray &bytes)
{
    AcsFile file;
    file.m_bytes = bytes;
    AcsParser(file).parse();
    return file;
}

AcsFile AcsFile::load(const QString &path)
{
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly))
        throw AcsError(QStringLiteral("The character file '%1' cannot be opened: %2").arg(path, in.errorString()));
    return parse(in.readAll());
}

QStringList AcsFile::stateAnimations(const QString &state) const
{
    // Lookup ignores case, so it scans in the QMap's case-sensitive key order. If two stored
    // states differ only by case, the one that sorts first is returned.
    for (auto it = m_states.cbegin(); it != m_states.cend(); ++it) {
        if (it.key().compare(state, Qt::CaseInsensitive) == 0)
            return it.value();
    }
    return {};
}

const AcsAnimation *AcsFile::animation(const QString &name) const
{
    for (const AcsAnimation &animation : m_animations) {
        if (animation.name.compare(name, Qt::CaseInsensitive) == 0)
            return &animation;
    }
    return nullptr;
}

QSize AcsFile::imageSize(int index) const
{
    const ImageEntry &entry = m_images.at(index);
    return {entry.width, entry.height};
}

bool AcsFile::imageCompressed(int index) const
{
    return m_images.at(index).compressed;
}

bool AcsFile::imageIsPlaceholder(int index) const
{
    return m_images.at(index).placeholder;
}

AcsDecodedImage AcsFile::decodeImage(int index) const
{
    const ImageEntry &entry = m_images.at(index);
    AcsDecodedImage decoded;
    // Placeholder entries keep width and height 0 and give a null image.
    if (entry.width == 0 || entry.height == 0)
        return decoded;
    // Rows are padded to 4 bytes: a width of 10 gives a stride of 12 and, for 2 rows, 24 bytes.
    const qsizetype stride = acsStride(entry.width);
    const qsizetype size = stride * entry.height;
    const QByteArray stored = m_bytes.mid(entry.dataOffset, entry.dataSize);
    QByteArray pixels;
    if (entry.compressed) {
        // Filling with the transparent index makes every pixel the decoder never reached
        // transparent.
        AcsCompression::Decoded unpacked = AcsCompression::decompress(stored, size, char(m_transparentIndex));
        pixels = std::move(unpacked.data);
        decoded.damagedAt = unpacked.damagedAt;
    } else {
        pixels = stored.left(size);
        // Data that stops before the last row's last pixel (its padding may be left out).
        if (pixels.size() < size - stride + entry.width)
            decoded.damagedAt = pixels.size();
        pixels.append(QByteArray(size - pixels.size(), char(m_transparentIndex)));
    }

    QImage image(entry.width, entry.height, QImage::Format_Indexed8);
    if (image.isNull()) // out of memory
        return decoded;
    QList<QRgb> colours = m_palette;
    // Padding the palette to 256 entries gives every possible index a colour, and the transparent
    // index then overrides its palette colour.
    colours.resize(256, qRgb(0, 0, 0));
    colours[m_transparentIndex] = qRgba(0, 0, 0, 0);
    image.setColorTable(colours);
    for (int y = 0; y < entry.height; ++y) // rows are stored from the bottom up
        memcpy(image.scanLine(y), pixels.constData() + stride * (entry.height - 1 - y), size_t(entry.width));
    decoded.image = std::move(image);
    return decoded;
}

QImage AcsFile::composeFrame(const AcsFrame &frame) const
{
    QImage composed(m_width, m_height, QImage::Format_ARGB32_Premultiplied);
    composed.fill(Qt::transparent);
    QPainter painter(&composed);
    // Walking backwards draws the last image first, so the list's first image ends up on top.
    for (auto it = frame.images.crbegin(); it != frame.images.crend(); ++it)
        painter.drawImage(QPoint(it->x, it->y), image(int(it->image)));
    return composed;
}
