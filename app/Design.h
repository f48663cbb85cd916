#pragma once

#include <QFont>
#include <QRect>
#include <QIcon>
#include <QString>

#include <initializer_list>

class QLabel;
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

class Form;

// Gives a dialog its design: its name, caption, the program icon and its
// fixed client size in pixels.
void placeDialog(Form *dialog, const char *name, const QString &caption, int width, int height);

// The program icon, shown by every window that has one.
QIcon programIcon();

// The dialogs' instruction text: dark red RGB(192,0,0), 宋体 10.5 pt (the label
// is placed word-wrapping inside its design box).
void styleInstructions(QLabel *label);

// A label of a window's design: name, pixel geometry and caption (UTF-8).
struct LabelDesign {
    const char *name;
    QRect geometry;
    const char *text;
};

// Sets the tab order of the controls in the order given.
void setTabOrderChain(std::initializer_list<QWidget *> controls);
