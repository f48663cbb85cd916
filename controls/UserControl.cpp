/*
 * Turns Qt mouse and key events of a control, and of chosen children through an event filter, into
 * handler calls with button, shift and position in the control's scale. routeMouse is the single
 * path for mouse events. It converts positions, substitutes a fixed origin for child moves when
 * one is given, suppresses MouseDown and Click around a double-click, and decides a click by where
 * the release lands. m_routedFrom names the source widget for the duration of one routed event. A
 * key press raises KeyDown and then KeyPress; a release raises KeyUp once.
 */
#include "controls/UserControl.h"

#include "controls/HoverPoll.h"
#include "platform/forms/Screen.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>

// Sends a child's mouse events to its control's handlers.
class ChildEventForwarder : public QObject
{
public:
    // Parented to the child, so it is deleted with it; mouse tracking lets moves with no button
    // held reach the filter.
    ChildEventForwarder(UserControl *control, QWidget *child, std::function<QPointF()> moveOrigin,
                        UserControl::ChildCoordinates coordinates)
        : QObject(child), m_control(control), m_moveOrigin(std::move(moveOrigin)), m_coordinates(coordinates)
    {
        child->setMouseTracking(true);
        child->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::MouseButtonRelease: {
            auto *child = static_cast<QWidget *>(watched);
            // Returning false lets a disabled child's events go on to Qt unrouted.
            if (!child->isEnabled())
                return false;
            m_control->routeMouse(child, static_cast<QMouseEvent *>(event), m_moveOrigin, m_coordinates);
            // Consumed, so the child itself never handles the event.
            return true;
        }
        default:
            return false;
        }
    }

private:
    UserControl *m_control;
    std::function<QPointF()> m_moveOrigin;
    UserControl::ChildCoordinates m_coordinates;
};

UserControl::UserControl(QWidget *parent)
    : QWidget(parent)
{
    // Tracking delivers moves with no button pressed, which the hover look and the start of the
    // poll rely on.
    setMouseTracking(true);
}

float UserControl::toScale(double pixels) const
{
    // Only twips mode multiplies; any other mode passes pixels through unchanged. toPixels below
    // is the inverse.
    return float(m_scaleMode == vbTwips ? pixels * Screen::TwipsPerPixelX : pixels);
}

double UserControl::toPixels(float value) const
{
    return m_scaleMode == vbTwips ? double(value) / Screen::TwipsPerPixelX : double(value);
}

QString UserControl::ambientDisplayName() const { return objectName(); }

QFont UserControl::ambientFont() const
{
    // A control with no parent takes the application font.
    return parentWidget() ? parentWidget()->font() : QApplication::font();
}

void UserControl::UserControl_MouseDown(short &, short &, float &, float &) {}
void UserControl::UserControl_MouseMove(short &, short &, float &, float &) {}
void UserControl::UserControl_MouseUp(short &, short &, float &, float &) {}

void UserControl::forwardChildEvents(QWidget *child, std::function<QPointF()> moveOrigin,
                                     ChildCoordinates coordinates)
{
    // The forwarder is owned by the child, so nothing here keeps or deletes it.
    new ChildEventForwarder(this, child, std::move(moveOrigin), coordinates);
}

// The position is the event's, relative to the widget that received it: the
// control itself or the forwarded child.
MouseArgs UserControl::argsAt(const QMouseEvent *event, Qt::MouseButtons buttons,
                              ChildCoordinates coordinates) const
{
    // The position is relative to the widget that received the event, so a child's own pixels pass
    // through unchanged in ChildPixels mode.
    const QPointF p = event->position();
    if (coordinates == ChildCoordinates::ChildPixels)
        return MouseArgs{buttonCode(buttons), shiftCode(event->modifiers()), float(p.x()), float(p.y())};
    return MouseArgs{buttonCode(buttons), shiftCode(event->modifiers()), toScale(p.x()), toScale(p.y())};
}

void UserControl::routeMouse(QWidget *source, QMouseEvent *event, const std::function<QPointF()> &moveOrigin,
                             ChildCoordinates coordinates)
{
    // Accepted before any handler runs, so the event does not propagate to the parent.
    event->accept();
    // Any handler may delete the control; every member access after a handler is guarded by this.
    const QPointer<UserControl> alive(this);
    m_routedFrom = source;
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        // A plain press clears the double-click flag, so the release after it can click again.
        m_doubleClickPressed = false;
        MouseArgs a = argsAt(event, event->button(), coordinates);
        UserControl_MouseDown(a.Button, a.Shift, a.X, a.Y);
        break;
    }
    case QEvent::MouseButtonDblClick:
        // The second press of a double-click is the double-click and nothing
        // else: no MouseDown, so no pressed look either.
        m_doubleClickPressed = true;
        UserControl_DblClick();
        break;
    case QEvent::MouseMove: {
        MouseArgs a = argsAt(event, event->buttons(), coordinates);
        if (moveOrigin) {
            const QPointF origin = moveOrigin();
            a.X = float(origin.x());
            a.Y = float(origin.y());
        }
        UserControl_MouseMove(a.Button, a.Shift, a.X, a.Y);
        break;
    }
    case QEvent::MouseButtonRelease: {
        // The release goes to the widget that took the press, with its own
        // position; the click area decides whether it clicks. The release
        // that ends a double-click is not a further click.
        const QWidget *area = m_clickArea == ClickArea::WholeControl ? this : source;
        // For example, a press on the caption and a release over the glyph: when the click area is
        // the source, the mapped point falls outside the caption's rectangle and no click follows;
        // with WholeControl it lies inside the control and clicks.
        const bool clicked = event->button() == Qt::LeftButton && !m_doubleClickPressed
            && area->rect().contains(source->mapTo(area, event->position()).toPoint());
        // Cleared before the handlers run, so the next press and release pair starts fresh even if
        // MouseUp raises further events.
        m_doubleClickPressed = false;
        MouseArgs a = argsAt(event, event->button(), coordinates);
        UserControl_MouseUp(a.Button, a.Shift, a.X, a.Y);
        // MouseUp runs before Click; if MouseUp deleted the control, Click is skipped.
        if (alive && clicked)
            UserControl_Click();
        break;
    }
    default:
        break;
    }
    // Cleared only when the control survives, since its members are gone otherwise.
    if (alive)
        m_routedFrom = nullptr;
}

// The control's own events carry no move origin, so moves report the pointer position in the
// control's scale.
void UserControl::mousePressEvent(QMouseEvent *event) { routeMouse(this, event, {}); }
void UserControl::mouseDoubleClickEvent(QMouseEvent *event) { routeMouse(this, event, {}); }
void UserControl::mouseMoveEvent(QMouseEvent *event) { routeMouse(this, event, {}); }
void UserControl::mouseReleaseEvent(QMouseEvent *event) { routeMouse(this, event, {}); }

void UserControl::keyPressEvent(QKeyEvent *event)
{
    event->accept();
    short keyCode = keyCodeOf(event);
    short shift = shiftCode(event->modifiers());
    const QPointer<UserControl> alive(this);
    UserControl_KeyDown(keyCode, shift);
    // A zero character code raises no KeyPress, and neither does a key whose KeyDown handler
    // deleted the control.
    short keyAscii = keyAsciiOf(event);
    if (alive && keyAscii != 0)
        UserControl_KeyPress(keyAscii);
}

void UserControl::keyReleaseEvent(QKeyEvent *event)
{
    event->accept();
    if (event->isAutoRepeat())
        return; // a held key raises KeyDown and KeyPress again, but KeyUp only once
    short keyCode = keyCodeOf(event);
    short shift = shiftCode(event->modifiers());
    UserControl_KeyUp(keyCode, shift);
}

// The MouseMove sequence in one call: it starts the poll, drops moves outside the scale bounds,
// raises the event, then draws the look with whether the left button alone is held, skipping the
// draw if raise deleted the control.
void UserControl::insideMouseMove(QTimer *timer, const short &Button, float X, float Y,
                                  const std::function<void()> &raise, const std::function<void(bool pressed)> &drawLook)
{
    switchOnHoverTimer(timer);
    if (!positionInside(X, Y, ScaleWidth(), ScaleHeight()))
        return;
    const QPointer<UserControl> alive(this);
    raise();
    if (alive)
        drawLook(Button == vbLeftButton);
}
