/*
 * Builds the shared body of a glyph-and-caption control. The constructor sizes the glyph box and
 * the caption label, connects the label's change signal to relayout, and forwards both children's
 * mouse events to the control's handlers. Property setters store their value, notify through
 * PropertyChanged and redraw or lay out again; init, read and write cover the same properties with
 * matching defaults. UserControl_Resize centres the glyph and the caption vertically in twips, and
 * it runs again on every resize, caption change and font change. The mouse and key handlers raise
 * their events again, and the pressed or hover look is drawn through the subclass's showLook.
 */
#include "controls/GlyphCaptionControl.h"

#include "controls/CaptionColours.h"
#include "controls/CaptionLabel.h"
#include "controls/GlyphBox.h"
#include "controls/HoverPoll.h"
#include "platform/forms/Screen.h"
#include "platform/forms/Values.h"

#include <QPointer>
#include <QTimer>

namespace {
// Twips per pixel along Y; every pixel size and place below is a twip constant divided by it.
constexpr int Twips = Screen::TwipsPerPixelY;
// The glyph box's side; integer division gives it a whole number of pixels.
constexpr int GlyphBoxTwips = 240;
constexpr int CaptionLeftTwips = 480; // 16 pixels of gap after the 16-pixel glyph
// The design-time top of both children, used until the first UserControl_Resize centres them.
constexpr int DesignTopTwips = 120;

// (outer - inner) rounded half to even, then halved with the quotient truncated toward zero.
double centredTop(double outerTwips, double innerTwips)
{
    // For example, a 375-twip outer and a 240-twip inner give 135, so the top is 67 twips; a
    // taller inner, 200 against 255, gives -55, so the top is -27.
    return double(intDiv(int64_t(roundHalfEven(outerTwips - innerTwips)), 2));
}
} // namespace

// Timer1 is created running, so the poll ticks from creation; this constructor does not connect
// its timeout.
GlyphCaptionControl::GlyphCaptionControl(QWidget *parent, std::optional<QColor> glyphGround, GlyphMove glyphMove,
                                         const QString &designCaption, QSize designSize)
    : UserControl(parent)
    , Timer1(createHoverExitTimer(this, true))
    , p(new GlyphBox(this, glyphGround))
    , lbl(new CaptionLabel(this))
{
    setFocusPolicy(Qt::StrongFocus);
    // Twips from the start, so forwarded child positions pass through toScale as twips.
    setScaleMode(vbTwips);
    resize(designSize);

    // A whole-pixel square; its left stays at the default 0 until the first UserControl_Resize.
    p->resize(GlyphBoxTwips / Twips, GlyphBoxTwips / Twips);
    p->setTopPx(double(DesignTopTwips) / Twips);
    lbl->setText(designCaption);
    lbl->setLeftPx(double(CaptionLeftTwips) / Twips);
    lbl->setTopPx(double(DesignTopTwips) / Twips);
    lbl->setForeColor(toQColor(vbWindowText));

    // The design caption was set before this connection, so only later caption changes trigger the
    // relayout through lbl_Change.
    connect(lbl, &CaptionLabel::changed, this, &GlyphCaptionControl::lbl_Change);
    // A move over the caption reports the caption's own left and top in the control's scale, not
    // the pointer position; reading the fractional place keeps the rounding to whole pixels out of
    // the reported values.
    forwardChildEvents(lbl, [this] { return QPointF(toScale(lbl->leftPx()), toScale(lbl->topPx())); });
    // A picture-box glyph reports the pointer in its own pixels; any other glyph reports its
    // place, as the caption does.
    if (glyphMove == GlyphMove::OwnPixels)
        forwardChildEvents(p, {}, ChildCoordinates::ChildPixels);
    else
        forwardChildEvents(p, [this] { return QPointF(toScale(p->leftPx()), toScale(p->topPx())); });
}

// --- properties -------------------------------------------------------------

bool GlyphCaptionControl::Enabled() const { return ownEnabled(); }

// The widget state is set first, so Enabled() already returns the new value when the look is
// chosen; the caption colour follows last.
void GlyphCaptionControl::setEnabled(bool New_Enabled)
{
    QWidget::setEnabled(New_Enabled);
    if (Enabled())
        DrawNormal();
    else
        DrawDisabled();
    applyCaptionColour();
}

QString GlyphCaptionControl::Caption() const { return lbl->text(); }

void GlyphCaptionControl::setCaption(const QString &vNewCaption)
{
    lbl->setText(vNewCaption); // lbl_Change lays the control out
    UserControl_Resize();
    PropertyChanged(QStringLiteral("Caption"));
}

QFont GlyphCaptionControl::Font() const { return m_Font; }

// The control and the label both take the font, and the layout is redone because the label sizes
// itself to its text, which can change its height and so its centred top.
void GlyphCaptionControl::setFont(const QFont &vNewFont)
{
    m_Font = vNewFont;
    QWidget::setFont(m_Font);
    lbl->setFont(m_Font);
    UserControl_Resize();
    PropertyChanged(QStringLiteral("Font"));
}

OleColor GlyphCaptionControl::BackColor() const { return m_BackColor; }

// Only the stored value is kept; it is resolved to RGB when applied to the palette, so a system
// colour stays a system index in the property bag.
void GlyphCaptionControl::setBackColor(OleColor New_BackColor)
{
    m_BackColor = New_BackColor;
    PropertyChanged(QStringLiteral("BackColor"));
    setBackgroundColour(this, m_BackColor);
}

OleColor GlyphCaptionControl::ForeColor() const { return m_ForeColor; }

void GlyphCaptionControl::setForeColor(OleColor New_ForeColor)
{
    m_ForeColor = New_ForeColor;
    PropertyChanged(QStringLiteral("ForeColor"));
    applyCaptionColour();
}

// captionColour receives both the enabled state and the resolved fore colour, so a disabled
// caption may differ from ForeColor.
void GlyphCaptionControl::applyCaptionColour() { lbl->setForeColor(captionColour(Enabled(), toQColor(m_ForeColor))); }


// --- loading and saving -----------------------------------------------------

void GlyphCaptionControl::UserControl_InitProperties()
{
    // The defaults: the caption is the ambient display name, the control is enabled, the value is
    // the subclass's default, the font is ambient, the background is the button face and the fore
    // colour is 0, which is black RGB.
    setCaption(ambientDisplayName());
    setEnabled(true);
    setStoredValue(defaultValue());
    setFont(ambientFont());
    setBackColor(vbButtonFace);
    setForeColor(0);
}

void GlyphCaptionControl::UserControl_ReadProperties(const PropertyBag &PropBag)
{
    // Each read falls back to the default InitProperties uses. Value comes first so the subclass
    // holds it before setEnabled draws a look of it.
    setStoredValue(PropBag.ReadProperty(QStringLiteral("Value"), defaultValue()));
    setCaption(PropBag.ReadProperty(QStringLiteral("Caption"), ambientDisplayName()).toString());
    setEnabled(PropBag.ReadProperty(QStringLiteral("Enabled"), true).toBool());
    setFont(PropBag.ReadProperty(QStringLiteral("Font"), ambientFont()).value<QFont>());
    setBackColor(PropBag.ReadProperty(QStringLiteral("BackColor"), vbButtonFace).toUInt());
    setForeColor(PropBag.ReadProperty(QStringLiteral("ForeColor"), 0u).toUInt());
}

void GlyphCaptionControl::UserControl_WriteProperties(PropertyBag &PropBag) const
{
    // Each write passes the same default that its read uses.
    PropBag.WriteProperty(QStringLiteral("Font"), m_Font, ambientFont());
    PropBag.WriteProperty(QStringLiteral("Value"), storedValue(), defaultValue());
    PropBag.WriteProperty(QStringLiteral("Caption"), lbl->text(), ambientDisplayName());
    PropBag.WriteProperty(QStringLiteral("Enabled"), Enabled(), true);
    PropBag.WriteProperty(QStringLiteral("BackColor"), m_BackColor, vbButtonFace);
    PropBag.WriteProperty(QStringLiteral("ForeColor"), m_ForeColor, 0u);
}

// --- drawing and layout -----------------------------------------------------

void GlyphCaptionControl::DrawNormal()
{
    // Routes a disabled control to the disabled look, so the normal glyph is never drawn while the
    // control is disabled.
    if (!Enabled()) {
        DrawDisabled();
        return;
    }
    showLook(Normal);
}

void GlyphCaptionControl::DrawDisabled() { showLook(Disabled); }

void GlyphCaptionControl::UserControl_Resize()
{
    // Reasserted because pollFindsPointerOutside leaves the scale in pixels.
    setScaleMode(vbTwips);
    p->resize(GlyphBoxTwips / Twips, GlyphBoxTwips / Twips);
    p->setLeftPx(0);
    // Heights are converted to twips, centred there, then divided back to fractional pixels for
    // the children's places.
    const double heightTwips = double(height()) * Twips;
    p->setTopPx(centredTop(heightTwips, double(p->height()) * Twips) / Twips);
    lbl->setTopPx(centredTop(heightTwips, double(lbl->height()) * Twips) / Twips);
    lbl->setLeftPx(double(CaptionLeftTwips) / Twips);
}

void GlyphCaptionControl::resizeEvent(QResizeEvent *event)
{
    // The base handler runs first, then the relayout, so every size change centres the children
    // again.
    UserControl::resizeEvent(event);
    UserControl_Resize();
}

void GlyphCaptionControl::lbl_Change() { UserControl_Resize(); }

bool GlyphCaptionControl::pollFindsPointerOutside()
{
    // The scale stays in pixels afterwards; the next UserControl_Resize restores twips.
    setScaleMode(vbPixels);
    return pointerOutside(this);
}

// --- events -----------------------------------------------------------------

void GlyphCaptionControl::UserControl_KeyDown(short &KeyCode, short &Shift) { emit KeyDown(KeyCode, Shift); }
void GlyphCaptionControl::UserControl_KeyPress(short &KeyAscii) { emit KeyPress(KeyAscii); }
void GlyphCaptionControl::UserControl_KeyUp(short &KeyCode, short &Shift) { emit KeyUp(KeyCode, Shift); }

// Unlike the command button, the glyph is pressed first and the event raised after.
void GlyphCaptionControl::UserControl_MouseDown(short &Button, short &Shift, float &X, float &Y)
{
    // A disabled control still raises MouseDown but keeps its look.
    if (Enabled())
        showLook(Pressed);
    emit MouseDown(Button, Shift, X, Y);
}

void GlyphCaptionControl::UserControl_MouseMove(short &Button, short &Shift, float &X, float &Y)
{
    switchOnHoverTimer(Timer1);
    // A move reported while a button is held can lie outside the bounds; it keeps the poll running
    // but raises nothing.
    if (!positionInside(X, Y, ScaleWidth(), ScaleHeight()))
        return;
    // A MouseMove handler may delete the control; the guard skips the redraw then.
    const QPointer<GlyphCaptionControl> alive(this);
    emit MouseMove(Button, Shift, X, Y);
    // Only the left button alone shows the pressed look; any other button state shows hover.
    if (alive && Enabled())
        showLook(Button == vbLeftButton ? Pressed : Hover);
}

// Draws nothing: the look stays until the click, the next move or the poll.
void GlyphCaptionControl::UserControl_MouseUp(short &Button, short &Shift, float &X, float &Y)
{
    emit MouseUp(Button, Shift, X, Y);
}
