#pragma once

#include "controls/OleColor.h"
#include "controls/UserControl.h"
#include "platform/forms/PropertyBag.h"

class CaptionLabel;

// The XP-style group frame: a one-pixel outline with rounded corners round the
// whole control, its top line running through the middle of the caption, which
// sits at the top left on the control's background and so breaks the line.
// A passive frame: no hover, no timer, no keys. The caption raises Click and
// DblClick; the caption and the frame area both raise the mouse events, each
// with its own coordinates (pixels).
//
// The frame is painted once per layout onto a kept surface (resize, Font,
// BackColor, Caption and any change of the caption's text); Enabled only
// recolours the caption.
class xpgroupbox : public UserControl
{
    Q_OBJECT
public:
    explicit xpgroupbox(QWidget *parent = nullptr);

    bool Enabled() const;
    void setEnabled(bool New_Enabled);
    QFont Font() const;
    void setFont(const QFont &vNewFont);
    OleColor BackColor() const;
    void setBackColor(OleColor New_BackColor);
    QString Caption() const;
    void setCaption(const QString &vNewCaption);

    void UserControl_InitProperties();
    void UserControl_ReadProperties(const PropertyBag &PropBag);
    void UserControl_WriteProperties(PropertyBag &PropBag) const;

    // The surface the last layout painted, and the caption's colours.
    const QPixmap &surface() const { return m_surface; }
    QColor captionForeColour() const;
    QColor captionBackColour() const;

signals:
    void Click();
    void DblClick();
    void MouseDown(short &Button, short &Shift, float &X, float &Y);
    void MouseMove(short &Button, short &Shift, float &X, float &Y);
    void MouseUp(short &Button, short &Shift, float &X, float &Y);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

    void UserControl_Click() override;
    void UserControl_DblClick() override;
    void UserControl_MouseDown(short &Button, short &Shift, float &X, float &Y) override;
    void UserControl_MouseMove(short &Button, short &Shift, float &X, float &Y) override;
    void UserControl_MouseUp(short &Button, short &Shift, float &X, float &Y) override;

private:
    void UserControl_Resize();
    void lbl_Change();
    void lbl_Click();
    void lbl_DblClick();
    void paintFrame(QPainter &painter, int W, int H, int t) const;

    QFont m_Font;
    OleColor m_BackColor = 0;

    QPixmap img; // the frame picture all eight pieces come from
    CaptionLabel *lbl;
    QPixmap m_surface;
};
