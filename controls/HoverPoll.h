#pragma once

class QObject;
class QTimer;
class QWidget;

// The hover-exit poll and the inside test that the XP-style controls share.
//
// A control that shows a hover look switches a 10 ms timer on from its
// MouseMove handling; each tick asks whether the pointer has left and, when it
// has, the control stops the timer, raises MouseOut and draws its resting look
// (each control fixes the order of these three steps):
//
//   Timer1 = createHoverExitTimer(this);                 // stopped, like the command button's
//   connect(Timer1, &QTimer::timeout, this, &xpcheckbox::Timer1_Timer);
//   ... in UserControl_MouseMove: switchOnHoverTimer(Timer1); then the inside test
//   if (!positionInside(X, Y, ScaleWidth(), ScaleHeight())) return;
//   void xpcheckbox::Timer1_Timer() {
//       if (!pointerOutside(this)) return;
//       ... stop Timer1, raise MouseOut, redraw ...
//   }
//
// The poll looks neither at the mouse buttons nor at the enabled state; a
// pointer that leaves while a button is held is found outside like any other.

// A timer named "Timer1" with the poll's 10 ms interval, owned by owner,
// stopped unless running is true.
QTimer *createHoverExitTimer(QObject *owner, bool running = false);

// Switches the poll on from MouseMove handling. A running timer keeps its
// rhythm: moves arriving faster than the interval must not postpone the tick.
void switchOnHoverTimer(QTimer *timer);

// True when the pointer (Screen::cursorPos(), so tests can place it) lies
// outside the control's client area, in the control's client pixels. A pointer
// on a bound counts as inside, including the column x = width and the row
// y = height just beyond the last pixel.
bool pointerOutside(const QWidget *control);

// The inside test of MouseMove: 0 <= X <= width and 0 <= Y <= height, with the
// position and the bounds in the control's own scale (bounds count as inside).
bool positionInside(float X, float Y, float scaleWidth, float scaleHeight);
