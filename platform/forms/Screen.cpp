#include "platform/forms/Screen.h"

#include <QApplication>
#include <QCursor>
#include <QScreen>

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

std::optional<QRect> &workAreaOverride()
{
    static std::optional<QRect> area;
    return area;
}
} // namespace

namespace Screen {
QPoint cursorPos() { return cursorOverride() ? *cursorOverride() : QCursor::pos(); }
void setCursorPosOverride(std::optional<QPoint> pos) { cursorOverride() = pos; }

QWidget *activeForm() { return activeOverride() ? *activeOverride() : QApplication::activeWindow(); }
void setActiveFormOverride(std::optional<QWidget *> form) { activeOverride() = form; }

QRect workArea()
{
    if (workAreaOverride())
        return *workAreaOverride();
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}
void setWorkAreaOverride(std::optional<QRect> area) { workAreaOverride() = area; }
} // namespace Screen
