#pragma once

#include "controls/UserControl.h"
#include "platform/forms/PictureClip.h"
#include "platform/forms/PropertyBag.h"

class CaptionLabel;
class QTimer;

// The owner-drawn XP-style push button. Its face is one cell of a five-cell
// sprite (0 normal, 1 pressed, 2 disabled, 3 hover, 4 default look) stretched
// over the whole control as a nine-piece frame, with the caption centred on
// top. A 10 ms poll puts the resting face back and raises MouseOut once the
// pointer has left. It raises its click, key and mouse events to its host;
// keys change nothing on it, so a button is clicked with the mouse.
//
// A window places one with its design values:
//   auto *b = new xpcmdbutton(this);
//   b->setObjectName("xpcmdbutton1");
//   b->setGeometry(40, 88, 73, 25);
//   b->UserControl_ReadProperties(PropertyBag{{"caption", "确定"}, {"font", songTi9()}});
class xpcmdbutton : public UserControl
{
    Q_OBJECT
public:
    explicit xpcmdbutton(QWidget *parent = nullptr);
    ~xpcmdbutton() override;

    void UserControl_InitProperties();
    void UserControl_ReadProperties(const PropertyBag &PropBag);
    void UserControl_WriteProperties(PropertyBag &PropBag) const;

    bool Enabled() const;
    void setEnabled(bool New_Enabled);
    // 0 rests on the normal face, 1 on the default look; other values are kept
    // and leave the resting face as it was.
    int State() const;
    void setState(int vNewValue);
    QString Caption() const;
    void setCaption(const QString &vNewCaption);
    QFont Font() const;
    void setFont(const QFont &vNewFont);

    // The sprite cell the face shows now.
    short faceCell() const { return m_faceCell; }

signals:
    void Click();
    void KeyDown(short &KeyCode, short &Shift);
    void KeyPress(short &KeyAscii);
    void KeyUp(short &KeyCode, short &Shift);
    void MouseOut();
    void MouseDown(short &Button, short &Shift, float &X, float &Y);
    void MouseMove(short &Button, short &Shift, float &X, float &Y);
    void MouseUp(short &Button, short &Shift, float &X, float &Y);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

    void UserControl_Click() override;
    void UserControl_KeyDown(short &KeyCode, short &Shift) override;
    void UserControl_KeyPress(short &KeyAscii) override;
    void UserControl_KeyUp(short &KeyCode, short &Shift) override;
    void UserControl_MouseDown(short &Button, short &Shift, float &X, float &Y) override;
    void UserControl_MouseMove(short &Button, short &Shift, float &X, float &Y) override;
    void UserControl_MouseUp(short &Button, short &Shift, float &X, float &Y) override;

private:
    enum Cell : short { Normal = 0, Pressed = 1, Disabled = 2, Hover = 3, DefaultLook = 4 };

    void DrawFace(short cell);
    void DrawResting();
    void UserControl_Resize();
    void Timer1_Timer();
    void lbl_Change();

    qint32 m_State = 0;
    QFont m_Font;
    short m_Face = 0;

    QTimer *Timer1;
    CaptionLabel *lbl;
    PictureClip pc;
    short m_faceCell = Normal;
};
