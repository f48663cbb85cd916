/*
 * The push button's face is one sprite cell kept in m_faceCell and painted by paintEvent.
 * DrawResting chooses that cell from State and Enabled, and the mouse handlers switch it to
 * pressed or hover. Each layout recentres the caption label, and any change to the label's text
 * lays the control out again. Every mouse handler raises its event to the host first and redraws
 * only if the button still exists afterwards. Mouse moves switch on Timer1, which polls until the
 * pointer has left, then stops itself, raises MouseOut and restores the resting face.
 */
#include "controls/xpcmdbutton.h"

#include "controls/CaptionColours.h"
#include "controls/CaptionLabel.h"
#include "controls/HoverPoll.h"
#include "controls/NinePiece.h"

#include <QPainter>
#include <QPointer>
#include <QTimer>

namespace {
constexpr QSize DesignSize(113, 77);
// The caption label's design place and text (pixels).
constexpr QPoint LabelDesignPos(31, 16);
} // namespace

xpcmdbutton::xpcmdbutton(QWidget *parent)
    : UserControl(parent)
    , Timer1(createHoverExitTimer(this))
    , lbl(new CaptionLabel(this))
    , pc(QPixmap(QStringLiteral(":/controls/xpcmdbutton.png")), 1, 5)
{
    setFocusPolicy(Qt::StrongFocus);
    setScaleMode(vbPixels);
    QPalette background = palette();
    background.setColor(QPalette::Window, Qt::white); // covered by the face
    setPalette(background);
    resize(DesignSize);

    lbl->setText(QStringLiteral("xpcmdbutton"));
    lbl->setLeftPx(LabelDesignPos.x());
    lbl->setTopPx(LabelDesignPos.y());
    connect(lbl, &CaptionLabel::changed, this, &xpcmdbutton::lbl_Change);
    // The lambda reads the caption's position at each event, in the control's scale, so forwarded
    // events follow the label as it is recentred.
    forwardChildEvents(lbl, [this] { return QPointF(toScale(lbl->leftPx()), toScale(lbl->topPx())); });
    // The caption is part of the button: a press on it released on the face
    // clicks, like a press on the face released on the caption.
    setClickArea(ClickArea::WholeControl);
    connect(Timer1, &QTimer::timeout, this, &xpcmdbutton::Timer1_Timer);

    DrawResting(); // UserControl_Initialize
}

xpcmdbutton::~xpcmdbutton()
{
    DrawResting(); // UserControl_Terminate
}

// --- properties -------------------------------------------------------------

bool xpcmdbutton::Enabled() const { return ownEnabled(); }

void xpcmdbutton::setEnabled(bool New_Enabled)
{
    // The widget is enabled before the redraw, so Enabled() already returns the new value when
    // DrawResting picks the cell.
    QWidget::setEnabled(New_Enabled);
    PropertyChanged(QStringLiteral("Enabled"));
    DrawResting();
    lbl->setForeColor(captionColour(Enabled()));
}

int xpcmdbutton::State() const { return m_State; }

void xpcmdbutton::setState(int vNewValue)
{
    m_State = vNewValue;
    PropertyChanged(QStringLiteral("State"));
    DrawResting();
}

QString xpcmdbutton::Caption() const { return lbl->text(); }

void xpcmdbutton::setCaption(const QString &vNewCaption)
{
    lbl->setText(vNewCaption); // lbl_Change lays the control out
    PropertyChanged(QStringLiteral("Caption"));
}

QFont xpcmdbutton::Font() const { return m_Font; }

void xpcmdbutton::setFont(const QFont &vNewFont)
{
    m_Font = vNewFont;
    QWidget::setFont(vNewFont);
    lbl->setFont(m_Font);
    // A new font can change the caption's size, so the label is centred again.
    UserControl_Resize();
    PropertyChanged(QStringLiteral("Font"));
}

// --- loading and saving -----------------------------------------------------

void xpcmdbutton::UserControl_InitProperties()
{
    setEnabled(true);
    setCaption(ambientDisplayName());
    setFont(ambientFont());
}

void xpcmdbutton::UserControl_ReadProperties(const PropertyBag &PropBag)
{
    // State is stored directly, which raises no PropertyChanged; setEnabled on the next line
    // redraws the resting face from it.
    m_State = PropBag.ReadProperty(QStringLiteral("State"), 0).toInt();
    setEnabled(PropBag.ReadProperty(QStringLiteral("Enabled"), true).toBool());
    setCaption(PropBag.ReadProperty(QStringLiteral("Caption"), ambientDisplayName()).toString());
    setFont(PropBag.ReadProperty(QStringLiteral("Font"), ambientFont()).value<QFont>());
}

void xpcmdbutton::UserControl_WriteProperties(PropertyBag &PropBag) const
{
    PropBag.WriteProperty(QStringLiteral("State"), m_State, 0);
    PropBag.WriteProperty(QStringLiteral("Enabled"), Enabled(), true);
    PropBag.WriteProperty(QStringLiteral("Caption"), lbl->text(), ambientDisplayName());
    PropBag.WriteProperty(QStringLiteral("Font"), m_Font, ambientFont());
}

// --- drawing ----------------------------------------------------------------

void xpcmdbutton::DrawFace(short cell)
{
    setScaleMode(vbPixels);
    m_faceCell = cell;
    update();
}

void xpcmdbutton::DrawResting()
{
    // m_Face is updated even while the button is disabled, so enabling it again shows the face
    // that State chose.
    if (State() == 1)
        m_Face = DefaultLook;
    else if (State() == 0)
        m_Face = Normal;
    DrawFace(Enabled() ? m_Face : short(Disabled));
}

void xpcmdbutton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The chosen cell is stretched over the whole current size, so any size keeps the corners
    // intact.
    drawNinePiece(painter, pc, m_faceCell, size());
}

void xpcmdbutton::UserControl_Resize()
{
    DrawResting();
    // Centred in single precision: an odd difference leaves the caption half a pixel off.
    lbl->setTopPx(float(ScaleHeight() - float(lbl->height())) / 2.0f);
    // For example, a width of 113 and a label 40 wide gives (113 - 40) / 2 = 36.5.
    lbl->setLeftPx(float(ScaleWidth() - float(lbl->width())) / 2.0f);
}

void xpcmdbutton::resizeEvent(QResizeEvent *event)
{
    UserControl::resizeEvent(event);
    UserControl_Resize();
}

void xpcmdbutton::showEvent(QShowEvent *event)
{
    UserControl::showEvent(event);
    DrawResting(); // UserControl_Show
}

void xpcmdbutton::lbl_Change() { UserControl_Resize(); }

// --- events -----------------------------------------------------------------

void xpcmdbutton::UserControl_Click() { emit Click(); }

void xpcmdbutton::UserControl_KeyDown(short &KeyCode, short &Shift) { emit KeyDown(KeyCode, Shift); }
void xpcmdbutton::UserControl_KeyPress(short &KeyAscii) { emit KeyPress(KeyAscii); }
void xpcmdbutton::UserControl_KeyUp(short &KeyCode, short &Shift) { emit KeyUp(KeyCode, Shift); }

void xpcmdbutton::UserControl_MouseDown(short &Button, short &Shift, float &X, float &Y)
{
    const QPointer<xpcmdbutton> alive(this);
    emit MouseDown(Button, Shift, X, Y);
    // The QPointer guard is needed because the host's handler may destroy the button, and drawing
    // afterwards would touch a deleted object.
    if (alive)
        DrawFace(Pressed);
}

void xpcmdbutton::UserControl_MouseMove(short &Button, short &Shift, float &X, float &Y)
{
    // The poll is switched on at every move, even one reported outside, so leaving is always
    // noticed.
    switchOnHoverTimer(Timer1);
    // With X = 120 on a 113-pixel-wide button, no MouseMove is raised and the face stays as it
    // was.
    if (!positionInside(X, Y, ScaleWidth(), ScaleHeight()))
        return;
    const QPointer<xpcmdbutton> alive(this);
    emit MouseMove(Button, Shift, X, Y);
    if (alive)
        DrawFace(Button == vbLeftButton ? Pressed : Hover);
}

void xpcmdbutton::UserControl_MouseUp(short &Button, short &Shift, float &X, float &Y)
{
    const QPointer<xpcmdbutton> alive(this);
    emit MouseUp(Button, Shift, X, Y);
    if (alive)
        DrawResting();
}

void xpcmdbutton::Timer1_Timer()
{
    // While the pointer is still over the button, the timer keeps polling.
    if (!pointerOutside(this))
        return;
    // The timer is stopped before MouseOut is raised, so each departure raises it once.
    Timer1->stop();
    const QPointer<xpcmdbutton> alive(this);
    emit MouseOut();
    if (alive)
        DrawResting();
}
