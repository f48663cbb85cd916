// Checks a character file: prints its size, palette, transparent index and
// every animation with its frame count, and saves every image of the file as
// a PNG (the transparent colour made transparent) into a folder. Images that
// are not whole pictures get a line each:
//   image 3: empty                                  (a placeholder entry, no PNG)
//   image 12: damaged at byte 18414, rest left transparent
// where the byte counts from the start of that image's stored data.
//   acsinspect <character.acs> <folder>
// Exits with 1 and the reader's message when the file cannot be read.

#include "platform/agent/AcsFile.h"

#include <QDir>
#include <cstdio>

int main(int argc, char *argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: acsinspect <character.acs> <folder>\n");
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[1]);
    const QDir folder(QString::fromLocal8Bit(argv[2]));
    try {
        const AcsFile file = AcsFile::load(path);
        std::printf("name: %s\n", qPrintable(file.name()));
        std::printf("size: %d x %d\n", file.width(), file.height());
        std::printf("palette: %lld colours\n", static_cast<long long>(file.palette().size()));
        std::printf("transparent index: %d\n", file.transparentIndex());
        for (auto it = file.states().cbegin(); it != file.states().cend(); ++it)
            std::printf("state %s: %s\n", qPrintable(it.key()), qPrintable(it.value().join(QLatin1String(", "))));
        std::printf("animations: %lld\n", static_cast<long long>(file.animations().size()));
        for (const AcsAnimation &animation : file.animations())
            std::printf("animation %s: %lld frames\n", qPrintable(animation.name), static_cast<long long>(animation.frames.size()));

        if (!folder.exists() && !QDir().mkpath(folder.path())) {
            std::fprintf(stderr, "error: cannot create the folder %s\n", qPrintable(folder.path()));
            return 1;
        }
        int compressed = 0;
        int empty = 0;
        int damaged = 0;
        for (int i = 0; i < file.imageCount(); ++i) {
            compressed += file.imageCompressed(i) ? 1 : 0;
            const AcsDecodedImage decoded = file.decodeImage(i);
            if (decoded.image.isNull()) {
                ++empty;
                std::printf("image %d: empty\n", i);
                continue;
            }
            if (decoded.damagedAt >= 0) {
                ++damaged;
                std::printf("image %d: damaged at byte %lld, rest left transparent\n", i,
                            static_cast<long long>(decoded.damagedAt));
            }
            const QString name = folder.filePath(QStringLiteral("image%1.png").arg(i, 4, 10, QLatin1Char('0')));
            if (!decoded.image.save(name, "PNG")) {
                std::fprintf(stderr, "error: cannot write %s\n", qPrintable(name));
                return 1;
            }
        }
        std::printf("images: %d (%d compressed, %d empty, %d damaged), written to %s\n", file.imageCount(), compressed,
                    empty, damaged, qPrintable(QDir::toNativeSeparators(folder.path())));
    } catch (const AcsError &error) {
        std::fprintf(stderr, "error: %s\n", qPrintable(error.message()));
        return 1;
    }
    return 0;
}
