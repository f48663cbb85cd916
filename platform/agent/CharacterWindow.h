#pragma once

#include "platform/agent/AcsFile.h"
#include "platform/forms/WindowDrag.h"

#include <QImage>
#include <QWidget>
#include <functional>

// The character on the desktop: a frameless, always-on-top window without a
// background that shows one frame at a time, shaped to the frame's opaque
// pixels so that it also looks right where the desktop cannot blend windows.
// It never takes the focus or becomes the active window, and no close request
// removes it. A drag with the left button moves it, the point grabbed staying
// under the pointer; a press and release without a drag over it is a click.
class CharacterWindow : public QWidget
{
public:
    using ClickHandler = std::function<void(Qt::MouseButton, Qt::KeyboardModifiers, QPoint globalPos)>;

    CharacterWindow(QSize size, ClickHandler onClick);
    void setFrame(const QImage &frame, const QRegion &shape);

protected:
    void paintEvent(QPaintEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QImage m_frame;
    ClickHandler m_onClick;
    bool m_pressed = false;
    WindowDrag m_drag;
};

// The speech balloon: a rounded box with the text, its tail pointing at the
// character, placed above it (or below when there is no room above).
class BalloonWindow : public QWidget
{
public:
    explicit BalloonWindow(const AcsBalloon &style);
    void showText(const QString &text, const QRect &character);
    QString text() const { return m_text; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPainterPath outline() const;

    AcsBalloon m_style;
    QFont m_font;
    QString m_text;
    QRect m_textRect;
    bool m_tailDown = true;
    int m_tailX = 0;
};
