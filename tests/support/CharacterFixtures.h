#pragma once

#include "platform/agent/AcsFile.h"

#include <QByteArray>
#include <QImage>
#include <QRect>

// Character files with the traits of real ones that other programs wrote,
// made with the project's own writer. Every picture is indexed in a palette of
// 256 greys (index i is grey i) with index 0 transparent, unless said otherwise.
namespace CharacterFixtures {

QList<QRgb> greys();
// A w x h picture of transparent pixels with an opaque box of colour index
// `index` (grey `index`).
QImage boxPicture(QSize size, const QRect &box, int index = 200);

// Compressed image data for the stored bytes given: literals for the first
// `good` bytes, then a copy that reaches before the start of the output, then
// literals for every later byte and the end marker. damagedAt receives the byte
// of the data where the bad copy starts.
QByteArray streamDamagedAfter(const QByteArray &stored, qsizetype good, qsizetype &damagedAt);

// Every character below has a showing animation "show" of two frames, each
// 0.1 s, named in the Showing state. The comment says what they show.

// 64 x 64. Image 0 is a placeholder entry (one zero byte), frame 0 of "show"
// uses it alone; image 1 is a 20 x 10 box drawn at (4, 6) in frame 1 together
// with the placeholder image 3; image 2 is a placeholder no frame uses.
QByteArray placeholderCharacter();
// 40 x 40, a palette of no colours, no images, no animations, no states.
QByteArray colourlessCharacter();
// 1280 x 720. Image 0 is 1280 x 720 with an opaque box (100, 50, 300, 200);
// both frames show it at (0, 0).
QByteArray largeCharacter();
// 32 x 32. Image 0 is a 12 x 12 box of grey 100, image 1 one of grey 200.
// Frame 0 of "show" lists image 0 at (4, 4), then image 1 at (10, 10); frame 1
// lists image 1 at (10, 10), then image 0 at (4, 4). They overlap in (10, 10, 6, 6).
QByteArray overlappingCharacter();
// 64 x 64. Image 0 is 16 x 8, compressed, damaged after its bottom three rows
// (damagedAt receives the byte); both frames show it at (8, 4), so only
// (8, 9, 16, 3) is drawn.
QByteArray damagedCharacter(qsizetype &damagedAt);

} // namespace CharacterFixtures
