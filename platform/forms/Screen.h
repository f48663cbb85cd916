#pragma once

#include <QPoint>
#include <QRect>
#include <optional>

class QWidget;

// The screen as the controls see it: a fixed 15 twips per pixel, the pointer
// position in screen pixels, the window that is active and the area windows
// open on. Tests set the last three.
namespace Screen {
constexpr int TwipsPerPixelX = 15;
constexpr int TwipsPerPixelY = 15;

QPoint cursorPos();
void setCursorPosOverride(std::optional<QPoint> pos);

QWidget *activeForm();
// A set override answers every query until it is cleared; nullptr is a valid
// answer ("no window is active").
void setActiveFormOverride(std::optional<QWidget *> form);

// The part of the primary screen that windows open on: the screen without its
// task bars and docks; empty without a screen. The main window and the
// dialogs are centred on it and the assistant starts on it, so that they are
// placed against one area and stand clear of each other on every screen.
QRect workArea();
void setWorkAreaOverride(std::optional<QRect> area);
} // namespace Screen
