#include "controls/xpradiobutton.h"

#include "controls/GlyphBox.h"

#include <QPointer>
#include <QTimer>

xpradiobutton::xpradiobutton(QWidget *parent)
    : GlyphCaptionControl(parent, std::nullopt, GlyphMove::LeftTop, QStringLiteral("Label1"), QSize(73, 89))
{
    for (size_t i = 0; i < img.size(); ++i)
        img[i] = QPixmap(QStringLiteral(":/controls/xpradiobutton%1.png").arg(i));
    connect(Timer1, &QTimer::timeout, this, &xpradiobutton::Timer1_Timer);
    UserControl_Initialize();
}

// Unlike the check box, the layout comes before the first glyph.
void xpradiobutton::UserControl_Initialize()
{
    UserControl_Resize();
    DrawNormal();
    setBackgroundColour(this, BackColor()); // still 0: the BackColor setter applies the real colour next
}

bool xpradiobutton::Value() const { return m_Value; }

void xpradiobutton::setValue(bool vNewValue)
{
    m_Value = vNewValue;
    DrawNormal();
    PropertyChanged(QStringLiteral("Value"));
}

void xpradiobutton::showLook(Look look)
{
    m_glyphIndex = short((m_Value ? 4 : 0) + look);
    p->setPicture(img[size_t(m_glyphIndex)]);
}

// The host's handler sees every button as it was; then the form's option
// buttons of this kind are cleared, this one included, and this one set. The
// form's dialogs are its child objects but forms of their own: their buttons
// are left alone.
void xpradiobutton::UserControl_Click()
{
    const QPointer<xpradiobutton> alive(this);
    emit Click();
    if (!alive)
        return;
    QWidget *form = window();
    for (xpradiobutton *button : form->findChildren<xpradiobutton *>()) {
        if (button->window() == form)
            button->setProperty("Value", false);
    }
    if (window() == this)
        setValue(false);
    setValue(true);
    DrawNormal();
}

// Outside: the command button's order, the timer stopped and MouseOut raised before the redraw.
void xpradiobutton::Timer1_Timer()
{
    if (!pollFindsPointerOutside())
        return;
    Timer1->stop();
    const QPointer<xpradiobutton> alive(this);
    emit MouseOut();
    if (alive)
        DrawNormal();
}
