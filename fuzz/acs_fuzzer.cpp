// libFuzzer target for the character-file reader: any input must give either
// a character or an AcsError, and every picture of a character must decode
// within its bounds.

#include "platform/agent/AcsFile.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    try {
        const AcsFile file = AcsFile::parse(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
        // Decode a bounded number of pictures and frames: enough to reach
        // every path without letting one input run for long.
        for (int i = 0; i < file.imageCount() && i < 16; ++i)
            file.image(i);
        int frames = 0;
        for (const AcsAnimation &animation : file.animations()) {
            for (const AcsFrame &frame : animation.frames) {
                if (++frames > 16)
                    return 0;
                file.composeFrame(frame);
            }
        }
    } catch (const AcsError &) {
    }
    return 0;
}
