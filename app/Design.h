#pragma once

#include <QFont>
#include <QRect>
#include <QIcon>
#include <QString>

class QWidget;
class xpcmdbutton;

// Places an XP-style command button as the windows' design does: the name, the
// pixel geometry, and the design values (caption, 宋体 9 pt) loaded through the
// control's own property loading.
xpcmdbutton *placeButton(QWidget *host, const char *name, const QRect &geometry, const QString &caption,
                         const QString &toolTip = QString());
// The same with a caption font other than 宋体 9 pt.
xpcmdbutton *placeButton(QWidget *host, const char *name, const QRect &geometry, const QString &caption,
                         const QFont &font);

// Whether a released key is Enter, the key that moves the focus on in the
// windows' text boxes (either Enter key of the keyboard).
bool isEnterKey(int key);

// The program icon, shown by every window that has one.
QIcon programIcon();
