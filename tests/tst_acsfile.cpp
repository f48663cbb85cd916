#include "platform/agent/AcsCompression.h"
#include "platform/agent/AcsFile.h"
#include "platform/agent/AcsWriter.h"
#include "tests/support/CharacterFixtures.h"

#include <QProcess>
#include <QRegularExpression>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

namespace {

QString characterPath()
{
    return QStringLiteral(LQ_SOURCE_DIR "/assets/LQ.ACS");
}

QByteArray characterBytes()
{
    QFile file(characterPath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

quint32 u32At(const QByteArray &bytes, qsizetype at)
{
    return quint32(quint8(bytes[at])) | quint32(quint8(bytes[at + 1])) << 8 | quint32(quint8(bytes[at + 2])) << 16 |
           quint32(quint8(bytes[at + 3])) << 24;
}

void putU32(QByteArray &bytes, qsizetype at, quint32 value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = char((value >> (8 * i)) & 0xFF);
}

void putU16(QByteArray &bytes, qsizetype at, quint16 value)
{
    bytes[at] = char(value & 0xFF);
    bytes[at + 1] = char(value >> 8);
}

// Packs a stream written as '0' and '1' characters (spaces ignored), first
// bit first, into bytes the way the format stores it: the lowest bit of each
// byte first, after the leading zero byte.
QByteArray packBits(const QString &bits)
{
    QByteArray out(1, '\0');
    int used = 8;
    for (QChar c : bits) {
        if (c == QLatin1Char(' '))
            continue;
        if (used == 8) {
            out.append('\0');
            used = 0;
        }
        if (c == QLatin1Char('1'))
            out[out.size() - 1] = char(quint8(out.back()) | (1 << used));
        ++used;
    }
    return out + QByteArray(6, char(0xFF));
}

// Every block a locator points at: [offset, offset + size) of the header's
// four, the localized information, each image and each animation.
QList<QPair<quint32, quint32>> locators(const QByteArray &bytes)
{
    QList<QPair<quint32, quint32>> all;
    for (int i = 0; i < 4; ++i)
        all.append({u32At(bytes, 4 + 8 * i), u32At(bytes, 8 + 8 * i)});
    all.append({u32At(bytes, all[0].first + 4), u32At(bytes, all[0].first + 8)});
    const quint32 imageList = all[2].first;
    for (quint32 i = 0; i < u32At(bytes, imageList); ++i)
        all.append({u32At(bytes, imageList + 4 + 12 * i), u32At(bytes, imageList + 8 + 12 * i)});
    qsizetype at = all[1].first;
    const quint32 animations = u32At(bytes, at);
    at += 4;
    for (quint32 i = 0; i < animations; ++i) {
        const quint32 length = u32At(bytes, at);
        at += 4 + 2 * (length + (length ? 1 : 0));
        all.append({u32At(bytes, at), u32At(bytes, at + 4)});
        at += 8;
    }
    return all;
}

QList<QRgb> greyPalette()
{
    QList<QRgb> palette;
    for (int i = 0; i < 256; ++i)
        palette.append(qRgb(i, i, i));
    return palette;
}

// A small file with one animation of one frame showing image 0.
QByteArray oneImageFile(int width, int height, const QByteArray &stored, bool compressed, int charSide = 32)
{
    AcsWriter writer(charSide, charSide, greyPalette(), 0);
    writer.addStoredImage(width, height, stored, compressed);
    AcsFrame frame;
    frame.images.append({0, 0, 0});
    frame.duration = 10;
    writer.addAnimation({QStringLiteral("one"), 2, {}, {frame}});
    return writer.write();
}

// The smallest rectangle holding every pixel that is not fully transparent.
QRect opaqueBounds(const QImage &image)
{
    QRect bounds;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) != 0)
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

const QStringList kNamedAnimations{
    QStringLiteral("announce"), QStringLiteral("greet"),   QStringLiteral("explain"), QStringLiteral("decline"),
    QStringLiteral("hide"),     QStringLiteral("write"),   QStringLiteral("process"), QStringLiteral("search"),
    QStringLiteral("pleased"),  QStringLiteral("congratulate"), QStringLiteral("think"), QStringLiteral("alert")};

} // namespace

class TestAcsFile : public QObject
{
    Q_OBJECT

private slots:
    void ourCharacterReadsBack()
    {
        const AcsFile file = AcsFile::load(characterPath());
        QCOMPARE(file.width(), 128);
        QCOMPARE(file.height(), 128);
        QCOMPARE(file.palette().size(), 256);
        QCOMPARE(file.transparentIndex(), 0);
        QVERIFY(file.balloon().has_value());
        for (const QString &state : {QStringLiteral("Showing"), QStringLiteral("Hiding"), QStringLiteral("Speaking"),
                                      QStringLiteral("IdlingLevel1")})
            QVERIFY2(!file.stateAnimations(state).isEmpty(), qPrintable(state));
        QCOMPARE(file.stateAnimations(QStringLiteral("Hiding")), QStringList{QStringLiteral("hide")});

        for (const QString &name : kNamedAnimations + file.stateAnimations(QStringLiteral("Speaking"))) {
            const AcsAnimation *animation = file.animation(name);
            QVERIFY2(animation, qPrintable(name));
            QVERIFY2(animation->frames.size() >= 4, qPrintable(name));
            for (const AcsFrame &frame : animation->frames) {
                QVERIFY(frame.duration > 0);
                const QImage composed = file.composeFrame(frame);
                QCOMPARE(composed.size(), QSize(128, 128));
                QVERIFY(composed.pixelColor(0, 0).alpha() == 0); // the corners are transparent
            }
        }
        // The resting pose shows the character: plenty of opaque pixels.
        const QImage rest = file.composeFrame(file.animation(QStringLiteral("RestPose"))->frames.first());
        int opaque = 0;
        for (int y = 0; y < rest.height(); ++y)
            for (int x = 0; x < rest.width(); ++x)
                opaque += qAlpha(rest.pixel(x, y)) == 255 ? 1 : 0;
        QVERIFY(opaque > 128 * 128 / 4);

        int compressed = 0;
        for (int i = 0; i < file.imageCount(); ++i)
            compressed += file.imageCompressed(i) ? 1 : 0;
        QVERIFY(compressed > 0);
        QVERIFY(QFileInfo(characterPath()).size() < 600 * 1024);
    }

    void animationNamesIgnoreCase()
    {
        const AcsFile file = AcsFile::load(characterPath());
        QVERIFY(file.animation(QStringLiteral("GREET")));
        QVERIFY(file.animation(QStringLiteral("Greet")) == file.animation(QStringLiteral("greet")));
        QVERIFY(!file.animation(QStringLiteral("dance")));
    }

    void inspectorListsEverything()
    {
        const QString inspector = QStringLiteral(LQ_BINARY_DIR "/tools/acsinspect/acsinspect");
        QVERIFY2(QFileInfo::exists(inspector), "build the acsinspect tool first");
        QTemporaryDir dir;
        QProcess run;
        run.start(inspector, {characterPath(), dir.filePath(QStringLiteral("images"))});
        QVERIFY(run.waitForFinished(60000));
        QCOMPARE(run.exitCode(), 0);
        const QString out = QString::fromUtf8(run.readAllStandardOutput());
        QVERIFY(out.contains(QStringLiteral("size: 128 x 128")));
        QVERIFY(out.contains(QStringLiteral("palette: 256 colours")));
        QVERIFY(out.contains(QStringLiteral("transparent index: 0")));

        const AcsFile file = AcsFile::load(characterPath());
        for (const AcsAnimation &animation : file.animations())
            QVERIFY2(out.contains(QStringLiteral("animation %1: %2 frames\n").arg(animation.name).arg(animation.frames.size())),
                     qPrintable(animation.name));
        const QStringList pngs = QDir(dir.filePath(QStringLiteral("images"))).entryList({QStringLiteral("*.png")});
        QCOMPARE(pngs.size(), file.imageCount());
        const QImage first(dir.filePath(QStringLiteral("images/") + pngs.first()));
        QCOMPARE(first.size(), file.imageSize(0));
        QVERIFY(first.hasAlphaChannel());
        QCOMPARE(first.pixelColor(0, 0).alpha(), 0);

        QFile broken(dir.filePath(QStringLiteral("broken.acs")));
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write(characterBytes().left(1000));
        broken.close();
        run.start(inspector, {broken.fileName(), dir.filePath(QStringLiteral("none"))});
        QVERIFY(run.waitForFinished(60000));
        QCOMPARE(run.exitCode(), 1);
        QVERIFY(run.readAllStandardError().startsWith("error: "));
    }

    // A character with placeholders and a damaged image: the inspector names
    // each, writes a picture for every image that has one, and succeeds.
    void inspectorReportsEmptyAndDamagedImages()
    {
        QTemporaryDir dir;
        qsizetype damagedAt = 0;
        AcsWriter writer(64, 64, greyPalette(), 0);
        writer.addImage(CharacterFixtures::boxPicture(QSize(8, 8), QRect(1, 1, 6, 6)), AcsWriter::Storage::Plain);
        writer.addPlaceholderImage();
        QByteArray stored(acsStride(30) * 20, '\7');
        writer.addStoredImage(30, 20, CharacterFixtures::streamDamagedAfter(stored, 333, damagedAt), true);
        writer.addPlaceholderImage();
        QFile file(dir.filePath(QStringLiteral("odd.acs")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(writer.write());
        file.close();

        QProcess run;
        run.start(QStringLiteral(LQ_BINARY_DIR "/tools/acsinspect/acsinspect"), {file.fileName(), dir.filePath(QStringLiteral("images"))});
        QVERIFY(run.waitForFinished(60000));
        QCOMPARE(run.exitCode(), 0);
        const QStringList lines = QString::fromUtf8(run.readAllStandardOutput()).split(QLatin1Char('\n'));
        QStringList imageLines = lines.filter(QRegularExpression(QStringLiteral("^images?[ :]")));
        QCOMPARE(imageLines.size(), 4);
        QCOMPARE(imageLines[0], QStringLiteral("image 1: empty"));
        QCOMPARE(imageLines[1], QStringLiteral("image 2: damaged at byte %1, rest left transparent").arg(damagedAt));
        QCOMPARE(imageLines[2], QStringLiteral("image 3: empty"));
        QVERIFY2(imageLines[3].startsWith(QStringLiteral("images: 4 (1 compressed, 2 empty, 1 damaged), written to ")),
                 qPrintable(imageLines[3]));
        QCOMPARE(QDir(dir.filePath(QStringLiteral("images"))).entryList({QStringLiteral("*.png")}),
                 (QStringList{QStringLiteral("image0000.png"), QStringLiteral("image0002.png")}));
    }

    void decodesWorkedExamples_data()
    {
        QTest::addColumn<QByteArray>("compressed");
        QTest::addColumn<QByteArray>("expected");

        // The region header of the format description's own example.
        QTest::newRow("region header")
            << QByteArray::fromHex("0040000410D0908042ED9801B7FFFFFFFFFFFF")
            << QByteArray::fromHex("20000000" "01000000" "00000000" "A8000000" "00000000" "00000000" "00000000" "00000000");

        // A 5 x 3 picture, a frame of index 1 around a bar of index 2, rows of
        // 8 bytes (5 padded to a multiple of 4) from the bottom up.
        QTest::newRow("framed bar")
            << packBits(QStringLiteral("0 10000000"             // literal 01
                                       "1 0 000000 10 1"        // copy 4 from 1 back: 01 01 01 01
                                       "0 00000000"             // literal 00
                                       "1 0 000000 0"           // copy 2 from 1 back: 00 00
                                       "0 10000000"             // literal 01
                                       "0 01000000"             // literal 02
                                       "1 0 000000 0"           // copy 2 from 1 back: 02 02
                                       "0 10000000"             // literal 01
                                       "1 0 111000 10 0"        // copy 3 from 8 back: 00 00 00
                                       "1 0 111100 110 11"      // copy 8 from 16 back: the first row again
                                       "1 111 11111111111111111111")) // end
            << QByteArray::fromHex("0101010101000000" "0102020201000000" "0101010101000000");
    }

    void decodesWorkedExamples()
    {
        QFETCH(QByteArray, compressed);
        QFETCH(QByteArray, expected);
        const AcsCompression::Decoded decoded = AcsCompression::decompress(compressed, expected.size());
        QCOMPARE(decoded.data.toHex(' '), expected.toHex(' '));
        QVERIFY(!decoded.damaged);
    }

    void compressedImageGivesExactPixels()
    {
        const QByteArray stored = packBits(QStringLiteral("0 10000000 1 0 000000 10 1 0 00000000 1 0 000000 0"
                                                          "0 10000000 0 01000000 1 0 000000 0 0 10000000"
                                                          "1 0 111000 10 0 1 0 111100 110 11 1 111 11111111111111111111"));
        const AcsFile file = AcsFile::parse(oneImageFile(5, 3, stored, true));
        const QImage image = file.image(0);
        QCOMPARE(image.size(), QSize(5, 3));
        const QList<QByteArray> rows{"\1\1\1\1\1", "\1\2\2\2\1", "\1\1\1\1\1"};
        for (int y = 0; y < 3; ++y)
            QCOMPARE(QByteArray(reinterpret_cast<const char *>(image.constScanLine(y)), 5), rows[y]);
        QCOMPARE(image.pixelColor(1, 1), QColor(2, 2, 2));
        QCOMPARE(image.pixelColor(0, 0), QColor(1, 1, 1));
    }

    // Rows are stored bottom-up and padded to a multiple of 4 bytes, also for
    // widths where a byte-sized mask would cut the stride short.
    void plainImageRowsAndStride_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("5") << 5;
        QTest::newRow("8") << 8;
        QTest::newRow("253") << 253;
        QTest::newRow("254") << 254;
        QTest::newRow("300") << 300;
    }

    void plainImageRowsAndStride()
    {
        QFETCH(int, width);
        const int height = 3;
        const qsizetype stride = (width + 3) / 4 * 4;
        QByteArray stored(stride * height, '\0');
        for (int row = 0; row < height; ++row) // stored row 0 is the bottom one
            for (int x = 0; x < width; ++x)
                stored[row * stride + x] = char(10 + 10 * row + (x == width - 1 ? 5 : 0));
        const AcsFile file = AcsFile::parse(oneImageFile(width, height, stored, false, 512));
        const QImage image = file.image(0);
        QCOMPARE(image.pixelIndex(0, 0), 30);
        QCOMPARE(image.pixelIndex(width - 1, 0), 35);
        QCOMPARE(image.pixelIndex(width - 1, 2), 15);
        QCOMPARE(image.pixelIndex(0, 1), 20);
    }

    void zeroWidthImageIsEmpty()
    {
        const AcsFile file = AcsFile::parse(oneImageFile(0, 3, QByteArray(), false));
        QVERIFY(file.image(0).isNull());
        QCOMPARE(file.composeFrame(file.animations().first().frames.first()).size(), QSize(32, 32));
    }

    void paletteIsStoredBlueGreenRed()
    {
        QList<QRgb> palette(256, qRgb(0, 0, 0));
        palette[1] = qRgb(0x11, 0x22, 0x33);
        AcsWriter writer(16, 16, palette, 0);
        const QByteArray bytes = writer.write();
        QVERIFY(bytes.contains(QByteArray::fromHex("33221100")));
        QCOMPARE(AcsFile::parse(bytes).palette().at(1), qRgb(0x11, 0x22, 0x33));
    }

    void compressionRoundTrips_data()
    {
        QTest::addColumn<QByteArray>("data");
        QRandomGenerator random(7);
        QByteArray noise(6000, '\0');
        for (char &c : noise)
            c = char(random.bounded(256));
        QByteArray small(3000, '\0');
        for (char &c : small)
            c = char(random.bounded(3));
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("one byte") << QByteArray(1, 'x');
        QTest::newRow("long run") << QByteArray(20000, char(7));
        QTest::newRow("noise") << noise;
        QTest::newRow("far repeat") << noise + QByteArray(100, 'a') + noise; // needs 20-bit distances
        QTest::newRow("few values") << small;
    }

    void compressionRoundTrips()
    {
        QFETCH(QByteArray, data);
        const QByteArray packed = AcsCompression::compress(data);
        QCOMPARE(packed.front(), '\0');
        QVERIFY(packed.endsWith(QByteArray(6, char(0xFF))));
        const AcsCompression::Decoded decoded = AcsCompression::decompress(packed, data.size());
        QVERIFY(!decoded.damaged);
        QVERIFY(decoded.data == data);
        if (data.size() > 10000)
            QVERIFY(packed.size() < data.size());
    }

    // Decoding stops at the first bad code: what came before it stays, every
    // later byte keeps the fill value (9 here), and the damage is placed at the
    // byte where the bad code starts (the leading zero byte is byte 0).
    void damagedStreamsStopAtTheFirstBadCode_data()
    {
        QTest::addColumn<QByteArray>("compressed");
        QTest::addColumn<QByteArray>("expected");
        QTest::addColumn<qsizetype>("damagedAt");
        QTest::newRow("copy before the start")
            << packBits(QStringLiteral("0 10000000 1 0 110000 0 1 111 11111111111111111111")) // copy 2 from 4 back
            << QByteArray::fromHex("0109090909") << qsizetype(2);
        QTest::newRow("copy partly before the start")
            << packBits(QStringLiteral("0 10000000 0 01000000 1 0 010000 10 0 1 111 11111111111111111111")) // 3 from 3 back
            << QByteArray::fromHex("0102090909") << qsizetype(3);
        QTest::newRow("literals after a bad copy are not drawn")
            << packBits(QStringLiteral("0 10000000 1 0 110000 0 0 01000000 0 01000000 1 111 11111111111111111111"))
            << QByteArray::fromHex("0109090909") << qsizetype(2);
        QTest::newRow("output past the end")
            << packBits(QStringLiteral("0 10000000 1 0 000000 1110 111")) << QByteArray::fromHex("0101010101") << qsizetype(2);
        QTest::newRow("no end marker")
            << packBits(QStringLiteral("0 01000000")).chopped(6) << QByteArray::fromHex("0209090909") << qsizetype(3);
        QTest::newRow("length prefix too long")
            << packBits(QStringLiteral("0 10000000 1 0 000000 111111111111")) << QByteArray::fromHex("0109090909")
            << qsizetype(2);
        QTest::newRow("empty input") << QByteArray() << QByteArray::fromHex("0909090909") << qsizetype(0);
    }

    void damagedStreamsStopAtTheFirstBadCode()
    {
        QFETCH(QByteArray, compressed);
        QFETCH(QByteArray, expected);
        QFETCH(qsizetype, damagedAt);
        const AcsCompression::Decoded decoded = AcsCompression::decompress(compressed, 5, char(9));
        QVERIFY(decoded.damaged);
        QCOMPARE(decoded.data.toHex(), expected.toHex());
        QCOMPARE(decoded.damagedAt, damagedAt);
    }

    // A damaged image keeps the pixels decoded before the damage and leaves
    // every later one transparent; the file still loads.
    void damagedImagesKeepWhatCameBefore_data()
    {
        QTest::addColumn<bool>("compressed");
        QTest::addColumn<qsizetype>("good"); // stored bytes before the damage
        QTest::newRow("compressed, bad copy after 50 bytes") << true << qsizetype(50);
        QTest::newRow("compressed, bad copy at once") << true << qsizetype(0);
        QTest::newRow("plain, data ends after 70 bytes") << false << qsizetype(70);
    }

    void damagedImagesKeepWhatCameBefore()
    {
        QFETCH(bool, compressed);
        QFETCH(qsizetype, good);
        const int width = 13, height = 9;
        const qsizetype stride = acsStride(width);
        QByteArray stored(stride * height, '\0');
        for (qsizetype i = 0; i < stored.size(); ++i)
            stored[i] = char(1 + i % 200);
        qsizetype damagedAt = good;
        const QByteArray data =
            compressed ? CharacterFixtures::streamDamagedAfter(stored, good, damagedAt) : stored.left(good);
        const AcsDecodedImage decoded = AcsFile::parse(oneImageFile(width, height, data, compressed)).decodeImage(0);
        QCOMPARE(decoded.damagedAt, damagedAt);
        QCOMPARE(decoded.image.size(), QSize(width, height));
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const qsizetype at = stride * (height - 1 - y) + x; // rows are stored from the bottom up
                const int expected = at < good ? quint8(stored[at]) : 0;
                QCOMPARE(decoded.image.pixelIndex(x, y), expected);
            }
        }
        QCOMPARE(decoded.image.pixelColor(width - 1, 0).alpha(), 0);
    }

    void wholeImagesAreNotDamaged()
    {
        const AcsFile file = AcsFile::load(characterPath());
        for (int i = 0; i < file.imageCount(); ++i)
            QCOMPARE(file.decodeImage(i).damagedAt, qsizetype(-1));
        const QByteArray stored(acsStride(5) * 3 - 3, '\1'); // the last row's padding left out
        QCOMPARE(AcsFile::parse(oneImageFile(5, 3, stored, false)).decodeImage(0).damagedAt, qsizetype(-1));
    }

    // Placeholder entries, a single zero byte each, are empty images: the
    // file loads, and a frame that uses one draws nothing of it.
    void placeholderEntriesAreEmptyImages()
    {
        const AcsFile file = AcsFile::parse(CharacterFixtures::placeholderCharacter());
        QCOMPARE(file.imageCount(), 4);
        for (int i : {0, 2, 3}) {
            QVERIFY(file.imageIsPlaceholder(i));
            QVERIFY(file.image(i).isNull());
            QCOMPARE(file.imageSize(i), QSize(0, 0));
        }
        QVERIFY(!file.imageIsPlaceholder(1));
        const QList<AcsFrame> &frames = file.animation(QStringLiteral("show"))->frames;
        const QImage first = file.composeFrame(frames[0]);
        QCOMPARE(first.size(), QSize(64, 64));
        QVERIFY(opaqueBounds(first).isEmpty());
        QCOMPARE(opaqueBounds(file.composeFrame(frames[1])), QRect(4, 6, 20, 10));
    }

    void paletteOfNoColoursLoads()
    {
        const AcsFile file = AcsFile::parse(CharacterFixtures::colourlessCharacter());
        QVERIFY(file.palette().isEmpty());
        QCOMPARE(file.imageCount(), 0);
        QCOMPARE(QSize(file.width(), file.height()), QSize(40, 40));
    }

    // The limit on picture sizes is the memory a picture needs, not a side:
    // wide real characters load, sizes that would need gigabytes do not.
    void pictureSizeLimit_data()
    {
        QTest::addColumn<QSize>("character");
        QTest::addColumn<QSize>("image");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("1280 x 720") << QSize(1280, 720) << QSize(1280, 720) << true;
        QTest::newRow("one wide side") << QSize(40000, 16) << QSize(40000, 16) << true;
        QTest::newRow("a 5000 x 5000 image") << QSize(64, 64) << QSize(5000, 5000) << true;
        QTest::newRow("65535 x 65535 character") << QSize(65535, 65535) << QSize(1, 1) << false;
        QTest::newRow("8192 x 8192 character") << QSize(8192, 8192) << QSize(1, 1) << false;
        QTest::newRow("65535 x 60000 image") << QSize(64, 64) << QSize(65535, 60000) << false;
        QTest::newRow("8192 x 4097 image") << QSize(64, 64) << QSize(8192, 4097) << false;
    }

    void pictureSizeLimit()
    {
        QFETCH(QSize, character);
        QFETCH(QSize, image);
        QFETCH(bool, accepted);
        AcsWriter writer(character.width(), character.height(), greyPalette(), 0);
        writer.addStoredImage(image.width(), image.height(), QByteArray::fromHex("00") + QByteArray(6, char(0xFF)), true);
        const QByteArray bytes = writer.write();
        if (!accepted) {
            QVERIFY_THROWS_EXCEPTION(AcsError, AcsFile::parse(bytes));
            return;
        }
        const AcsFile file = AcsFile::parse(bytes);
        QCOMPARE(file.imageSize(0), image);
        QCOMPARE(QSize(file.width(), file.height()), character);
    }

    void largeCharacterDraws()
    {
        const AcsFile file = AcsFile::parse(CharacterFixtures::largeCharacter());
        const QImage frame = file.composeFrame(file.animation(QStringLiteral("show"))->frames[0]);
        QCOMPARE(frame.size(), QSize(1280, 720));
        QCOMPARE(opaqueBounds(frame), QRect(100, 50, 300, 200));
    }

    void truncatedFilesAreRefused()
    {
        const QByteArray bytes = characterBytes();
        QVERIFY(!bytes.isEmpty());
        QList<qsizetype> cuts{0, 3, 4, 20, 35};
        for (const auto &[offset, size] : locators(bytes)) {
            cuts << offset << offset + 1 << offset + size / 2;
            if (size > 0)
                cuts << offset + size - 1;
        }
        for (qsizetype cut = 0; cut < bytes.size(); cut += 997)
            cuts << cut;
        for (qsizetype cut : cuts) {
            if (cut >= bytes.size())
                continue;
            QVERIFY_THROWS_EXCEPTION(AcsError, AcsFile::parse(bytes.left(cut)));
        }
    }

    void corruptFilesAreRefused_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        const QByteArray good = characterBytes();
        const quint32 character = u32At(good, 4);
        const quint32 animations = u32At(good, 12);
        const quint32 images = u32At(good, 20);
        const quint32 firstImage = u32At(good, images + 4);
        auto patched = [&good](auto change) {
            QByteArray bytes = good;
            change(bytes);
            return bytes;
        };

        QTest::newRow("not a character file") << patched([](QByteArray &b) { putU32(b, 0, 0x12345678); });
        QTest::newRow("locator past the end") << patched([](QByteArray &b) { putU32(b, 12, 0xFFFFFFF0); });
        QTest::newRow("locator size past the end") << patched([](QByteArray &b) { putU32(b, 16, 0x7FFFFFFF); });
        QTest::newRow("image locator past the end") << patched([&](QByteArray &b) { putU32(b, images + 8, 0x7FFFFFFF); });
        QTest::newRow("absurd image count") << patched([&](QByteArray &b) { putU32(b, images, 0xFFFFFFFF); });
        QTest::newRow("absurd animation count") << patched([&](QByteArray &b) { putU32(b, animations, 0x40000000); });
        QTest::newRow("absurd name length") << patched([&](QByteArray &b) { putU32(b, animations + 4, 0x7FFFFFFF); });
        QTest::newRow("image data past its block") << patched([&](QByteArray &b) { putU32(b, firstImage + 6, 0x7FFFFFFF); });
        QTest::newRow("absurd image size") << patched([&](QByteArray &b) {
            putU16(b, firstImage + 1, 60000);
            putU16(b, firstImage + 3, 60000);
        });
        QTest::newRow("absurd character size") << patched([&](QByteArray &b) {
            putU16(b, character + 28, 65535);
            putU16(b, character + 30, 65535);
        });
        QTest::newRow("older compound-document format")
            << QByteArray::fromHex("D0CF11E0A1B11AE1") + QByteArray(504, '\0');
        QTest::newRow("no character height") << patched([&](QByteArray &b) { putU16(b, character + 30, 0); });
        QTest::newRow("empty file") << QByteArray();

        QList<QRgb> tooMany(300, qRgb(1, 2, 3));
        QTest::newRow("palette of 300 colours") << AcsWriter(16, 16, tooMany, 0).write();
        AcsWriter missing(16, 16, greyPalette(), 0);
        AcsFrame frame;
        frame.images.append({5, 0, 0});
        missing.addAnimation({QStringLiteral("a"), 2, {}, {frame}});
        QTest::newRow("frame uses a missing image") << missing.write();
        AcsWriter oneByte(16, 16, greyPalette(), 0);
        oneByte.addPlaceholderImage();
        QByteArray notPlaceholder = oneByte.write();
        notPlaceholder[qsizetype(u32At(notPlaceholder, u32At(notPlaceholder, 20) + 4))] = '\1';
        QTest::newRow("one-byte image block that is not zero") << notPlaceholder;

        // Twenty thousand animations that all point at one block of 2000
        // frames: every entry is valid alone, together they would be 40 million frames.
        AcsWriter one(16, 16, greyPalette(), 0);
        one.addStoredImage(1, 1, QByteArray(4, '\1'), false);
        AcsAnimation big{QStringLiteral("a"), 2, {}, {}};
        AcsFrame small;
        small.images.append({0, 0, 0});
        big.frames = QList<AcsFrame>(2000, small);
        one.addAnimation(big);
        QByteArray aliased = one.write();
        const quint32 list = u32At(aliased, 12);
        const QByteArray entry = aliased.mid(list + 4, 4 + 4 + 8);
        const qsizetype newList = aliased.size();
        aliased.append(QByteArray(4, '\0'));
        putU32(aliased, newList, 20000);
        for (int i = 0; i < 20000; ++i)
            aliased.append(entry);
        putU32(aliased, 12, quint32(newList));
        putU32(aliased, 16, quint32(aliased.size() - newList));
        QTest::newRow("blocks read over and over") << aliased;
    }

    void corruptFilesAreRefused()
    {
        QFETCH(QByteArray, bytes);
        QVERIFY_THROWS_EXCEPTION(AcsError, AcsFile::parse(bytes));
    }

    void missingFileIsRefused()
    {
        QVERIFY_THROWS_EXCEPTION(AcsError, AcsFile::load(QStringLiteral("/nonexistent/LQ.ACS")));
    }

    // Random damage anywhere in the file gives either a readable character or
    // an AcsError, never anything worse.
    void mutatedFilesAreSafe()
    {
        const QByteArray good = characterBytes();
        QRandomGenerator random(2024);
        int refused = 0;
        for (int round = 0; round < 300; ++round) {
            QByteArray bytes = good;
            const int changes = 1 + int(random.bounded(8));
            for (int i = 0; i < changes; ++i) {
                // Damage the small structured part at the start and end more often than the pictures.
                const qsizetype at = random.bounded(4) == 0 ? random.bounded(qint64(bytes.size()))
                                     : random.bounded(2) ? random.bounded(qint64(std::min<qsizetype>(2000, bytes.size())))
                                                         : bytes.size() - 1 - random.bounded(qint64(4000));
                bytes[at] = char(random.bounded(256));
            }
            try {
                const AcsFile file = AcsFile::parse(bytes);
                for (int i = 0; i < file.imageCount(); ++i)
                    QVERIFY(file.image(i).size() == file.imageSize(i));
                for (const AcsAnimation &animation : file.animations())
                    for (const AcsFrame &frame : animation.frames)
                        QCOMPARE(file.composeFrame(frame).size(), QSize(file.width(), file.height()));
            } catch (const AcsError &) {
                ++refused;
            }
        }
        QVERIFY(refused > 0);
    }
};

QTEST_GUILESS_MAIN(TestAcsFile)
#include "tst_acsfile.moc"
