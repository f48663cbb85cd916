#include "controls/xpcheckbox.h"

#include "controls/GlyphBox.h"

#include <QPointer>
#include <QTimer>

xpcheckbox::xpcheckbox(QWidget *parent)
    : GlyphCaptionControl(parent, toQColor(vbWindowBackground), GlyphMove::OwnPixels, QStringLiteral("Check1"),
                          QSize(77, 204))
    , pc(QPixmap(QStringLiteral(":/controls/xpcheckbox.png")), 12, 1)
{
    connect(Timer1, &QTimer::timeout, this, &xpcheckbox::Timer1_Timer);
    UserControl_Initialize();
}

void xpcheckbox::UserControl_Initialize()
{
    DrawNormal();
    UserControl_Resize();
    setBackgroundColour(this, BackColor()); // still 0: the BackColor setter applies the real colour next
}

qint32 xpcheckbox::Value() const { return m_Value; }

void xpcheckbox::setValue(qint32 vNewValue)
{
    m_Value = vNewValue;
    DrawNormal();
    PropertyChanged(QStringLiteral("Value"));
}

// Cell 4 x Value + look; values without a glyph leave the glyph as it was.
void xpcheckbox::showLook(Look look)
{
    if (m_Value < 0 || m_Value > 2)
        return;
    m_glyphCell = short(4 * m_Value + look);
    p->setPicture(pc.GraphicCell(m_glyphCell));
}

// The host's handler sees the value from before the click.
void xpcheckbox::UserControl_Click()
{
    const QPointer<xpcheckbox> alive(this);
    emit Click();
    if (!alive)
        return;
    if (Value() == 1)
        setValue(0);
    else if (Value() == 0)
        setValue(1);
    else if (Value() == 2)
        setValue(0);
    DrawNormal();
}

// Outside: the glyph is redrawn before the timer stops and MouseOut is raised.
void xpcheckbox::Timer1_Timer()
{
    if (!pollFindsPointerOutside())
        return;
    DrawNormal();
    Timer1->stop();
    emit MouseOut();
}
