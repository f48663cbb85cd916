#pragma once

#include <QObject>
#include <QPoint>

#include <optional>

// When a press becomes a drag. A press arms it at the pointer's screen
// position; a later move with a mouse button still held raises dragStarted()
// once the pointer has travelled the platform's drag distance from there
// (QApplication::startDragDistance(), as a Manhattan length, as Qt measures
// it), and disarms it. A release or a cancel (a double-click) disarms it too,
// so a press alone, a click or a double-click never starts a drag.
//
//   m_drag = new DragStart(this);
//   connect(m_drag, &DragStart::dragStarted, this, &Frame::startMovingTheWindow);
//   ... press: m_drag->press(event->globalPosition().toPoint());
//   ... move: m_drag->move(event->globalPosition().toPoint(), event->buttons());
//   ... release: m_drag->release();
class DragStart : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    void press(QPoint globalPos) { m_pressedAt = globalPos; }
    void move(QPoint globalPos, Qt::MouseButtons held);
    void release() { m_pressedAt.reset(); }
    void cancel() { m_pressedAt.reset(); }
    bool armed() const { return m_pressedAt.has_value(); }

signals:
    void dragStarted();

private:
    std::optional<QPoint> m_pressedAt;
};
