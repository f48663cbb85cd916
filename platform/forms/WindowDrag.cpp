/*
 * Keeps one optional press record: move() answers nothing until a press sets it, and once the drag
 * distance is reached the dragging flag skips that test until release or cancel clears it.
 */
#include "platform/forms/WindowDrag.h"

#include <QApplication>

void WindowDrag::press(QPoint globalPos, QPoint windowPos) { m_pressed = Pressed{globalPos, windowPos}; }

std::optional<QPoint> WindowDrag::move(QPoint globalPos, Qt::MouseButtons held)
{
    if (!m_pressed)
        return std::nullopt;
    if (held == Qt::NoButton) {
        m_pressed.reset(); // the release went elsewhere
        return std::nullopt;
    }
    const QPoint travel = globalPos - m_pressed->pointer;
    if (!m_pressed->dragging && travel.manhattanLength() < QApplication::startDragDistance())
        return std::nullopt;
    m_pressed->dragging = true;
    return m_pressed->window + travel;
}

bool WindowDrag::release()
{
    // Read before the reset clears it.
    const bool dragged = dragging();
    m_pressed.reset();
    return dragged;
}
