#include "controls/PictureButton.h"

#include "controls/HoverPoll.h"
#include "platform/forms/Screen.h"

#include <QPainter>
#include <QPointer>
#include <QTimer>

namespace {
constexpr int SideTwips = 315;
constexpr int Side = SideTwips / Screen::TwipsPerPixelX;
} // namespace

PictureButton::PictureButton(QWidget *parent, short scaleMode)
    : UserControl(parent), Timer1(createHoverExitTimer(this, true))
{
    setScaleMode(scaleMode);
    resize(Side, Side);
    connect(Timer1, &QTimer::timeout, this, &PictureButton::Timer1_Timer);
}

// The control's picture becomes the cell, fetched from the clip each time.
void PictureButton::showCell(short cell)
{
    m_faceCell = cell;
    m_picture = faceClip().GraphicCell(cell);
    update();
}

void PictureButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_picture);
}

// Height first, then width: every change of size ends at 315 x 315 twips.
void PictureButton::UserControl_Resize()
{
    if (height() != Side)
        resize(width(), Side);
    if (width() != Side)
        resize(Side, height());
}

void PictureButton::resizeEvent(QResizeEvent *event)
{
    UserControl::resizeEvent(event);
    UserControl_Resize();
}

// The bounds are the client area in pixels, whatever the control's own scale.
void PictureButton::Timer1_Timer()
{
    if (!pointerOutside(this))
        return;
    Timer1->stop();
    const QPointer<PictureButton> alive(this);
    emit MouseOut();
    if (alive && ownEnabled())
        showCell(Normal);
}

void PictureButton::UserControl_MouseDown(short &Button, short &Shift, float &X, float &Y)
{
    showCell(Pressed);
    emit MouseDown(Button, Shift, X, Y);
}

void PictureButton::UserControl_MouseMove(short &Button, short &Shift, float &X, float &Y)
{
    switchOnHoverTimer(Timer1);
    if (!positionInside(X, Y, ScaleWidth(), ScaleHeight()))
        return;
    const QPointer<PictureButton> alive(this);
    emit MouseMove(Button, Shift, X, Y);
    if (alive)
        showCell(Button == vbLeftButton ? Pressed : Hover);
}
