#include "tests/support/WindowSystemKeys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWindow>

quint64 windowSystemTime()
{
    static quint64 time = 1000000;
    time += 33;
    return time;
}

void strikeKey(QWindow *window, int key, const QString &text, quint32 scanCode, quint32 keySym)
{
    for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent event(type, key, Qt::NoModifier, scanCode, keySym, 0, text);
        event.setTimestamp(windowSystemTime());
        QApplication::sendEvent(window, &event);
    }
}
