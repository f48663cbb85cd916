#pragma once

#include <QPoint>
#include <optional>

class QWidget;

// The screen as the controls see it: a fixed 15 twips per pixel, the pointer
// position in screen pixels and the window that is active. Tests set the last two.
namespace Screen {
constexpr int TwipsPerPixelX = 15;
constexpr int TwipsPerPixelY = 15;

QPoint cursorPos();
void setCursorPosOverride(std::optional<QPoint> pos);

QWidget *activeForm();
// A set override answers every query until it is cleared; nullptr is a valid
// answer ("no window is active").
void setActiveFormOverride(std::optional<QWidget *> form);
} // namespace Screen
