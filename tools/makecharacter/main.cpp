// Draws the assistant character and writes it as a character file:
//   makecharacter <output.acs> [--sheet <contact-sheet.png>] [--placeholders]
// --placeholders also lists placeholder image entries (one zero byte, no
// picture) as some real character files do: one is the first frame of the
// showing animation, three are used by no frame. It checks that the program
// shows such files.
// Frames are cropped to their opaque pixels and stored once each; the colours
// of all frames share one 256-entry palette whose first entry is transparent.

#include "CharacterArt.h"
#include "MedianCut.h"
#include "platform/agent/AcsWriter.h"

#include <QCommandLineParser>
#include <QFile>
#include <QGuiApplication>
#include <QHash>
#include <QPainter>
#include <cstdio>

namespace {

// Palette index 0 is kept for transparency. toIndexed stores each colour's nearest index plus one,
// so drawn colours use 1..255.
constexpr int kTransparent = 0;
constexpr QRgb kKeyColour = 0xFFFF00FF;
// Alpha 128 is kept and 127 is dropped. histogram and toIndexed share this test, so the palette is
// built from exactly the pixels later mapped to it.
constexpr int kOpaqueAlpha = 128; // pixels at least this opaque are kept

QRgb opaqueColour(QRgb premultiplied)
{
    // Unpremultiplying restores the straight colour of semi-opaque edge pixels, and alpha is then
    // forced to 255. For example, red 64 at alpha 128 becomes red about 127.
    return qUnpremultiply(premultiplied) | 0xFF000000;
}

QHash<QRgb, int> histogram(const QList<QImage> &frames)
{
    // Pixels are counted across every frame, so colours common to many frames weigh more in the
    // median cut.
    QHash<QRgb, int> counts;
    for (const QImage &frame : frames) {
        for (int y = 0; y < frame.height(); ++y) {
            const auto *line = reinterpret_cast<const QRgb *>(frame.constScanLine(y));
            for (int x = 0; x < frame.width(); ++x) {
                if (qAlpha(line[x]) >= kOpaqueAlpha)
                    ++counts[opaqueColour(line[x])];
            }
        }
    }
    return counts;
}

// The frame in palette indices, cropped to its opaque pixels; offset is where the crop starts.
QImage toIndexed(const QImage &frame, NearestColour &nearest, const QList<QRgb> &palette, QPoint &offset)
{
    // A default QRect is null, and |= with a null rect returns the other operand, so the first
    // opaque pixel starts the bounding box.
    QRect used;
    for (int y = 0; y < frame.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(frame.constScanLine(y));
        for (int x = 0; x < frame.width(); ++x) {
            if (qAlpha(line[x]) >= kOpaqueAlpha)
                used |= QRect(x, y, 1, 1);
        }
    }
    // A frame with no opaque pixel becomes a single transparent pixel at the origin instead of an
    // empty image.
    if (used.isEmpty())
        used = QRect(0, 0, 1, 1);
    offset = used.topLeft();
    QImage indexed(used.size(), QImage::Format_Indexed8);
    indexed.setColorTable(palette);
    for (int y = 0; y < used.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(frame.constScanLine(used.top() + y));
        uchar *out = indexed.scanLine(y);
        for (int x = 0; x < used.width(); ++x) {
            const QRgb pixel = line[used.left() + x];
            out[x] = qAlpha(pixel) >= kOpaqueAlpha ? uchar(nearest(opaqueColour(pixel)) + 1) : uchar(kTransparent);
        }
    }
    return indexed;
}

// The picture's pixels without the row padding, whose bytes are undefined.
QByteArray pictureKey(const QImage &indexed)
{
    // The size prefix keeps same-byte pictures of different shapes apart, such as 2x3 and 3x2.
    // Only width bytes are copied per row because Indexed8 scan lines are padded to four bytes.
    QByteArray key = QByteArray::number(indexed.width()) + 'x' + QByteArray::number(indexed.height());
    for (int y = 0; y < indexed.height(); ++y)
        key.append(reinterpret_cast<const char *>(indexed.constScanLine(y)), indexed.width());
    return key;
}

AcsBalloon balloonStyle()
{
    AcsBalloon balloon;
    balloon.lines = 2;
    balloon.charsPerLine = 24;
    balloon.foreground = qRgb(0, 0, 0);
    balloon.background = qRgb(255, 255, 225);
    balloon.border = qRgb(92, 52, 64);
    balloon.fontName = QStringLiteral("宋体");
    balloon.fontHeight = -12;
    balloon.fontWeight = 400;
    return balloon;
}

void writeSheet(const QString &path, const QList<QImage> &frames)
{
    const int columns = 12;
    // Rows round up: 30 frames give 3 rows of 12, a 1536 by 384 sheet at 128 pixels a side.
    const int rows = int((frames.size() + columns - 1) / columns);
    QImage sheet(columns * CharacterArt::Side, rows * CharacterArt::Side, QImage::Format_ARGB32_Premultiplied);
    // A coloured background makes the frames' transparent areas visible.
    sheet.fill(QColor(200, 220, 235));
    QPainter painter(&sheet);
    for (qsizetype i = 0; i < frames.size(); ++i)
        painter.drawImage(int(i % columns) * CharacterArt::Side, int(i / columns) * CharacterArt::Side, frames[i]);
    painter.end();
    sheet.save(path);
}

} // namespace

int main(int argc, char *argv[])
{
    // Without a display the tool still draws offscreen; a platform chosen by the user is left as
    // set.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addPositionalArgument(QStringLiteral("output"), QStringLiteral("The character file to write."));
    parser.addOption({QStringLiteral("sheet"), QStringLiteral("Also save every frame on one picture."), QStringLiteral("png")});
    parser.addOption({QStringLiteral("placeholders"),
                      QStringLiteral("Start the showing animation on a placeholder image entry and list unused ones.")});
    parser.addHelpOption();
    parser.process(app);
    // showHelp exits the program, here with status 2.
    if (parser.positionalArguments().size() != 1)
        parser.showHelp(2);

    // Every frame is drawn once up front, in the same order the writing loop below walks with
    // next.
    const QList<CharacterArt::Animation> animations = CharacterArt::animations();
    QList<QImage> drawn;
    for (const auto &animation : animations) {
        for (const auto &frame : animation.frames)
            drawn.append(CharacterArt::draw(frame.pose));
    }

    // 255 colours plus the key colour at index 0 make 256 entries. resize pads with black when the
    // median cut returned fewer.
    QList<QRgb> colours = medianCutPalette(histogram(drawn), 255);
    NearestColour nearest(colours);
    QList<QRgb> palette{kKeyColour};
    palette += colours;
    palette.resize(256, qRgb(0, 0, 0));

    AcsWriter writer(CharacterArt::Side, CharacterArt::Side, palette, kTransparent);
    writer.setName(QStringLiteral("LQ"), QStringLiteral("澜栖理财管家"));
    writer.setBalloon(balloonStyle());
    writer.addState(QStringLiteral("Showing"), {QStringLiteral("show")});
    writer.addState(QStringLiteral("Hiding"), {QStringLiteral("hide")});
    writer.addState(QStringLiteral("Speaking"), {QStringLiteral("speak")});
    writer.addState(QStringLiteral("IdlingLevel1"), {QStringLiteral("blink"), QStringLiteral("lookaround")});

    const bool placeholders = parser.isSet(QStringLiteral("placeholders"));
    // The leading placeholder is added before any real image, so it takes its index first.
    const int placeholder = placeholders ? writer.addPlaceholderImage() : -1;
    QHash<QByteArray, int> stored; // identical pictures are stored once
    qsizetype next = 0;
    for (const auto &animation : animations) {
        AcsAnimation out;
        out.name = animation.name;
        out.transition = 2;
        // Only with --placeholders does the show animation gain an extra first frame of 20
        // hundredths of a second showing the placeholder at 0,0.
        if (placeholders && animation.name == QLatin1String("show")) {
            AcsFrame empty;
            empty.images.append({quint32(placeholder), 0, 0});
            empty.duration = 20;
            out.frames.append(empty);
        }
        for (const auto &frame : animation.frames) {
            QPoint offset;
            // palette.mid(1) drops the key colour and leaves the 255 drawn-colour entries.
            const QImage indexed = toIndexed(drawn[next++], nearest, palette.mid(1), offset);
            const QByteArray key = pictureKey(indexed);
            // The first frame with a given picture stores it; later identical pictures reuse its
            // image index.
            if (!stored.contains(key))
                stored.insert(key, writer.addImage(indexed));
            AcsFrame acsFrame;
            // Offsets come from a crop inside a 128-pixel frame, so they fit in qint16.
            acsFrame.images.append({quint32(stored.value(key)), qint16(offset.x()), qint16(offset.y())});
            acsFrame.duration = quint16(frame.duration);
            out.frames.append(acsFrame);
        }
        writer.addAnimation(out);
    }
    // These three placeholders are added after all animations, so no frame refers to them.
    for (int i = 0; placeholders && i < 3; ++i)
        writer.addPlaceholderImage();

    QFile file(parser.positionalArguments().first());
    // A failed open or write exits with status 1 before any summary or sheet is produced.
    if (!file.open(QIODevice::WriteOnly) || file.write(writer.write()) < 0) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file.fileName()));
        return 1;
    }
    // The image count covers distinct pictures only, without placeholders.
    std::printf("%s: %lld frames, %lld images (%d compressed), %lld bytes\n", qPrintable(file.fileName()),
                static_cast<long long>(drawn.size()), static_cast<long long>(stored.size()), writer.compressedImageCount(),
                static_cast<long long>(file.size()));
    if (parser.isSet(QStringLiteral("sheet")))
        writeSheet(parser.value(QStringLiteral("sheet")), drawn);
    return 0;
}
