/*
 * Draws one frame of a round pink character with ears, snout, curly tail, bow tie and a coin in a
 * slot on its head, and defines its named animations as lists of poses. draw paints a transparent
 * square image from a Pose: it transforms the body around its feet and centre, then adds held
 * props and ambient props. The animation builders start every frame from rest() and change a few
 * Pose fields. Each frame carries a duration in hundredths of a second. animations() gathers them
 * in a fixed order, starting with a single-frame RestPose.
 */
#include "CharacterArt.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtMath>
#include <functional>

namespace CharacterArt {
namespace {

// Outline colour for every stroke drawn with outlinePen; it is also the fill of the coin slot and
// the outer stroke of arms and tail.
const QColor kOutline(92, 52, 64);
const QColor kBody(248, 184, 198);
const QColor kBodyLight(255, 222, 228);
const QColor kBodyShade(230, 146, 166);
const QColor kSnout(238, 150, 170);
const QColor kNostril(120, 60, 78);
const QColor kEye(40, 30, 36);
const QColor kBlush(244, 128, 152);
const QColor kMouth(150, 40, 60);
const QColor kTongue(246, 120, 140);
const QColor kTie(36, 70, 130);
const QColor kTieLight(70, 110, 180);
const QColor kGold(246, 196, 66);
const QColor kGoldDark(176, 120, 26);
const QColor kWhite(255, 255, 255);
const QColor kInk(60, 60, 70);

// Where the feet stand, and the body's centre above them.
constexpr double kBaseX = 64;
// The y axis grows downward, so body offsets are negative: the body centre sits at kBaseY + kBodyY
// = 72 in the image, before dy is added.
constexpr double kBaseY = 112;
constexpr double kBodyY = -40;
// Body radii; the top of the body is at kBodyY - kBodyRy = -73, just under the coin slot at -71.5.
constexpr double kBodyRx = 36;
constexpr double kBodyRy = 33;
// Shoulder point for the right side; the left side uses -kShoulderX.
constexpr double kShoulderX = 31;
constexpr double kShoulderY = -36;
constexpr double kArmLength = 15;

// Rounded caps and joins, so outlined paths and short strokes have no sharp ends.
QPen outlinePen(double width = 2.0)
{
    return QPen(kOutline, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// Angle in degrees, measured from straight down and swinging outward: 0 puts the right hand at
// (31, -21) below the shoulder, 90 at (46, -36), and 180 at (31, -51) above it. Negative angles
// swing across the body: -62 gives about (17.8, -29). The x sign mirrors the left hand.
QPointF hand(double angle, bool right)
{
    const double a = qDegreesToRadians(angle);
    return {(right ? 1 : -1) * (kShoulderX + kArmLength * std::sin(a)), kShoulderY + kArmLength * std::cos(a)};
}

// Draws the arm twice: a 12-wide outline stroke, then an 8-wide body stroke over it, leaving a
// 2-pixel outline on each side. Draws the hand last so it covers the stroke end.
void drawArm(QPainter &p, double angle, bool right)
{
    const QPointF shoulder((right ? 1 : -1) * kShoulderX, kShoulderY);
    const QPointF end = hand(angle, right);
    p.setPen(QPen(kOutline, 12, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(shoulder, end);
    p.setPen(QPen(kBody, 8, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(shoulder, end);
    p.setPen(outlinePen());
    p.setBrush(kBodyShade);
    p.drawEllipse(end, 5.5, 5.5);
}

// Each quadratic curve uses the centre as its control point, so the edges bow inward into a
// four-pointed star whose tips are r from the centre.
void drawStar(QPainter &p, QPointF at, double r, const QColor &colour)
{
    QPainterPath star;
    star.moveTo(at + QPointF(0, -r));
    star.quadTo(at, at + QPointF(r, 0));
    star.quadTo(at, at + QPointF(0, r));
    star.quadTo(at, at + QPointF(-r, 0));
    star.quadTo(at, at + QPointF(0, -r));
    p.setPen(QPen(kGoldDark, 1));
    p.setBrush(colour);
    p.drawPath(star);
}

// s scales the whole heart: the bottom tip is at 0.9s below `at`, and the dip between the lobes is
// 0.35s above it.
void drawHeart(QPainter &p, QPointF at, double s)
{
    QPainterPath heart;
    heart.moveTo(at + QPointF(0, s * 0.9));
    heart.cubicTo(at + QPointF(-s * 1.3, 0), at + QPointF(-s * 0.7, -s * 1.1), at + QPointF(0, -s * 0.35));
    heart.cubicTo(at + QPointF(s * 0.7, -s * 1.1), at + QPointF(s * 1.3, 0), at + QPointF(0, s * 0.9));
    p.setPen(QPen(QColor(150, 30, 50), 1.5));
    p.setBrush(QColor(232, 70, 94));
    p.drawPath(heart);
}

// Builds the rim from 2 * teeth equal arcs of 180/teeth degrees each, alternating between radius r
// and 0.78r. For example, r = 14 gives 10 teeth, drawn as 20 steps of 18 degrees. turn rotates the
// gear in degrees.
void drawGear(QPainter &p, QPointF at, double r, double turn, const QColor &colour)
{
    QPainterPath gear;
    const int teeth = r > 10 ? 10 : 7;
    for (int i = 0; i < teeth * 2; ++i) {
        const double a0 = qDegreesToRadians(turn + i * 180.0 / teeth);
        const double a1 = qDegreesToRadians(turn + (i + 1) * 180.0 / teeth);
        const double radius = i % 2 == 0 ? r : r * 0.78;
        const QPointF p0 = at + QPointF(radius * std::cos(a0), radius * std::sin(a0));
        const QPointF p1 = at + QPointF(radius * std::cos(a1), radius * std::sin(a1));
        // The first step only places the pen. Every later step joins to the previous one, which
        // draws the radial sides of the teeth.
        if (i == 0)
            gear.moveTo(p0);
        else
            gear.lineTo(p0);
        gear.lineTo(p1);
    }
    gear.closeSubpath();
    // The odd-even fill rule turns this inner circle into a hole of radius 0.3r.
    gear.addEllipse(at, r * 0.3, r * 0.3);
    gear.setFillRule(Qt::OddEvenFill);
    p.setPen(QPen(QColor(50, 60, 80), 1.5));
    p.setBrush(colour);
    p.drawPath(gear);
}

// Draws the hook as two cubic curves stroked 0.32s wide with round caps, then adds a separate dot
// 0.72s below `at`.
void drawQuestionMark(QPainter &p, QPointF at, double s)
{
    QPainterPath q;
    q.moveTo(at + QPointF(-s * 0.5, -s * 0.45));
    q.cubicTo(at + QPointF(-s * 0.5, -s * 1.1), at + QPointF(s * 0.6, -s * 1.1), at + QPointF(s * 0.5, -s * 0.45));
    q.cubicTo(at + QPointF(s * 0.45, -s * 0.1), at + QPointF(0, -s * 0.05), at + QPointF(0, s * 0.3));
    p.setPen(QPen(QColor(40, 80, 160), s * 0.32, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(q);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 80, 160));
    p.drawEllipse(at + QPointF(0, s * 0.72), s * 0.18, s * 0.18);
}

// Works in coordinates whose origin is the point between the feet, after draw has applied the pose
// transform. The order is the painting order: later parts cover earlier ones.
void drawBody(QPainter &p, const Pose &pose)
{
    // Tail, ears and feet lie behind the body.
    QPainterPath tail;
    tail.moveTo(33, -30);
    tail.cubicTo(44, -30, 47, -42, 40, -42);
    tail.cubicTo(35, -42, 37, -35, 43, -36);
    // Draws the tail like the arms: a wide outline stroke with a narrower body-coloured stroke
    // over it.
    p.setPen(QPen(kOutline, 4.5, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(tail);
    p.setPen(QPen(kBody, 2.0, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(tail);

    // side mirrors the ears and feet across x = 0.
    for (int side : {-1, 1}) {
        QPainterPath ear;
        ear.moveTo(side * 31, -58);
        ear.quadTo(side * 30, -82, side * 24, -84);
        ear.quadTo(side * 18, -78, side * 11, -68);
        ear.closeSubpath();
        p.setPen(outlinePen());
        p.setBrush(kBody);
        p.drawPath(ear);
        QPainterPath inner;
        inner.moveTo(side * 27, -64);
        inner.quadTo(side * 26, -77, side * 23.5, -78);
        inner.quadTo(side * 20, -74, side * 16, -68);
        inner.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(kSnout);
        p.drawPath(inner);

        p.setPen(outlinePen());
        p.setBrush(kBodyShade);
        // The feet, drawn before the body so that the body covers their tops.
        p.drawEllipse(QPointF(side * 15, -4), 8, 5.5);
    }

    // The light centre sits up and to the left, giving the body a highlight there.
    QRadialGradient shading(QPointF(-12, -58), 60);
    shading.setColorAt(0, kBodyLight);
    shading.setColorAt(0.55, kBody);
    shading.setColorAt(1, kBodyShade);
    p.setPen(outlinePen(2.2));
    p.setBrush(shading);
    p.drawEllipse(QPointF(0, kBodyY), kBodyRx, kBodyRy);

    // The coin in the slot on top.
    p.save();
    // Clips the coin between y -100 and -70. The coin spans -85 to -69, and the slot drawn after
    // restore covers its bottom, so the coin appears to sit in the slot.
    p.setClipRect(QRectF(-20, -100, 40, 30));
    p.setPen(QPen(kGoldDark, 1.8));
    p.setBrush(kGold);
    p.drawEllipse(QPointF(0, -77), 8, 8);
    p.setPen(QPen(kWhite, 1.6, Qt::SolidLine, Qt::RoundCap));
    // Qt arc angles are in sixteenths of a degree: the highlight starts at 100 degrees and spans
    // 60.
    p.drawArc(QRectF(-5, -82, 10, 10), 100 * 16, 60 * 16);
    p.restore();
    p.setPen(Qt::NoPen);
    p.setBrush(kOutline);
    p.drawRoundedRect(QRectF(-10, -71.5, 20, 4), 2, 2);

    if (pose.blush) {
        p.setPen(Qt::NoPen);
        p.setBrush(kBlush);
        p.drawEllipse(QPointF(-23, -37), 6.5, 4);
        p.drawEllipse(QPointF(23, -37), 6.5, 4);
    }

    // Eyes.
    const QPointF lookShift = pose.look * 2.5;
    for (int side : {-1, 1}) {
        const QPointF eye(side * 13, -51);
        switch (pose.eyes) {
        case Eyes::Open:
            p.setPen(Qt::NoPen);
            p.setBrush(kEye);
            p.drawEllipse(eye + lookShift, 4, 5.2);
            p.setBrush(kWhite);
            p.drawEllipse(eye + lookShift + QPointF(-1.4, -2), 1.6, 1.6);
            break;
        case Eyes::Wide:
            p.setPen(QPen(kEye, 1.6));
            p.setBrush(kWhite);
            p.drawEllipse(eye, 6.2, 6.8);
            p.setPen(Qt::NoPen);
            p.setBrush(kEye);
            p.drawEllipse(eye + lookShift, 3.2, 3.6);
            p.setBrush(kWhite);
            p.drawEllipse(eye + lookShift + QPointF(-1.2, -1.4), 1.2, 1.2);
            break;
        case Eyes::Closed: {
            QPainterPath lid;
            lid.moveTo(eye + QPointF(-5, -1));
            lid.quadTo(eye + QPointF(0, 3.5), eye + QPointF(5, -1));
            p.setPen(QPen(kEye, 2.2, Qt::SolidLine, Qt::RoundCap));
            p.setBrush(Qt::NoBrush);
            p.drawPath(lid);
            break;
        }
        case Eyes::Happy: {
            QPainterPath arc;
            arc.moveTo(eye + QPointF(-5, 2));
            arc.quadTo(eye + QPointF(0, -5), eye + QPointF(5, 2));
            p.setPen(QPen(kEye, 2.4, Qt::SolidLine, Qt::RoundCap));
            p.setBrush(Qt::NoBrush);
            p.drawPath(arc);
            break;
        }
        }
        // Brows are drawn after each eye of any kind. Brows other than Worried and Raised draw
        // nothing.
        p.setPen(QPen(kEye, 2, Qt::SolidLine, Qt::RoundCap));
        if (pose.brows == Brows::Worried)
            p.drawLine(QPointF(side * 18, -57), QPointF(side * 8, -61));
        else if (pose.brows == Brows::Raised)
            p.drawArc(QRectF(side * 13 - 6, -64, 12, 6), 20 * 16, 140 * 16);
    }

    // Snout.
    p.setPen(outlinePen());
    p.setBrush(kSnout);
    p.drawEllipse(QPointF(0, -37), 12.5, 8.5);
    p.setPen(Qt::NoPen);
    p.setBrush(kNostril);
    p.drawEllipse(QPointF(-4.5, -37), 2, 3);
    p.drawEllipse(QPointF(4.5, -37), 2, 3);

    // Mouth.
    QPainterPath mouth;
    // Smile, Frown and Flat are open strokes. Open and Half are filled shapes whose lower edge
    // dips by depth: Open's control point lies at y -8.4, Half's at -16.4. Only Open gets a
    // tongue.
    switch (pose.mouth) {
    case Mouth::Smile:
        mouth.moveTo(-7, -25);
        mouth.quadTo(0, -18, 7, -25);
        p.setPen(QPen(kOutline, 2, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        p.drawPath(mouth);
        break;
    case Mouth::Frown:
        mouth.moveTo(-6, -19.5);
        mouth.quadTo(0, -25, 6, -19.5);
        p.setPen(QPen(kOutline, 2, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        p.drawPath(mouth);
        break;
    case Mouth::Flat:
        p.setPen(QPen(kOutline, 2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(-5, -22), QPointF(5, -22));
        break;
    case Mouth::O:
        p.setPen(outlinePen(1.5));
        p.setBrush(kMouth);
        p.drawEllipse(QPointF(0, -22), 3.5, 4.2);
        break;
    case Mouth::Open:
    case Mouth::Half: {
        const double depth = pose.mouth == Mouth::Open ? 11 : 6;
        mouth.moveTo(-7.5, -26);
        mouth.quadTo(0, -26 + depth * 1.6, 7.5, -26);
        mouth.closeSubpath();
        p.setPen(outlinePen(1.6));
        p.setBrush(kMouth);
        p.drawPath(mouth);
        if (pose.mouth == Mouth::Open) {
            p.setPen(Qt::NoPen);
            p.setBrush(kTongue);
            p.drawEllipse(QPointF(0, -19), 3.8, 2.4);
        }
        break;
    }
    }

    // Bow tie.
    QPainterPath tie;
    // Two triangles meeting at the knot point (0, -11), which is then covered by a gold circle.
    tie.moveTo(0, -11);
    tie.lineTo(-11, -16.5);
    tie.lineTo(-11, -5.5);
    tie.closeSubpath();
    tie.moveTo(0, -11);
    tie.lineTo(11, -16.5);
    tie.lineTo(11, -5.5);
    tie.closeSubpath();
    p.setPen(QPen(QColor(18, 36, 70), 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(kTie);
    p.drawPath(tie);
    p.setPen(Qt::NoPen);
    p.setBrush(kTieLight);
    p.drawEllipse(QPointF(-7, -13), 2, 1.3);
    p.drawEllipse(QPointF(7, -13), 2, 1.3);
    p.setPen(QPen(QColor(18, 36, 70), 1.4));
    p.setBrush(kGold);
    p.drawEllipse(QPointF(0, -11), 3, 3);
}

// Props the character holds, drawn with the body so they move with it.
void drawHeldProp(QPainter &p, const Pose &pose)
{
    // draw calls this twice per pose: before the arms for the notebook, so the arms lie over it,
    // and after the arms for the magnifier and megaphone, so those lie in front of the hand.
    switch (pose.prop) {
    case Prop::Notebook: {
        // The translate and rotate stay inside save/restore, so only the notebook tilts. The
        // pencil below uses the untilted body coordinates.
        p.save();
        p.translate(-6, -14);
        p.rotate(-6);
        p.setPen(QPen(QColor(30, 80, 50), 1.8));
        p.setBrush(QColor(70, 160, 100));
        p.drawRoundedRect(QRectF(-17, -11, 34, 23), 2, 2);
        p.setPen(QPen(QColor(150, 150, 150), 1));
        p.setBrush(kWhite);
        p.drawRect(QRectF(-14.5, -8.5, 29, 18));
        p.setPen(QPen(QColor(200, 60, 60), 1));
        p.drawLine(QPointF(-10, -8), QPointF(-10, 9));
        // Number of scribbled lines, 0 to 4. The small addend keeps a product that lands a hair
        // below a whole number from losing a line. For example, phase 0.495 gives 1.98, so 1 line.
        const int lines = int(pose.phase * 4 + 0.001);
        for (int i = 0; i < 4; ++i) {
            const double y = -5 + i * 4;
            p.setPen(QPen(QColor(150, 190, 230), 0.8));
            p.drawLine(QPointF(-13, y + 1.5), QPointF(13, y + 1.5));
            if (i < lines) {
                p.setPen(QPen(kInk, 1.3, Qt::SolidLine, Qt::RoundCap));
                QPainterPath scribble;
                scribble.moveTo(-8, y);
                for (int k = 0; k < 5; ++k)
                    scribble.quadTo(-6 + k * 4, y - 2 + (k % 2) * 4, -4 + k * 4, y);
                p.drawPath(scribble);
            }
        }
        p.restore();
        // The pencil in the right hand, its tip on the line being written.
        const QPointF tip(-2 + 18 * std::fmod(pose.phase * 4, 1.0) - 10, -19 + int(pose.phase * 4) % 4 * 4);
        // The pencil points up and right from the tip. Its segments are graphite from 0 to 8
        // percent, bare wood from 8 to 25 percent, gold to the back end, and an eraser 6 percent
        // beyond it, all laid over a wider brown outline.
        const QPointF back = tip + QPointF(14, -20);
        p.setPen(QPen(QColor(120, 80, 20), 6.5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(tip, back);
        p.setPen(QPen(kGold, 4.5, Qt::SolidLine, Qt::FlatCap));
        p.drawLine(tip + (back - tip) * 0.25, back);
        p.setPen(QPen(QColor(235, 205, 160), 4.5, Qt::SolidLine, Qt::FlatCap));
        p.drawLine(tip + (back - tip) * 0.08, tip + (back - tip) * 0.25);
        p.setPen(QPen(kInk, 2.2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(tip, tip + (back - tip) * 0.08);
        p.setPen(QPen(QColor(240, 120, 140), 4.5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(back, back + (back - tip) * 0.06);
        break;
    }
    case Prop::Magnifier: {
        const QPointF h = hand(pose.rightArm, true);
        // The lens hangs 12 pixels up and to the left of the hand, with the handle running from
        // the hand to the lens edge.
        const QPointF lens = h + QPointF(-12, -12);
        p.setPen(QPen(QColor(90, 50, 20), 5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(h + QPointF(2, 2), lens + QPointF(6, 6));
        p.setPen(QPen(QColor(60, 60, 70), 3));
        p.setBrush(QColor(205, 232, 248));
        p.drawEllipse(lens, 10, 10);
        p.setPen(QPen(kWhite, 2, Qt::SolidLine, Qt::RoundCap));
        p.drawArc(QRectF(lens.x() - 7, lens.y() - 7, 14, 14), 100 * 16, 70 * 16);
        break;
    }
    case Prop::Megaphone: {
        const QPointF h = hand(pose.rightArm, true);
        QPolygonF cone;
        // The cone's narrow end is at the hand and its open end points up and right. The ellipse
        // is the open end.
        cone << h + QPointF(-2, 3) << h + QPointF(3, -2) << h + QPointF(16, -14) << h + QPointF(2, -22);
        p.setPen(QPen(QColor(150, 40, 30), 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(QColor(236, 90, 70));
        p.drawPolygon(cone);
        p.setBrush(QColor(255, 210, 120));
        p.drawEllipse(h + QPointF(9, -18), 3, 7.5);
        // Sound arcs from 0 to 3. announce passes phases 1/3, 2/3, 1, 1/3, which give 1, 2, 3 and
        // 1 arcs with radii 5, 9.5 and 14.
        const int arcs = int(pose.phase * 3 + 0.001);
        p.setPen(QPen(QColor(236, 90, 70), 2, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        for (int i = 0; i < arcs; ++i) {
            const double r = 5 + i * 4.5;
            p.drawArc(QRectF(h.x() + 11 - r, h.y() - 20 - r, 2 * r, 2 * r), 10 * 16, 70 * 16);
        }
        break;
    }
    default:
        break;
    }
}

// Props around the character, in the picture's own coordinates.
void drawAmbientProp(QPainter &p, const Pose &pose)
{
    // Drawn after the body and without its transform, so these props stay in place while the body
    // hops, tilts or shrinks.
    switch (pose.prop) {
    case Prop::Gears:
        // The larger gear (radius 14, 10 teeth) turns 72 degrees over a full phase. The smaller
        // one (radius 9, 7 teeth) turns 112 degrees the other way.
        drawGear(p, QPointF(104, 22), 14, pose.phase * 72, QColor(140, 160, 190));
        drawGear(p, QPointF(82, 10), 9, -pose.phase * 112 + 12, QColor(246, 196, 66));
        break;
    case Prop::Hearts:
        for (int i = 0; i < 3; ++i) {
            // The three hearts are a third of a cycle apart. Each rises 22 pixels, sways up to 3
            // pixels sideways, and shrinks from size 7 to 5 as t goes from 0 to 1.
            const double t = std::fmod(pose.phase + i / 3.0, 1.0);
            const QPointF base[] = {QPointF(22, 46), QPointF(106, 40), QPointF(96, 22)};
            drawHeart(p, base[i] + QPointF(std::sin(t * 6.28) * 3, -t * 22), 5 + 2 * (1 - t));
        }
        break;
    case Prop::Confetti: {
        const QColor colours[] = {QColor(232, 70, 94), QColor(70, 150, 230), QColor(246, 196, 66), QColor(90, 190, 110),
                                  QColor(170, 100, 210)};
        for (int i = 0; i < 18; ++i) {
            // Multiplying the index before taking the remainder spreads the 18 pieces over 116 by
            // 40 pixels. They all fall 46 pixels and spin a full turn over the phase.
            const double x = 6 + (i * 37) % 116;
            const double y = -10 + (i * 23) % 40 + pose.phase * 46;
            p.save();
            p.translate(x, y);
            p.rotate(i * 40 + pose.phase * 360);
            p.setPen(Qt::NoPen);
            p.setBrush(colours[i % 5]);
            if (i % 3 == 0)
                p.drawEllipse(QPointF(0, 0), 2.2, 2.2);
            else
                p.drawRect(QRectF(-3, -1.5, 6, 3));
            p.restore();
        }
        drawStar(p, QPointF(18, 24), 6 + 3 * std::sin(pose.phase * 6.28), kGold);
        drawStar(p, QPointF(110, 30), 6 + 3 * std::cos(pose.phase * 6.28), kGold);
        break;
    }
    case Prop::Thought: {
        p.setPen(QPen(QColor(120, 120, 140), 1.5));
        p.setBrush(kWhite);
        // The bubbles appear in stages. think passes phases 0.05, 0.38, 0.72 and then 1: the first
        // frame shows one dot, the second two, and from the third on the cloud with its question
        // mark.
        if (pose.phase > 0.0)
            p.drawEllipse(QPointF(92, 46), 2.5, 2.5);
        if (pose.phase > 0.3)
            p.drawEllipse(QPointF(99, 37), 4, 4);
        if (pose.phase > 0.6) {
            QPainterPath cloud;
            // simplified merges the five overlapping circles into one outline, so no inner circle
            // edges are stroked.
            for (const auto &c : {QPointF(96, 20), QPointF(108, 14), QPointF(118, 22), QPointF(110, 28), QPointF(100, 28)})
                cloud.addEllipse(c, 9, 8);
            p.drawPath(cloud.simplified());
            drawQuestionMark(p, QPointF(107, 21), 9);
        }
        break;
    }
    case Prop::Alert: {
        // The mark pulses between 0.82 and 1.18 of its size over a phase.
        const double s = 1.0 + 0.18 * std::sin(pose.phase * 6.28);
        p.save();
        p.translate(108, 22);
        p.scale(s, s);
        p.setPen(QPen(QColor(150, 20, 20), 1.5));
        p.setBrush(QColor(229, 57, 53));
        QPainterPath bar;
        bar.moveTo(-4.5, -16);
        bar.lineTo(4.5, -16);
        bar.lineTo(2, 5);
        bar.lineTo(-2, 5);
        bar.closeSubpath();
        p.drawPath(bar);
        p.drawEllipse(QPointF(0, 11), 3.2, 3.2);
        p.setPen(QPen(QColor(229, 57, 53), 2, Qt::SolidLine, Qt::RoundCap));
        // alert passes phase i/6, so the rays appear from frame 2 (phase 0.33) onward.
        if (pose.phase > 0.2) {
            p.drawLine(QPointF(-10, -14), QPointF(-15, -18));
            p.drawLine(QPointF(10, -14), QPointF(15, -18));
            p.drawLine(QPointF(-11, -3), QPointF(-17, -3));
            p.drawLine(QPointF(11, -3), QPointF(17, -3));
        }
        p.restore();
        break;
    }
    case Prop::Chart: {
        const QRectF board(4, 6, 40, 32);
        p.setPen(QPen(QColor(90, 70, 50), 2));
        p.setBrush(kWhite);
        p.drawRoundedRect(board, 2, 2);
        const QColor bars[] = {QColor(90, 190, 110), QColor(70, 150, 230), QColor(246, 160, 50)};
        const double heights[] = {9, 15, 22};
        p.setPen(Qt::NoPen);
        for (int i = 0; i < 3; ++i) {
            // Bars grow one after another: bar i reaches full height when 1.5 * phase - 0.25 * i
            // reaches 1. At phase 0.95, bars 0 and 1 are full and bar 2 is 20.35 of 22. At phase
            // 1, all three are full.
            const double h = heights[i] * std::clamp(pose.phase * 1.5 - i * 0.25, 0.0, 1.0);
            p.setBrush(bars[i]);
            p.drawRect(QRectF(11 + i * 10, 34 - h, 7, h));
        }
        p.setPen(QPen(QColor(80, 80, 80), 1.2));
        p.drawLine(QPointF(8, 34), QPointF(41, 34));
        break;
    }
    case Prop::Sparkle:
        if (!pose.body) // with the body there, the middle star would cover its face
            drawStar(p, QPointF(64, 74), 4 + 10 * pose.phase, kGold);
        drawStar(p, QPointF(34 - 10 * pose.phase, 50), 3 + 4 * pose.phase, QColor(255, 240, 150));
        drawStar(p, QPointF(96 + 10 * pose.phase, 46), 3 + 5 * pose.phase, QColor(255, 240, 150));
        break;
    default:
        break;
    }
}

} // namespace

QImage draw(const Pose &pose)
{
    // Premultiplied ARGB filled with transparent, so everything outside the drawing stays
    // see-through.
    QImage image(Side, Side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    // No body is drawn when body is false or scale is 0, as in the first frame of show and the
    // last frame of hide. The ambient props are still drawn.
    if (pose.body && pose.scale > 0) {
        p.save();
        // Qt applies these transforms to drawn points in reverse order. Points are first scaled
        // and tilted about the body centre (the kBodyY translate pair), then squashed vertically
        // about the feet, then moved to the feet position lowered by dy. A negative dy is a hop,
        // and squash keeps the feet on the baseline.
        p.translate(kBaseX, kBaseY + pose.dy);
        p.scale(1.0, pose.squash);
        p.translate(0, kBodyY);
        p.rotate(pose.tilt);
        p.scale(pose.scale, pose.scale);
        p.translate(0, -kBodyY);
        drawBody(p, pose);
        if (pose.prop == Prop::Notebook)
            drawHeldProp(p, pose);
        drawArm(p, pose.leftArm, false);
        drawArm(p, pose.rightArm, true);
        if (pose.prop == Prop::Magnifier || pose.prop == Prop::Megaphone)
            drawHeldProp(p, pose);
        p.restore();
    }
    drawAmbientProp(p, pose);
    return image;
}

} // namespace CharacterArt

namespace CharacterArt {
namespace {

Pose rest()
{
    return Pose{};
}

// Returns the rest pose with change applied to it, for single frames.
template<typename Change>
Pose with(Change change)
{
    Pose pose = rest();
    change(pose);
    return pose;
}

// An animation of count frames, frame i posed by change(pose, i) from the
// resting pose and shown for duration(i) hundredths of a second.
Animation sequence(const QString &name, int count, const std::function<int(int)> &duration,
                   const std::function<void(Pose &, int)> &change)
{
    // Every frame starts from a fresh rest pose, so a change only has to set the fields that
    // differ.
    Animation a{name, {}};
    for (int i = 0; i < count; ++i) {
        Pose pose = rest();
        change(pose, i);
        a.frames.append({pose, duration(i)});
    }
    return a;
}

// Duration function that gives every frame the same number of hundredths.
std::function<int(int)> every(int duration)
{
    return [duration](int) { return duration; };
}

// Appends a held closing pose and the return to rest.
Animation endingWith(Animation a, const Pose &last, int duration)
{
    // The held pose is followed by a 10-hundredth rest frame.
    a.frames.append({last, duration});
    a.frames.append({rest(), 10});
    return a;
}

Animation backToRest(Animation a)
{
    a.frames.append({rest(), 10});
    return a;
}

Animation showing()
{
    // Frame 0 has no body, only a sparkle at phase 0.3. Frames 1 to 4 grow the body from scale
    // 0.25 to 1 while the sparkle phase rises with it. The ending frame overshoots, with scale
    // 1.06 and squashed to 0.96, before rest.
    Animation a = sequence(QStringLiteral("show"), 5, [](int i) { return i == 0 ? 8 : 6; }, [](Pose &p, int i) {
        p.prop = Prop::Sparkle;
        p.body = i > 0;
        p.scale = i * 0.25;
        p.phase = i == 0 ? 0.3 : i * 0.25;
        p.eyes = Eyes::Closed;
    });
    return endingWith(a, with([](Pose &p) { p.scale = 1.06; p.squash = 0.96; p.eyes = Eyes::Happy; p.mouth = Mouth::Open; }), 10);
}

Animation hiding()
{
    // Frames 0 and 1 wave goodbye (arm at 150, then 120) for 15 each. Frames 2 to 5 shrink through
    // scales 1, 0.75, 0.5 and 0.25, with the sparkle phase equal to the scale. Frame 6 drops the
    // body and leaves a small sparkle.
    Animation a = sequence(QStringLiteral("hide"), 7, [](int i) { return i < 2 ? 15 : i < 6 ? 6 : 8; }, [](Pose &p, int i) {
        if (i < 2) {
            p.eyes = Eyes::Happy;
            p.rightArm = i == 0 ? 150 : 120;
            return;
        }
        p.prop = Prop::Sparkle;
        p.eyes = Eyes::Closed;
        p.scale = (6 - i) * 0.25;
        p.phase = i == 6 ? 0.2 : p.scale;
        p.body = i < 6;
    });
    return a; // ends small and sparkling; the service then hides the window
}

Animation speaking()
{
    // Four mouth shapes lasting 12, 10, 12 and 10. No rest frame is appended, so the sequence ends
    // on the smile.
    static const Mouth mouths[] = {Mouth::Open, Mouth::Half, Mouth::O, Mouth::Smile};
    static const double arms[] = {35, 40, 35, 25};
    return sequence(QStringLiteral("speak"), 4, [](int i) { return i % 2 ? 10 : 12; }, [](Pose &p, int i) {
        p.mouth = mouths[i];
        p.rightArm = arms[i];
        p.dy = i == 1 ? -1 : 0;
    });
}

Animation blink()
{
    return {QStringLiteral("blink"),
            {{rest(), 10}, {with([](Pose &p) { p.eyes = Eyes::Closed; }), 12}, {rest(), 10}}};
}

Animation lookAround()
{
    // Looks left, then up and right, for 50 each, then blinks before rest.
    return {QStringLiteral("lookaround"),
            {{with([](Pose &p) { p.look = {-1, 0}; }), 50},
             {with([](Pose &p) { p.look = {1, -0.3}; }), 50},
             {with([](Pose &p) { p.eyes = Eyes::Closed; }), 10},
             {rest(), 10}}};
}

Animation greet()
{
    // Six frames of 15 that alternate the waving arm between 130 and 165 and tilt between -2 and
    // 3, followed by rest.
    return backToRest(sequence(QStringLiteral("greet"), 6, every(15), [](Pose &p, int i) {
        p.eyes = Eyes::Happy;
        p.mouth = i % 2 ? Mouth::Open : Mouth::Half;
        p.blush = true;
        p.rightArm = i % 2 ? 165 : 130;
        p.tilt = i % 2 ? 3 : -2;
    }));
}

Animation announce()
{
    // Frame 0 only raises the megaphone. The phase formula makes frames 1 to 4 cycle through 1/3,
    // 2/3, 1 and 1/3, so the sound arcs grow and start again.
    return backToRest(sequence(QStringLiteral("announce"), 5, [](int i) { return i == 0 ? 15 : 18; }, [](Pose &p, int i) {
        p.prop = Prop::Megaphone;
        if (i == 0) {
            p.rightArm = 100;
            return;
        }
        p.rightArm = 118;
        p.phase = ((i - 1) % 3 + 1) / 3.0;
        p.mouth = i % 2 ? Mouth::Open : Mouth::Half;
        p.brows = Brows::Raised;
        p.leftArm = 40;
        p.dy = i % 2 ? -2 : 0;
    }));
}

Animation explain()
{
    const Animation a = sequence(QStringLiteral("explain"), 5, [](int i) { return i == 4 ? 60 : 18; }, [](Pose &p, int i) {
        p.prop = Prop::Chart;
        // The phase goes from 0 to 0.95 and the pointing arm rises from 95 to 127. The last frame
        // lasts 60. The ending pose sets phase 1 so every bar is full.
        p.phase = i / 4.0 * 0.95;
        p.leftArm = 95 + i * 8;
        p.look = {-1, -0.6};
        p.mouth = i % 2 ? Mouth::Half : Mouth::Smile;
    });
    return endingWith(a, with([](Pose &p) { p.prop = Prop::Chart; p.phase = 1; p.leftArm = 125; p.eyes = Eyes::Happy; }), 40);
}

Animation decline()
{
    const Animation a = sequence(QStringLiteral("decline"), 6, every(14), [](Pose &p, int i) {
        // Tilting between -9 and 9 degrees on alternate frames shakes the head.
        p.tilt = i % 2 ? 9 : -9;
        p.eyes = Eyes::Closed;
        p.mouth = Mouth::Frown;
        p.brows = Brows::Worried;
        p.leftArm = 60;
        p.rightArm = 60;
    });
    return endingWith(a, with([](Pose &p) { p.mouth = Mouth::Flat; p.brows = Brows::Worried; p.leftArm = 35; p.rightArm = 35; }), 50);
}

Animation write()
{
    const Animation a = sequence(QStringLiteral("write"), 9, every(16), [](Pose &p, int i) {
        p.prop = Prop::Notebook;
        // Scaling by 0.99 keeps phase * 4 below 4 on the last frame (3.96), so the pencil stays on
        // the fourth line and does not jump to a fifth.
        p.phase = i / 8.0 * 0.99;
        p.leftArm = -32;
        p.rightArm = -62 + (i % 2) * 6;
        p.look = {-0.4, 1};
        p.mouth = Mouth::Flat;
    });
    return endingWith(a, with([](Pose &p) { p.prop = Prop::Notebook; p.phase = 0.99; p.leftArm = -32; p.rightArm = -62; p.eyes = Eyes::Happy; }), 40);
}

Animation process()
{
    const Animation a = sequence(QStringLiteral("process"), 8, every(12), [](Pose &p, int i) {
        p.prop = Prop::Gears;
        // The phase runs 0 to 7/8 and never reaches 1, so the gears stop one step short of a full
        // cycle before the ending pose.
        p.phase = i / 8.0;
        p.look = {1, -1};
        p.mouth = Mouth::O;
        p.rightArm = 110 + (i % 2) * 20;
        p.leftArm = 20;
    });
    return endingWith(a, with([](Pose &p) { p.eyes = Eyes::Happy; p.rightArm = 150; }), 30);
}

Animation search()
{
    // The magnifier arm sweeps up and back. The eyes look up only while the arm is above 120, at
    // 128 and 140.
    static const double arms[] = {95, 110, 128, 140, 128, 110, 95};
    return backToRest(sequence(QStringLiteral("search"), 7, every(16), [](Pose &p, int i) {
        p.prop = Prop::Magnifier;
        p.rightArm = arms[i];
        p.look = {1, arms[i] > 120 ? -1.0 : 0.0};
        p.mouth = Mouth::O;
        p.brows = Brows::Raised;
        p.dy = i % 2 ? -1 : 0;
    }));
}

Animation pleased()
{
    return backToRest(sequence(QStringLiteral("pleased"), 6, every(15), [](Pose &p, int i) {
        p.prop = Prop::Hearts;
        p.phase = i / 6.0;
        p.eyes = Eyes::Happy;
        p.mouth = Mouth::Open;
        p.blush = true;
        p.leftArm = -20;
        p.rightArm = -20;
        p.tilt = i % 2 ? 4 : -4;
    }));
}

Animation congratulate()
{
    // The hop heights in pixels. Frames on the ground (0) are squashed to 0.95 and frames in the
    // air are stretched to 1.02.
    static const double hops[] = {0, -8, -12, -6, 0, -8, -12, 0};
    return backToRest(sequence(QStringLiteral("congratulate"), 8, every(12), [](Pose &p, int i) {
        p.prop = Prop::Confetti;
        p.phase = i / 8.0;
        p.dy = hops[i];
        p.squash = hops[i] == 0 ? 0.95 : 1.02;
        p.eyes = Eyes::Happy;
        p.mouth = Mouth::Open;
        p.blush = true;
        p.leftArm = 160;
        p.rightArm = 160;
    }));
}

Animation think()
{
    // The first three frames last 20 and the rest 30. The brows rise from frame 3, when the full
    // thought cloud is shown.
    return backToRest(sequence(QStringLiteral("think"), 6, [](int i) { return i >= 3 ? 30 : 20; }, [](Pose &p, int i) {
        p.prop = Prop::Thought;
        p.phase = std::min(1.0, i / 3.0 + 0.05);
        p.look = {1, -1};
        p.mouth = Mouth::Flat;
        p.rightArm = -50;
        p.tilt = 4;
        p.brows = i >= 3 ? Brows::Raised : Brows::None;
    }));
}

Animation alert()
{
    // Frame 1 is a short 8-hundredth jump 6 pixels up; every other frame lasts 16.
    return backToRest(sequence(QStringLiteral("alert"), 6, [](int i) { return i == 1 ? 8 : 16; }, [](Pose &p, int i) {
        p.prop = Prop::Alert;
        p.phase = i / 6.0;
        p.eyes = Eyes::Wide;
        p.mouth = Mouth::O;
        p.brows = Brows::Raised;
        p.dy = i == 1 ? -6 : 0;
        p.leftArm = 70;
        p.rightArm = 70;
    }));
}

} // namespace

QList<Animation> animations()
{
    // RestPose comes first as a single 10-hundredth frame; the others follow in this fixed order.
    return {{QStringLiteral("RestPose"), {{rest(), 10}}},
            showing(), hiding(), speaking(), blink(), lookAround(),
            announce(), greet(), explain(), decline(), write(), process(),
            search(), pleased(), congratulate(), think(), alert()};
}

} // namespace CharacterArt
