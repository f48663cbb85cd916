#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QMap>
#include <QString>
#include <optional>
#include <stdexcept>

// A character file of the Agent 2.0 format (.acs), read as hostile input:
// every count, offset and size is checked against the bytes that are there,
// so a truncated, corrupt or oversized file gives an AcsError and never an
// out-of-bounds read, an endless loop or a huge allocation.
class AcsError : public std::runtime_error
{
public:
    explicit AcsError(const QString &message) : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString &message() const { return m_message; }

private:
    QString m_message;
};

// Constants of the format that reader and writer share.
namespace AcsFormat {
constexpr quint32 Signature = 0xABCDABC3;
constexpr quint32 VoiceFlag = 0x20;    // the voice information is present
constexpr quint32 BalloonFlag = 0x200; // the balloon information is present
} // namespace AcsFormat

struct AcsFrameImage {
    quint32 image = 0; // index into the file's image list
    qint16 x = 0;      // offset from the frame's top left corner
    qint16 y = 0;
};

struct AcsBranch {
    quint16 frame = 0;
    quint16 probability = 0; // percent
};

struct AcsFrame {
    QList<AcsFrameImage> images; // drawn from the last to the first
    quint16 audio = 0xFFFF;
    quint16 duration = 0; // hundredths of a second
    qint16 exitFrame = -1;
    QList<AcsBranch> branches;
};

struct AcsAnimation {
    QString name;
    quint8 transition = 0;
    QString returnAnimation;
    QList<AcsFrame> frames;
};

struct AcsBalloon {
    int lines = 2;
    int charsPerLine = 28;
    QRgb foreground = 0xFF000000;
    QRgb background = 0xFFFFFFE1;
    QRgb border = 0xFF000000;
    QString fontName;
    int fontHeight = -12; // logical units; negative means the character height
    int fontWeight = 400;
    bool italic = false;
};

// One image of the file, decoded.
struct AcsDecodedImage {
    QImage image; // null for an empty image
    // Where the image's stored data turned bad (the byte of that data, counted
    // from its start); every pixel from there on is left transparent. -1 when whole.
    qsizetype damagedAt = -1;
};

class AcsFile
{
public:
    // The most pixels one picture may take, the character's frame or one image
    // (rows counted with their padding): a limit on the memory that drawing one
    // of them needs, far beyond real characters (1280 x 720 is under a million)
    // and far below what a hostile size (65535 x 65535) would ask for.
    static constexpr qsizetype MaxPixels = qsizetype(32) * 1024 * 1024;

    // Reads a whole file; throws AcsError.
    static AcsFile parse(const QByteArray &bytes);
    static AcsFile load(const QString &path);

    QString name() const { return m_name; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    int transparentIndex() const { return m_transparentIndex; }
    const QList<QRgb> &palette() const { return m_palette; }
    const std::optional<AcsBalloon> &balloon() const { return m_balloon; }
    // State name -> the animations assigned to it, as stored (state names
    // such as "Showing", "Hiding", "Speaking", "IdlingLevel1").
    const QMap<QString, QStringList> &states() const { return m_states; }
    QStringList stateAnimations(const QString &state) const;

    const QList<AcsAnimation> &animations() const { return m_animations; }
    // The animation of that name, compared without regard to case; null when absent.
    const AcsAnimation *animation(const QString &name) const;

    int imageCount() const { return int(m_images.size()); }
    QSize imageSize(int index) const;
    bool imageCompressed(int index) const;
    // A placeholder entry: its block is a single zero byte and holds no
    // picture. It is an empty image; a frame that uses it draws nothing of it.
    bool imageIsPlaceholder(int index) const;
    // The image as 8-bit indexed pixels with the character's palette, the
    // transparent index made fully transparent. Images are decoded here, when
    // asked for, not when the file is read. Damaged image data decodes up to
    // its first bad code; every later pixel stays transparent.
    AcsDecodedImage decodeImage(int index) const;
    QImage image(int index) const { return decodeImage(index).image; }
    // One frame composed at the character's size (premultiplied ARGB).
    QImage composeFrame(const AcsFrame &frame) const;

private:
    friend class AcsParser;
    struct ImageEntry {
        int width = 0;
        int height = 0;
        bool compressed = false;
        bool placeholder = false;
        qsizetype dataOffset = 0;
        qsizetype dataSize = 0;
    };

    QByteArray m_bytes;
    QString m_name;
    int m_width = 0;
    int m_height = 0;
    int m_transparentIndex = 0;
    QList<QRgb> m_palette;
    std::optional<AcsBalloon> m_balloon;
    QMap<QString, QStringList> m_states;
    QList<AcsAnimation> m_animations;
    QList<ImageEntry> m_images;
};

// Row stride of 8-bit image data: rows are padded to a multiple of 4 bytes.
constexpr qsizetype acsStride(int width)
{
    return (qsizetype(width) + 3) & ~qsizetype(3);
}
