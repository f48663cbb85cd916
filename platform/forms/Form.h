#pragma once

#include "platform/forms/Application.h"

#include <QDialog>
#include <QHash>
#include <QSet>
#include <functional>

class QLabel;
class QLineEdit;
class QComboBox;

// A window of the program: fixed pixel geometry, the design's background
// RGB(236,233,216) and 宋体 9 pt, centred on the screen when first shown, and a
// fixed single border with the close box only, unless told otherwise. Esc does
// not close it (no button of the program is a cancel button); the close box
// closes it like its cancel button.
class Form : public QDialog
{
    Q_OBJECT
public:
    explicit Form(QWidget *parent = nullptr);

    void setClientSize(int width, int height);
    // Resizable border with minimise and maximise boxes (the main window).
    void setSizable(int width, int height);

    // Closes the form; its owner deletes it once the modal call has returned.
    void Unload();

    static QColor designBackground();

    // Where a window of that frame size opens: centred on a screen's available area.
    static QPoint centredIn(const QRect &area, const QSize &frame);

    // Sets the text of a label that placeLabel placed, by the rule of its
    // design texts, so that a text set while the program runs shows whole.
    static void setLabelText(QLabel *label, const QString &text);

protected:
    // Intrinsic controls placed at design positions.
    // A word-wrapping label keeps its box; any other runs on to the window's
    // edge when its text is wider than the box, and when even that is too
    // narrow, wraps there and grows downwards to hold its lines.
    QLabel *placeLabel(const char *name, const QRect &geometry, const QString &text, bool wordWrap = false);
    // Every box keeps to the one rule of TextLimits: at most maxLength UTF-16
    // units (0 for no limit), whole characters only, valid text only.
    QLineEdit *placeTextBox(const char *name, const QRect &geometry, int maxLength = 0);
    // At most 8 units, "*" for every character, no input method.
    QLineEdit *placePasswordBox(const char *name, const QRect &geometry);
    // A pick-only list (editable = false) or one that also takes typed text,
    // valid text only.
    QComboBox *placeList(const char *name, const QRect &geometry, bool editable = false);

    // Calls the handler with the key code of every key released in the widget
    // that was also pressed there: the widget's KeyUp event. The release of a
    // key pressed elsewhere (the Enter that closed a message box, a Tab that
    // brought the focus here) raises nothing, even when the key was held and
    // its repeated presses came here. A held key raises it once: when it is
    // let go, or at its first repeat where the window system does not mark
    // the repeats as such. A key pressed in a list's open popup is pressed in
    // the list.
    void connectKeyUp(QWidget *widget, std::function<void(int)> handler);

    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    struct KeyUp {
        std::function<void(int)> handler;
        QSet<int> pressed; // keys pressed in the widget and not yet released
    };
    static void keyPressedIn(KeyUp &keyUp, const QKeyEvent *key);
    void keyUpEvent(KeyUp &keyUp, QEvent *event);

    bool m_centred = false;
    QHash<QObject *, KeyUp> m_keyUp;
    QHash<QObject *, QObject *> m_popupOf; // a list's popup view: the list
};
