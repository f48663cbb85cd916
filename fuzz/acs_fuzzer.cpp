// libFuzzer target for the character-file reader: any input must give either
// a character or an AcsError, and every picture of a character must decode
// within its bounds.

#include "platform/agent/AcsFile.h"

#include <cstddef>
#include <cstdint>

namespace {
// Pictures up to this many pixels are decoded and composed. Larger ones take
// the same paths, only slower: the reader accepts up to AcsFile::MaxPixels.
constexpr qsizetype kFuzzPixels = qsizetype(1) << 20;
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    try {
        const AcsFile file = AcsFile::parse(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
        // Decode a bounded number of pictures and frames: enough to reach
        // every path without letting one input run for long.
        for (int i = 0; i < file.imageCount() && i < 16; ++i) {
            const QSize side = file.imageSize(i);
            if (qsizetype(side.width()) * side.height() > kFuzzPixels)
                continue;
            const AcsDecodedImage decoded = file.decodeImage(i);
            if (!decoded.image.isNull() && decoded.image.size() != side)
                __builtin_trap();
        }
        if (qsizetype(file.width()) * file.height() > kFuzzPixels)
            return 0;
        int frames = 0;
        for (const AcsAnimation &animation : file.animations()) {
            for (const AcsFrame &frame : animation.frames) {
                if (++frames > 16)
                    return 0;
                bool small = true;
                for (const AcsFrameImage &image : frame.images) {
                    const QSize side = file.imageSize(int(image.image));
                    small = small && qsizetype(side.width()) * side.height() <= kFuzzPixels;
                }
                if (small)
                    file.composeFrame(frame);
            }
        }
    } catch (const AcsError &) {
    }
    return 0;
}
