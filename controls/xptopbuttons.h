#pragma once

#include "controls/PictureButton.h"

#include <array>

// The XP-style title-bar button: Value chooses its glyph, 0 close, 1 maximise,
// 2 minimise, 3 restore, each from its own sheet of four faces (normal, hover,
// pressed, disabled). Any other Value is kept and persisted and leaves the
// glyph as it was. It does nothing to the window itself: the host handles Click.
// Its scale is pixels (0 to 21 inside).
class xptopbuttons : public PictureButton
{
    Q_OBJECT
    Q_PROPERTY(qint32 Value READ Value WRITE setValue)
public:
    explicit xptopbuttons(QWidget *parent = nullptr);
    ~xptopbuttons() override;

    bool Enabled() const;
    void setEnabled(bool New_Enabled);
    qint32 Value() const;
    void setValue(qint32 vNewValue);

    void UserControl_InitProperties();
    void UserControl_ReadProperties(const PropertyBag &PropBag);
    void UserControl_WriteProperties(PropertyBag &PropBag) const;

    // The sheet in use (0..3).
    short sheet() const { return m_Sheet; }

protected:
    const PictureClip &faceClip() const override { return pc[size_t(m_Sheet)]; }

    void showEvent(QShowEvent *event) override;
    void UserControl_Click() override;
    void UserControl_DblClick() override {}
    void UserControl_MouseUp(short &Button, short &Shift, float &X, float &Y) override;

private:
    void RefreshFace();

    short m_Sheet = 0;
    qint32 m_Value = 0;
    std::array<PictureClip, 4> pc;
};
