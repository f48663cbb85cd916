#pragma once

#include "controls/PictureButton.h"

// The XP-style help button: a white question mark on a blue rounded square,
// 21 x 21 pixels, with a normal, a hover and a pressed face. Its scale is
// twips, so its mouse events report twips (0 to 315 inside). It has no
// properties of its own but keeps its enabled state in the property bag.
class xphelp : public PictureButton
{
    Q_OBJECT
public:
    explicit xphelp(QWidget *parent = nullptr);

    void UserControl_ReadProperties(const PropertyBag &PropBag);
    void UserControl_WriteProperties(PropertyBag &PropBag) const;

protected:
    const PictureClip &faceClip() const override { return pc1; }

    void UserControl_Click() override;
    void UserControl_MouseUp(short &Button, short &Shift, float &X, float &Y) override;

private:
    PictureClip pc1;
};
