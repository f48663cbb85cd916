#pragma once

#include "platform/agent/AcsFile.h"

#include <QPair>

// Writes a character file in the format AcsFile reads. Images are 8-bit
// indexed pictures in the character's palette; each is stored compressed or
// as is, whichever the caller asks for.
class AcsWriter
{
public:
    enum class Storage { Plain, Compressed, Smaller };

    AcsWriter(int width, int height, QList<QRgb> palette, int transparentIndex);

    void setName(const QString &name, const QString &description);
    void setBalloon(const AcsBalloon &balloon) { m_balloon = balloon; }
    void addState(const QString &state, const QStringList &animations) { m_states.append({state, animations}); }

    // Adds an image (Format_Indexed8, indices into the palette) and returns its index.
    int addImage(const QImage &indexed, Storage storage = Storage::Smaller);
    // Adds an image from its stored bytes as they go into the file (bottom-up
    // rows, compressed or not), for files made by hand.
    int addStoredImage(int width, int height, const QByteArray &stored, bool compressed);
    // Adds a placeholder entry, a block of one zero byte with no picture, as
    // some real character files list them.
    int addPlaceholderImage();
    void addAnimation(const AcsAnimation &animation) { m_animations.append(animation); }

    QByteArray write() const;
    int compressedImageCount() const { return m_compressedImages; }

private:
    QByteArray imageBlock(const QImage &indexed, Storage storage);
    static QByteArray imageInfo(int width, int height, const QByteArray &stored, bool compressed, const QByteArray &region);
    QByteArray regionData(const QImage &indexed) const;

    int m_width;
    int m_height;
    QList<QRgb> m_palette;
    int m_transparentIndex;
    QString m_name;
    QString m_description;
    std::optional<AcsBalloon> m_balloon;
    QList<QPair<QString, QStringList>> m_states;
    QList<QByteArray> m_images; // image information blocks
    QList<AcsAnimation> m_animations;
    int m_compressedImages = 0;
};
