/*
 * Checks each move against the armed press; disarming before the emit makes dragStarted() fire at
 * most once per press.
 */
#include "controls/DragStart.h"

#include <QApplication>

void DragStart::move(QPoint globalPos, Qt::MouseButtons held)
{
    if (!m_pressedAt)
        return;
    if (held == Qt::NoButton) {
        m_pressedAt.reset(); // the release went elsewhere
        return;
    }
    if ((globalPos - *m_pressedAt).manhattanLength() < QApplication::startDragDistance())
        return;
    m_pressedAt.reset();
    emit dragStarted();
}
