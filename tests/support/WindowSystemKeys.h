#pragma once

#include <QString>
#include <QtGlobal>

class QWindow;

// Key events as the window system delivers them, with the key's scan code,
// its key symbol and the time of the window system's clock: what the program
// tells repeats of a held key by. QTest's key events carry none of these.

// The window system's clock, in ms: each call a later time than the last.
quint64 windowSystemTime();

// A key struck once: its press, then its release, each at a time of its own.
void strikeKey(QWindow *window, int key, const QString &text, quint32 scanCode, quint32 keySym);
