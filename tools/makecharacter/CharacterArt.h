#pragma once

#include <QImage>
#include <QList>
#include <QPointF>
#include <QString>

// The assistant: a round piggy bank in a navy bow tie with a gold coin in its
// slot, drawn with QPainter from a pose.
namespace CharacterArt {

constexpr int Side = 128;

enum class Eyes { Open, Closed, Happy, Wide };
enum class Mouth { Smile, Open, Half, O, Frown, Flat };
enum class Brows { None, Worried, Raised };
enum class Prop { None, Notebook, Gears, Magnifier, Hearts, Confetti, Thought, Alert, Megaphone, Chart, Sparkle };

struct Pose {
    double scale = 1.0;   // about the body's centre, for showing and hiding
    double dy = 0;        // hop
    double tilt = 0;      // degrees, for shaking the head
    double squash = 1.0;  // vertical stretch
    Eyes eyes = Eyes::Open;
    QPointF look;         // pupils' shift, -1..1
    Mouth mouth = Mouth::Smile;
    Brows brows = Brows::None;
    double leftArm = 15;  // degrees out from hanging down; 180 is straight up
    double rightArm = 15;
    bool blush = false;
    bool body = true;     // false draws the prop alone
    Prop prop = Prop::None;
    double phase = 0;     // 0..1, how far the prop's own motion has gone
};

QImage draw(const Pose &pose);

struct Frame {
    Pose pose;
    int duration; // hundredths of a second
};

struct Animation {
    QString name;
    QList<Frame> frames;
};

// Every animation of the character, with the standard states' ones first.
QList<Animation> animations();

} // namespace CharacterArt
