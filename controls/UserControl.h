#pragma once

#include "controls/EventArgs.h"

#include <QFont>
#include <QStringList>
#include <QWidget>
#include <functional>

class QMouseEvent;
class QTimer;

// The base of the XP-style controls: what the forms runtime gives a user
// control, in one place.
//
// Events. Qt's mouse and key events reach the control's own handlers, which
// subclasses override, with the arguments in local variables passed by
// reference (see EventArgs.h):
//   press (any button) -> UserControl_MouseDown
//   move (always, with or without buttons; the control tracks the mouse) -> UserControl_MouseMove
//   release -> UserControl_MouseUp, then, for the left button released over
//             the widget that was pressed, UserControl_Click; with
//             setClickArea(ClickArea::WholeControl), for the left button
//             released anywhere over the control, whether the press was on
//             the control or on one of its forwarded children
//   second press of a double-click -> UserControl_DblClick only, in place of
//             UserControl_MouseDown; its release raises UserControl_MouseUp
//             and no UserControl_Click. A double-click so runs MouseDown,
//             MouseUp, Click, DblClick, MouseUp.
//   key press -> UserControl_KeyDown, then UserControl_KeyPress when the key
//             produces a character; key release -> UserControl_KeyUp
// X and Y are in the control's current scale. A disabled control gets none of
// these. Tab and Shift+Tab move the focus and raise nothing. A handler raises
// its event to the host with a signal of the same name; connections are direct,
// so the host's handler runs at once and may change the arguments, and the
// control goes on when it returns. The host may destroy the control from a
// handler (a window closing from a Click): the routing stops there.
//
// Child forwarding. forwardChildEvents(child) sends a child's click, press,
// move and release to the same handlers, with the child's own X and Y in the
// control's scale; given a moveOrigin, a move reports that point (in the
// control's scale) instead, as the caption label does with its left and top.
// A child with a pixel scale of its own (a picture box) is forwarded with
// ChildPixels: its X and Y stay in its own pixels. While a handler runs for a
// routed event, routedFrom() names the widget it happened on.
//
// Scale. A control keeps a scale mode, twips (1) or pixels (3); ScaleWidth and
// ScaleHeight are its client size in that scale, and toScale/toPixels convert.
//
// Persistence. PropertyChanged(name) marks a property changed (the host would
// save the control); ambientDisplayName() (the object name on its form) and
// ambientFont() (the font of the host) are the defaults of "Caption" and "Font".
class UserControl : public QWidget
{
    Q_OBJECT
public:
    enum : short { vbTwips = 1, vbPixels = 3 };

    explicit UserControl(QWidget *parent = nullptr);

    short ScaleMode() const { return m_scaleMode; }
    void setScaleMode(short mode) { m_scaleMode = mode; }
    float ScaleWidth() const { return toScale(width()); }
    float ScaleHeight() const { return toScale(height()); }
    float toScale(double pixels) const;
    double toPixels(float value) const;

    // The control's own enabled flag, whatever its host's state.
    bool ownEnabled() const { return !testAttribute(Qt::WA_ForceDisabled); }

    QString ambientDisplayName() const;
    QFont ambientFont() const;

    // The properties marked changed since creation (or the last clear), in order.
    QStringList changedProperties() const { return m_changed; }
    void clearChangedProperties() { m_changed.clear(); }

protected:
    void PropertyChanged(const QString &name) { m_changed << name; }

    virtual void UserControl_Click() {}
    virtual void UserControl_DblClick() {}
    virtual void UserControl_KeyDown(short &KeyCode, short &Shift) { Q_UNUSED(KeyCode) Q_UNUSED(Shift) }
    virtual void UserControl_KeyPress(short &KeyAscii) { Q_UNUSED(KeyAscii) }
    virtual void UserControl_KeyUp(short &KeyCode, short &Shift) { Q_UNUSED(KeyCode) Q_UNUSED(Shift) }
    virtual void UserControl_MouseDown(short &Button, short &Shift, float &X, float &Y);
    virtual void UserControl_MouseMove(short &Button, short &Shift, float &X, float &Y);
    virtual void UserControl_MouseUp(short &Button, short &Shift, float &X, float &Y);

    // Where a left-button release must lie to click: over the widget that was
    // pressed (the control or a forwarded child), or anywhere over the control.
    enum class ClickArea { PressedWidget, WholeControl };
    void setClickArea(ClickArea area) { m_clickArea = area; }

    enum class ChildCoordinates { ControlScale, ChildPixels };
    void forwardChildEvents(QWidget *child, std::function<QPointF()> moveOrigin = {},
                            ChildCoordinates coordinates = ChildCoordinates::ControlScale);
    QWidget *routedFrom() const { return m_routedFrom; }

    // The inside test of MouseMove as the hovering controls run it: switches
    // the poll timer on (always, first); only when (X, Y) lies inside the
    // scale rectangle, raise() raises MouseMove to the host and then, unless
    // the host destroyed the control, drawLook(pressed) draws, with pressed
    // true when Button, as the host's handler left it, is the left button alone.
    void insideMouseMove(QTimer *timer, const short &Button, float X, float Y, const std::function<void()> &raise,
                         const std::function<void(bool pressed)> &drawLook);

    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;

private:
    friend class ChildEventForwarder;
    // Routes a mouse event that happened on source (the control or a forwarded
    // child) to the handlers.
    void routeMouse(QWidget *source, QMouseEvent *event, const std::function<QPointF()> &moveOrigin,
                    ChildCoordinates coordinates = ChildCoordinates::ControlScale);
    MouseArgs argsAt(const QMouseEvent *event, Qt::MouseButtons buttons, ChildCoordinates coordinates) const;

    short m_scaleMode = vbPixels;
    QStringList m_changed;
    QWidget *m_routedFrom = nullptr;
    bool m_doubleClickPressed = false;
    ClickArea m_clickArea = ClickArea::PressedWidget;
};
