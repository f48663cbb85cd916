#pragma once

#include <Qt>

class QKeyEvent;

// The arguments the controls raise with their mouse and key events. Controls
// keep them in local variables and pass them by reference to their handlers and
// signals, so a host's handler may change them and the control reads back what
// the handler left:
//
//   MouseArgs a = ...;               // from UserControl, already in the control's scale
//   emit MouseMove(a.Button, a.Shift, a.X, a.Y);
//   if (a.Button == vbLeftButton) ...
//
// Button: 1 left, 2 right, 4 middle, added together for a move with several held.
// Shift:  1 Shift, 2 Ctrl, 4 Alt, added together.
// X, Y:   single precision, in the control's current scale (pixels or twips).
struct MouseArgs {
    short Button = 0;
    short Shift = 0;
    float X = 0;
    float Y = 0;
};

constexpr short vbLeftButton = 1;
constexpr short vbRightButton = 2;
constexpr short vbMiddleButton = 4;

short buttonCode(Qt::MouseButtons buttons);
short shiftCode(Qt::KeyboardModifiers modifiers);

// KeyCode of a key event: the Windows virtual-key number (13 Enter, 32 Space,
// 65..90 letters, 48..57 digits, 112.. F keys, 37..40 arrows...); 0 for keys
// without one.
short keyCodeOf(const QKeyEvent *event);
// KeyAscii of a key event: the character the key produces (13 for Enter, 32 for
// Space, 8 for Backspace), or 0 when it produces none.
short keyAsciiOf(const QKeyEvent *event);
