#pragma once

#include "controls/UserControl.h"
#include "platform/forms/PropertyBag.h"
#include "platform/forms/WindowDrag.h"

#include <QImage>
#include <QPoint>

class CaptionLabel;
class PictureBox;
class QLabel;
class QTimer;

// The skinned window frame. Placed over the whole client area of a borderless
// host form (its parent), it draws an XP-style frame there: a 29-pixel caption
// bar with the icon and a shadowed caption, 5-pixel borders left, right and at
// the bottom, and eight resize areas (the three border strips and five
// invisible handles). Dragging the caption bar moves the host with the pointer:
// once the pointer has travelled the platform's drag distance with the button
// held, the host follows it with the point grabbed under it (a press alone
// moves nothing and a double-click stays a double-click). Double-clicking the
// caption bar maximises or restores the host, and a press and release on a
// border or handle resizes the host by the pointer's travel.
// Two 10 ms polls switch between the active and the inactive skin as the host
// gains and loses activation. make_trans() rounds the host window's top
// corners.
//
// The frame changes its host: every layout sets the host's scale to pixels and
// reads its window state and width, the Caption property sets its title. The
// host keeps the frame sized to its client area:
//   auto *frame = new xp_canvas(form);
//   frame->setObjectName("xp_canvas1");
//   frame->UserControl_InitProperties();
//   frame->setGeometry(form->rect());      // and again on every resize of the form
//   frame->make_trans(form);
//
// Only the frame's own surface between the strips raises mouse events to the
// host; its children raise none.
class xp_canvas : public UserControl
{
    Q_OBJECT
public:
    explicit xp_canvas(QWidget *parent = nullptr);

    // Paints the caption bar's end pieces onto form's drawing surface and cuts
    // their key-coloured corner pixels out of form's window.
    void make_trans(QWidget *form);

    QString Caption() const;
    void setCaption(const QString &vNewCaption);
    QImage Icon() const { return m_Icon; }
    void setIcon(const QImage &New_Icon);
    // Stops both activation polls and shows the active skin; moves no focus.
    void SetFocus();
    // A fixed frame shows no resize cursors, resizes nothing and does not
    // maximise on a double-click.
    bool Fixed_Single() const { return m_Fixed_Single; }
    void setFixed_Single(bool vNewValue);

    void UserControl_InitProperties();
    void UserControl_ReadProperties(const PropertyBag &PropBag);
    void UserControl_WriteProperties(PropertyBag &PropBag) const;

signals:
    void Click();
    void DblClick();
    void Resize();
    void KeyDown(short &KeyCode, short &Shift);
    void KeyPress(short &KeyAscii);
    void KeyUp(short &KeyCode, short &Shift);
    void MouseDown(short &Button, short &Shift, float &X, float &Y);
    void MouseMove(short &Button, short &Shift, float &X, float &Y);
    void MouseUp(short &Button, short &Shift, float &X, float &Y);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

    void UserControl_Click() override;
    void UserControl_DblClick() override;
    void UserControl_KeyDown(short &KeyCode, short &Shift) override;
    void UserControl_KeyPress(short &KeyAscii) override;
    void UserControl_KeyUp(short &KeyCode, short &Shift) override;
    void UserControl_MouseDown(short &Button, short &Shift, float &X, float &Y) override;
    void UserControl_MouseMove(short &Button, short &Shift, float &X, float &Y) override;
    void UserControl_MouseUp(short &Button, short &Shift, float &X, float &Y) override;

private:
    // One skin: the five bitmaps the strips are painted from.
    struct SkinSet {
        QImage left;
        QImage right;
        QImage top;
        QImage topmax;
        QImage bottom;
    };
    // Side codes of the resize areas.
    enum Side : short { Left = 0, Right = 1, Top = 2, Bottom = 3, BottomRight = 4, BottomLeft = 5, TopRight = 6, TopLeft = 7 };

    // Layout and skins.
    void UserControl_Resize();
    void placeStrips();
    void paintStrips();
    void placeHandles();
    void setCursors();
    void ApplyActiveSkin();
    void ApplyInactiveSkin();

    // Gestures.
    void pictop_MouseDown(QPoint globalPos);
    void lblcaption_MouseDown(QPoint globalPos);
    void captionDrag(QPoint hostPos);
    void caption_DblClick();
    void resizeArea_MouseDown();
    void resizeArea_MouseUp(short side);
    static void ResizeByDelta(QWidget *form, const QPoint &pressPoint, const QPoint &releasePoint, short side);

    // Activation.
    void Timer1_Timer();
    void Timer2_Timer();
    void UserControl_EnterFocus();
    void UserControl_GotFocus();
    void UserControl_ExitFocus();
    void focusMoved(QWidget *old, QWidget *now);

    // The host form, or a RuntimeError while the frame is not sited on one.
    QWidget *host() const;
    // Host window state: 0 normal, 1 minimised, 2 maximised.
    short hostWindowState() const;
    // A test of the host's window state; a test whose reading fails holds.
    bool hostStateIs(short state) const;
    // The side code of a resize area, or -1 for anything else.
    short sideOf(const QObject *area) const;
    void dispatchChildMouse(QObject *watched, QEvent *event);

    QImage m_Icon;
    bool m_Fixed_Single = false;
    QPoint m_DownPoint;
    QPoint m_UpPoint;
    bool m_sited = false;

    const QImage Image1;
    const SkinSet m_activeSet;   // imgleft1, imgright1, imgtop1, imgtopmax1, imgbottom1
    const SkinSet m_inactiveSet; // imgleft2, imgright2, imgtop2, imgtopmax2, imgbottom2
    SkinSet m_current;           // imgleft, imgright, imgtop, imgtopmax, imgbottom

    QTimer *Timer2;
    QTimer *Timer1;
    PictureBox *pictop;
    PictureBox *picbottom;
    PictureBox *picleft;
    PictureBox *picright;
    CaptionLabel *lblshadow;
    CaptionLabel *lblcaption;
    QLabel *imgicon;
    QWidget *imgresize[8] = {}; // elements 2, 4, 5, 6 and 7
    WindowDrag m_captionDrag;   // a press on the caption bar or text, and the move it becomes
};
