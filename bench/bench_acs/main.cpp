// bench_acs: times reading character files against decoding all their images,
// for the project's own character (assets/LQ.ACS) and for a generated one of
// 600 images of 128 x 128 in 60 animations. For each it prints the file's size,
// then the best of several runs of:
//   read     reading and checking the file (AcsFile::load)
//   show     what the main window waits for: Agent::Load, which reads the file,
//            makes the character's window and draws its resting frame
//   decode   decoding every image of the file
//   compose  composing every frame of every animation
// and last "ratio: X", show divided by decode for the generated character: the
// share of the full decoding that the program's start still pays.
#include "platform/agent/AcsFile.h"
#include "platform/agent/AcsWriter.h"
#include "platform/agent/Agent.h"
#include "bench/support/Timing.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

namespace {

constexpr int kSide = 128;

// A round figure on a transparent ground: a shaded body whose shading is
// dithered, so the images compress about as well as drawn characters do.
QImage figure(int number, QRandomGenerator &random)
{
    QImage image(kSide, kSide, QImage::Format_Indexed8);
    image.fill(0);
    const double cx = 64 + 10 * std::sin(number * 0.7);
    const double cy = 70 + 6 * std::cos(number * 0.5);
    const double r = 40 + number % 13;
    for (int y = 0; y < kSide; ++y) {
        uchar *line = image.scanLine(y);
        for (int x = 0; x < kSide; ++x) {
            const double dx = x - cx, dy = y - cy;
            const double d = std::sqrt(dx * dx + dy * dy);
            if (d > r)
                continue;
            const int shade = int(120 * (1 - d / r)) + int(random.bounded(6));
            line[x] = uchar(1 + std::clamp(shade + (dy < 0 ? 60 : 0) + (x / 16 % 2) * 20, 0, 254));
        }
    }
    return image;
}

QByteArray generatedCharacter()
{
    QList<QRgb> palette{qRgb(255, 0, 255)};
    for (int i = 1; i < 256; ++i)
        palette.append(qRgb(i, 255 - i, (i * 7) % 256));
    AcsWriter writer(kSide, kSide, palette, 0);
    writer.addState(QStringLiteral("Showing"), {QStringLiteral("a0")});
    writer.addState(QStringLiteral("IdlingLevel1"), {QStringLiteral("a1")});
    QRandomGenerator random(13);
    for (int i = 0; i < 600; ++i)
        writer.addImage(figure(i, random));
    for (int a = 0; a < 60; ++a) {
        AcsAnimation animation{QStringLiteral("a%1").arg(a), 2, {}, {}};
        for (int f = 0; f < 10; ++f) {
            AcsFrame frame;
            frame.images.append({quint32(a * 10 + f), 0, 0});
            frame.duration = 10;
            animation.frames.append(frame);
        }
        writer.addAnimation(animation);
    }
    return writer.write();
}

struct Figures {
    double show = 0;
    double decode = 0;
};

Figures measure(const char *label, const QString &path)
{
    const AcsFile file = AcsFile::load(path);
    qsizetype sink = 0;
    const double read = bestOf(10, [&] { sink += AcsFile::load(path).imageCount(); });
    const double show = bestOf(10, [&] {
        Agent agent;
        agent.Load(QStringLiteral("LQ"), path);
        sink += agent.Character(QStringLiteral("LQ")) ? 1 : 0;
    });
    const double decode = bestOf(5, [&] {
        for (int i = 0; i < file.imageCount(); ++i)
            sink += file.image(i).width();
    });
    const double compose = bestOf(3, [&] {
        for (const AcsAnimation &animation : file.animations())
            for (const AcsFrame &frame : animation.frames)
                sink += file.composeFrame(frame).width();
    });
    std::printf("%s: %.2f MB, %d images %d x %d\n", label, double(QFile(path).size()) / (1024.0 * 1024.0),
                file.imageCount(), file.width(), file.height());
    std::printf("  read %8.2f ms   show %8.2f ms   decode %8.2f ms   compose %8.2f ms%s\n", read, show, decode, compose,
                sink < 0 ? "" : "");
    return {show, decode};
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    measure("assets/LQ.ACS", QStringLiteral(LQ_SOURCE_DIR "/assets/LQ.ACS"));

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("generated.acs"));
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(generatedCharacter()) < 0) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return 1;
    }
    out.close();
    const Figures generated = measure("generated", path);
    std::printf("ratio: %.3f\n", generated.show / generated.decode);
    return 0;
}
