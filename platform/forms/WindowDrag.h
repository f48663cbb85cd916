#pragma once

#include <QPoint>
#include <Qt>

#include <optional>

// Moves a window with the pointer, keeping the point grabbed under it. A press
// arms it with the pointer's and the window's screen positions. A move with a
// mouse button still held starts the drag once the pointer has travelled the
// platform's drag distance from the press (QApplication::startDragDistance(),
// as a Manhattan length, as Qt measures it); from that move on until the
// release, move() answers where the window goes: its position at the press
// plus the pointer's whole travel, so the window catches up at once and then
// follows. A release or a cancel (a double-click) ends it, so a press alone, a
// click or a double-click moves nothing.
//
//   ... press: m_drag.press(event->globalPosition().toPoint(), window->pos());
//   ... move: if (const auto to = m_drag.move(event->globalPosition().toPoint(), event->buttons()))
//                 window->move(*to);
//   ... release: if (!m_drag.release()) it was a click
class WindowDrag
{
public:
    void press(QPoint globalPos, QPoint windowPos);
    // Where the window goes for the pointer at globalPos; nothing until the
    // pointer has travelled the drag distance with a button held.
    std::optional<QPoint> move(QPoint globalPos, Qt::MouseButtons held);
    // Ends the gesture; true when it had become a drag.
    bool release();
    void cancel() { m_pressed.reset(); }
    bool armed() const { return m_pressed.has_value(); }
    bool dragging() const { return m_pressed && m_pressed->dragging; }

private:
    struct Pressed {
        QPoint pointer;
        QPoint window;
        bool dragging = false;
    };
    std::optional<Pressed> m_pressed;
};
