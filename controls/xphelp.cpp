#include "controls/xphelp.h"

#include <QPointer>

xphelp::xphelp(QWidget *parent)
    : PictureButton(parent, vbTwips), pc1(QPixmap(QStringLiteral(":/controls/xphelp.png")), 1, 3)
{
    showCell(Normal); // UserControl_Initialize
}

void xphelp::UserControl_ReadProperties(const PropertyBag &PropBag)
{
    QWidget::setEnabled(PropBag.ReadProperty(QStringLiteral("Enabled"), true).toBool());
}

void xphelp::UserControl_WriteProperties(PropertyBag &PropBag) const
{
    PropBag.WriteProperty(QStringLiteral("Enabled"), ownEnabled(), true);
}

// The face stays pressed through the release; the click puts the normal face back.
void xphelp::UserControl_MouseUp(short &Button, short &Shift, float &X, float &Y)
{
    emit MouseUp(Button, Shift, X, Y);
}

void xphelp::UserControl_Click()
{
    showCell(Normal);
    emit Click();
}
