/*
 * Supplies the pieces of the hover-exit poll: a factory for a 10 ms timer, a start that leaves a
 * running timer's phase alone, and two inclusive bounds tests, one in client pixels for the tick
 * and one in scale units for MouseMove.
 */
#include "controls/HoverPoll.h"

#include "platform/forms/Screen.h"

#include <QTimer>
#include <QWidget>

QTimer *createHoverExitTimer(QObject *owner, bool running)
{
    auto *timer = new QTimer(owner);
    timer->setObjectName(QStringLiteral("Timer1"));
    timer->setInterval(10);
    if (running)
        timer->start();
    return timer;
}

void switchOnHoverTimer(QTimer *timer)
{
    if (!timer->isActive())
        timer->start();
}

bool pointerOutside(const QWidget *control)
{
    const QPoint p = control->mapFromGlobal(Screen::cursorPos());
    const double x = p.x();
    const double y = p.y();
    const double left = 0;
    const double top = 0;
    return x < left || y < top || x > left + control->width() || y > top + control->height();
}

bool positionInside(float X, float Y, float scaleWidth, float scaleHeight)
{
    return X >= 0 && X <= scaleWidth && Y >= 0 && Y <= scaleHeight;
}
