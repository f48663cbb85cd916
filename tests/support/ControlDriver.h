#pragma once

#include <QPoint>
#include <QStringList>
#include <QWidget>

class QWindow;

// Drives the XP-style controls as a user would, in an offscreen window: mouse
// events go through the window (so they reach whatever lies under the pointer,
// the caption or the glyph included), and the pointer that the hover polls read
// is placed through Screen. Points are in the coordinates of the widget given.
class PointerDriver
{
public:
    explicit PointerDriver(QWidget *window);
    ~PointerDriver();

    // Puts the pointer at p for the polls, without an event.
    void pointAt(const QWidget *widget, QPoint p);
    void pointAway();

    void move(const QWidget *widget, QPoint p);
    void press(const QWidget *widget, QPoint p, Qt::MouseButton button = Qt::LeftButton);
    void release(const QWidget *widget, QPoint p, Qt::MouseButton button = Qt::LeftButton);
    void click(const QWidget *widget, QPoint p);
    void doubleClick(const QWidget *widget, QPoint p);

private:
    QPoint inWindow(const QWidget *widget, QPoint p) const;
    QWindow *handle() const;

    QWidget *m_window;
};

// One tick of the control's hover-exit poll ("Timer1"), delivered as the timer
// delivers it. Fails the test when the poll is not running.
void tickPoll(QObject *control);
bool pollRunning(const QObject *control);
// A control's poll timer ("Timer1" unless named) as the control set it up:
// "running, 10 ms", "stopped, 10 ms", or "none".
QString pollTimer(const QObject *control, const char *name = "Timer1");

// Mouse-event arguments as a log line: "MouseMove 1 0 480 52".
QString mouseLine(const char *name, short Button, short Shift, float X, float Y);

// Connects a control's Click, MouseOut and mouse events (any that exist) to a log.
template<typename Control>
void logEvents(Control *control, QStringList *log)
{
    auto mouse = [log](const char *name) {
        return [log, name](short &Button, short &Shift, float &X, float &Y) {
            *log << mouseLine(name, Button, Shift, X, Y);
        };
    };
    QObject::connect(control, &Control::Click, control, [log] { *log << QStringLiteral("Click"); });
    QObject::connect(control, &Control::MouseDown, control, mouse("MouseDown"));
    QObject::connect(control, &Control::MouseMove, control, mouse("MouseMove"));
    QObject::connect(control, &Control::MouseUp, control, mouse("MouseUp"));
    if constexpr (requires { &Control::MouseOut; })
        QObject::connect(control, &Control::MouseOut, control, [log] { *log << QStringLiteral("MouseOut"); });
}
