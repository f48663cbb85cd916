/*
 * Drives the title-bar button's face. Four picture clips, one per sheet, are loaded once; Value
 * picks the sheet faceClip serves, and Enabled picks that sheet's normal or disabled cell.
 * setValue, setEnabled and showing the control all go through RefreshFace, so a Value loaded
 * without choosing a sheet takes effect when the control is shown.
 */
#include "controls/xptopbuttons.h"

xptopbuttons::xptopbuttons(QWidget *parent)
    : PictureButton(parent, vbPixels)
{
    // Each resource image is split 1 by 4 into the four faces of one glyph; i runs 0..3, the same
    // numbers as the sheets.
    for (size_t i = 0; i < pc.size(); ++i)
        pc[i] = PictureClip(QPixmap(QStringLiteral(":/controls/xptopbuttons%1.png").arg(i)), 1, 4);
    RefreshFace(); // UserControl_Initialize
    showCell(Normal);
}

xptopbuttons::~xptopbuttons()
{
    RefreshFace(); // UserControl_Terminate
}

// --- properties -------------------------------------------------------------

bool xptopbuttons::Enabled() const { return ownEnabled(); }

void xptopbuttons::setEnabled(bool New_Enabled)
{
    QWidget::setEnabled(New_Enabled);
    showCell(Enabled() ? Normal : Disabled);
}

qint32 xptopbuttons::Value() const { return m_Value; }

void xptopbuttons::setValue(qint32 vNewValue)
{
    m_Value = vNewValue;
    PropertyChanged(QStringLiteral("Value"));
    RefreshFace();
}

void xptopbuttons::RefreshFace()
{
    // A Value outside 0..3 keeps the previous sheet, so faceClip never indexes past pc: Value 7
    // after Value 2 still shows sheet 2.
    if (Value() >= 0 && Value() <= 3)
        m_Sheet = short(Value());
    showCell(Enabled() ? Normal : Disabled);
}

// --- loading and saving -----------------------------------------------------

void xptopbuttons::UserControl_InitProperties()
{
    setValue(0);
    setEnabled(true);
}

// The stored Value is kept without choosing its sheet: the glyph follows when
// the control is shown.
void xptopbuttons::UserControl_ReadProperties(const PropertyBag &PropBag)
{
    // Written straight to the field, so no PropertyChanged is raised and no sheet is chosen yet.
    m_Value = PropBag.ReadProperty(QStringLiteral("Value"), 0).toInt();
    setEnabled(PropBag.ReadProperty(QStringLiteral("Enabled"), true).toBool());
}

void xptopbuttons::UserControl_WriteProperties(PropertyBag &PropBag) const
{
    PropBag.WriteProperty(QStringLiteral("Value"), m_Value, 0);
    PropBag.WriteProperty(QStringLiteral("Enabled"), Enabled(), true);
}

// --- events -----------------------------------------------------------------

void xptopbuttons::showEvent(QShowEvent *event)
{
    PictureButton::showEvent(event);
    RefreshFace(); // UserControl_Show
}

void xptopbuttons::UserControl_MouseUp(short &Button, short &Shift, float &X, float &Y)
{
    // The face returns to normal before the host hears of the release.
    showCell(Normal);
    emit MouseUp(Button, Shift, X, Y);
}

void xptopbuttons::UserControl_Click() { emit Click(); }
