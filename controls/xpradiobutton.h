#pragma once

#include "controls/GlyphCaptionControl.h"

#include <array>

// The owner-drawn XP-style option button: a round 13 x 13 glyph to the left of
// its caption, the check box's twin. A click clears every option button of
// this kind on the same window, whatever container holds it (but not those on
// the dialogs the window owns), and then selects this one; setting Value from code, or loading stored values, touches no other
// button. The glyph's transparent corners show the control's BackColor.
class xpradiobutton : public GlyphCaptionControl
{
    Q_OBJECT
    Q_PROPERTY(bool Value READ Value WRITE setValue)
public:
    explicit xpradiobutton(QWidget *parent = nullptr);

    bool Value() const;
    void setValue(bool vNewValue);

    // The element of img the glyph shows now (0..7).
    short glyphIndex() const { return m_glyphIndex; }

protected:
    void showLook(Look look) override;
    QVariant storedValue() const override { return m_Value; }
    QVariant defaultValue() const override { return false; }
    void setStoredValue(const QVariant &value) override { setValue(value.toBool()); }

    void UserControl_Click() override;

private:
    void UserControl_Initialize();
    void Timer1_Timer();

    bool m_Value = false;
    std::array<QPixmap, 8> img;
    short m_glyphIndex = 0;
};
