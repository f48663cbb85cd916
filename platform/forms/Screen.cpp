#include "platform/forms/Screen.h"

#include <QApplication>
#include <QCursor>

namespace {
std::optional<QPoint> &cursorOverride()
{
    static std::optional<QPoint> pos;
    return pos;
}

std::optional<QWidget *> &activeOverride()
{
    static std::optional<QWidget *> form;
    return form;
}
} // namespace

namespace Screen {
QPoint cursorPos() { return cursorOverride() ? *cursorOverride() : QCursor::pos(); }
void setCursorPosOverride(std::optional<QPoint> pos) { cursorOverride() = pos; }

QWidget *activeForm() { return activeOverride() ? *activeOverride() : QApplication::activeWindow(); }
void setActiveFormOverride(std::optional<QWidget *> form) { activeOverride() = form; }
} // namespace Screen
