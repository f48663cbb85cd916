#pragma once

#include "controls/UserControl.h"
#include "platform/forms/PictureClip.h"
#include "platform/forms/PropertyBag.h"

class QTimer;

// What the help button and the title-bar button share: a control that keeps
// itself 315 x 315 twips (21 x 21 pixels) and shows one 21 x 21 sprite cell as
// its whole surface; no caption. Its hover-exit poll runs from creation, so
// MouseOut is raised about 10 ms after creation unless the pointer is over it.
// Faces: cell 0 normal, 1 hover, 2 pressed (and 3 disabled where a sprite has it).
class PictureButton : public UserControl
{
    Q_OBJECT
public:
    // The sprite cell the surface shows now.
    short faceCell() const { return m_faceCell; }

signals:
    void Click();
    void MouseOut();
    void MouseDown(short &Button, short &Shift, float &X, float &Y);
    void MouseMove(short &Button, short &Shift, float &X, float &Y);
    void MouseUp(short &Button, short &Shift, float &X, float &Y);

protected:
    enum Face : short { Normal = 0, Hover = 1, Pressed = 2, Disabled = 3 };

    PictureButton(QWidget *parent, short scaleMode);

    // The picture clip faces are cut from now.
    virtual const PictureClip &faceClip() const = 0;
    void showCell(short cell);

    void UserControl_Resize();
    void Timer1_Timer();
    void UserControl_MouseDown(short &Button, short &Shift, float &X, float &Y) override;
    void UserControl_MouseMove(short &Button, short &Shift, float &X, float &Y) override;

    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

    QTimer *Timer1;

private:
    QPixmap m_picture;
    short m_faceCell = Normal;
};
