#pragma once

#include "controls/GlyphCaptionControl.h"
#include "platform/forms/PictureClip.h"

// The owner-drawn XP-style check box: a 16 x 16 glyph cut from a twelve-cell
// sprite to the left of its caption. Value 0 is unchecked, 1 checked, 2 grayed;
// a click steps 0 -> 1 -> 0, and a grayed box becomes unchecked (only code sets
// 2). Any other value is kept and persisted but has no glyph: the glyph then
// stays as it was. The poll runs from creation, so MouseOut is raised once
// about 10 ms after the control is created unless the pointer is over it.
//
//   auto *c = new xpcheckbox(form);
//   c->setObjectName("xpcheckbox1");
//   c->setGeometry(16, 16, 120, 20);
//   c->UserControl_ReadProperties(PropertyBag{{"caption", "记住密码"}, {"value", 1}});
class xpcheckbox : public GlyphCaptionControl
{
    Q_OBJECT
    Q_PROPERTY(qint32 Value READ Value WRITE setValue)
public:
    explicit xpcheckbox(QWidget *parent = nullptr);

    qint32 Value() const;
    void setValue(qint32 vNewValue);

    // The sprite cell the glyph box shows now.
    short glyphCell() const { return m_glyphCell; }

protected:
    void showLook(Look look) override;
    QVariant storedValue() const override { return m_Value; }
    QVariant defaultValue() const override { return qint32(0); }
    void setStoredValue(const QVariant &value) override { setValue(value.toInt()); }

    void UserControl_Click() override;

private:
    void UserControl_Initialize();
    void Timer1_Timer();

    qint32 m_Value = 0;
    PictureClip pc;
    short m_glyphCell = 0;
};
