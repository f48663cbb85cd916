#pragma once

#include "controls/OleColor.h"
#include "controls/UserControl.h"
#include "platform/forms/PropertyBag.h"

class CaptionLabel;
class GlyphBox;
class QTimer;

// What the check box and the option button share: a 16 x 16-pixel glyph box
// "p" to the left of a caption label "lbl" that sizes itself to its text, laid
// out in twips; the properties Enabled, Caption, Font, BackColor and ForeColor;
// the mouse, key and child-forwarding handlers; a hover-exit poll that runs
// from creation. The two differ in their Value, their glyphs, their click and
// the order of steps in the poll and at creation, which the subclasses give.
//
// The glyph shown is one of four looks of the current value; a subclass draws
// a look with showLook(), which may leave the glyph as it was (a check box
// value without a glyph).
class GlyphCaptionControl : public UserControl
{
    Q_OBJECT
public:
    enum Look : short { Normal = 0, Hover = 1, Pressed = 2, Disabled = 3 };

    bool Enabled() const;
    void setEnabled(bool New_Enabled);
    QString Caption() const;
    void setCaption(const QString &vNewCaption);
    QFont Font() const;
    void setFont(const QFont &vNewFont);
    OleColor BackColor() const;
    void setBackColor(OleColor New_BackColor);
    OleColor ForeColor() const;
    void setForeColor(OleColor New_ForeColor);

    void UserControl_InitProperties();
    void UserControl_ReadProperties(const PropertyBag &PropBag);
    void UserControl_WriteProperties(PropertyBag &PropBag) const;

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
    // How the glyph box reports a move over it: its own X and Y in its own
    // pixels (a picture box), or its left and top in the control's scale.
    enum class GlyphMove { OwnPixels, LeftTop };

    GlyphCaptionControl(QWidget *parent, std::optional<QColor> glyphGround, GlyphMove glyphMove,
                        const QString &designCaption, QSize designSize);

    virtual void showLook(Look look) = 0;
    // The Value property as the property bag keeps it, and its default.
    virtual QVariant storedValue() const = 0;
    virtual QVariant defaultValue() const = 0;
    virtual void setStoredValue(const QVariant &value) = 0;

    void DrawNormal();
    void DrawDisabled();
    void UserControl_Resize();
    // The poll's first steps: the scale becomes pixels, then the pointer is tested.
    bool pollFindsPointerOutside();

    void resizeEvent(QResizeEvent *event) override;

    void UserControl_KeyDown(short &KeyCode, short &Shift) override;
    void UserControl_KeyPress(short &KeyAscii) override;
    void UserControl_KeyUp(short &KeyCode, short &Shift) override;
    void UserControl_MouseDown(short &Button, short &Shift, float &X, float &Y) override;
    void UserControl_MouseMove(short &Button, short &Shift, float &X, float &Y) override;
    void UserControl_MouseUp(short &Button, short &Shift, float &X, float &Y) override;

    QTimer *Timer1;
    GlyphBox *p;
    CaptionLabel *lbl;

private:
    void lbl_Change();
    void applyCaptionColour();

    QFont m_Font;
    OleColor m_BackColor = 0;
    OleColor m_ForeColor = 0;
};
