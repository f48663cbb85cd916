#include "controls/xpgroupbox.h"

#include "controls/CaptionColours.h"
#include "controls/CaptionLabel.h"
#include "platform/forms/Values.h"

#include <QPainter>

namespace {
const QColor EnabledCaptionColour(0, 70, 213);
constexpr OleColor DefaultBackColor = 65535; // yellow, not a system colour
constexpr QPoint CaptionPlace(15, 0);

struct FramePiece {
    // Destination as offsets: x = xFromRight ? W - x : x, and so on; width and
    // height may grow with W - 6 and H - 6 - t.
    int x;
    bool xFromRight;
    int y;
    enum YFrom { Top, Line, Bottom } yFrom;
    int width;
    bool widthStretches; // W - 6
    int height;
    bool heightStretches; // H - 6 - t
    QRect source;
};

// The eight pieces, in the order they are painted.
const FramePiece Pieces[8] = {
    {0, false, 0, FramePiece::Line, 3, false, 3, false, QRect(0, 0, 3, 3)},       // top-left corner
    {3, true, 0, FramePiece::Line, 3, false, 3, false, QRect(19, 0, 3, 3)},       // top-right corner
    {3, true, 3, FramePiece::Bottom, 3, false, 3, false, QRect(19, 17, 3, 3)},    // bottom-right corner
    {0, false, 3, FramePiece::Bottom, 3, false, 3, false, QRect(0, 17, 3, 3)},    // bottom-left corner
    {3, false, 0, FramePiece::Line, 0, true, 1, false, QRect(3, 0, 16, 1)},       // top line
    {1, true, 3, FramePiece::Line, 1, false, 0, true, QRect(21, 3, 1, 14)},       // right edge
    {3, false, 1, FramePiece::Bottom, 0, true, 1, false, QRect(3, 19, 16, 1)},    // bottom line
    {0, false, 3, FramePiece::Line, 1, false, 0, true, QRect(0, 3, 1, 14)},       // left edge
};

QRect destination(const FramePiece &piece, int W, int H, int t)
{
    const int x = piece.xFromRight ? W - piece.x : piece.x;
    int y = piece.y;
    if (piece.yFrom == FramePiece::Line)
        y += t;
    else if (piece.yFrom == FramePiece::Bottom)
        y = H - piece.y;
    const int width = piece.widthStretches ? W - 6 : piece.width;
    const int height = piece.heightStretches ? H - 6 - t : piece.height;
    return QRect(x, y, width, height);
}

// The caption: an opaque label on the control's background colour.
class GroupCaption : public CaptionLabel
{
public:
    using CaptionLabel::CaptionLabel;
    QColor ground;

protected:
    void paintEvent(QPaintEvent *event) override
    {
        {
            QPainter painter(this);
            painter.fillRect(rect(), ground);
        }
        CaptionLabel::paintEvent(event);
    }
};

GroupCaption *groundOf(CaptionLabel *label) { return static_cast<GroupCaption *>(label); }
} // namespace

xpgroupbox::xpgroupbox(QWidget *parent)
    : UserControl(parent)
    , img(QStringLiteral(":/controls/xpgroupbox.png"))
    , lbl(new GroupCaption(this))
{
    setScaleMode(vbPixels);
    setBackgroundColour(this, vbButtonFace); // a user control's own default, until BackColor is set
    resize(216, 89);
    groundOf(lbl)->ground = toQColor(vbWindowBackground);
    lbl->setForeColor(toQColor(vbWindowText));
    lbl->setText(QStringLiteral("Label1"));
    lbl->setLeftPx(32);
    lbl->setTopPx(0);
    connect(lbl, &CaptionLabel::changed, this, &xpgroupbox::lbl_Change);
    forwardChildEvents(lbl);
    UserControl_Resize(); // UserControl_Initialize
}

// --- properties -------------------------------------------------------------

bool xpgroupbox::Enabled() const { return ownEnabled(); }

void xpgroupbox::setEnabled(bool New_Enabled)
{
    QWidget::setEnabled(New_Enabled);
    PropertyChanged(QStringLiteral("Enabled"));
    lbl->setForeColor(Enabled() ? EnabledCaptionColour : DisabledCaptionColour);
}

QFont xpgroupbox::Font() const { return m_Font; }

void xpgroupbox::setFont(const QFont &vNewFont)
{
    m_Font = vNewFont;
    QWidget::setFont(m_Font);
    lbl->setFont(m_Font);
    UserControl_Resize();
    PropertyChanged(QStringLiteral("Font"));
}

OleColor xpgroupbox::BackColor() const { return m_BackColor; }

void xpgroupbox::setBackColor(OleColor New_BackColor)
{
    m_BackColor = New_BackColor;
    PropertyChanged(QStringLiteral("BackColor"));
    setBackgroundColour(this, m_BackColor);
    groundOf(lbl)->ground = toQColor(m_BackColor);
    lbl->update();
    UserControl_Resize();
}

QString xpgroupbox::Caption() const { return lbl->text(); }

void xpgroupbox::setCaption(const QString &vNewCaption)
{
    lbl->setText(vNewCaption); // lbl_Change lays out once
    UserControl_Resize();      // and this a second time
    PropertyChanged(QStringLiteral("Caption"));
}

QColor xpgroupbox::captionForeColour() const { return lbl->foreColor(); }
QColor xpgroupbox::captionBackColour() const { return groundOf(lbl)->ground; }

// --- loading and saving -----------------------------------------------------

void xpgroupbox::UserControl_InitProperties()
{
    setCaption(ambientDisplayName());
    setEnabled(true);
    setFont(ambientFont());
    setBackColor(DefaultBackColor);
}

void xpgroupbox::UserControl_ReadProperties(const PropertyBag &PropBag)
{
    setEnabled(PropBag.ReadProperty(QStringLiteral("Enabled"), true).toBool());
    setFont(PropBag.ReadProperty(QStringLiteral("Font"), ambientFont()).value<QFont>());
    setBackColor(PropBag.ReadProperty(QStringLiteral("BackColor"), DefaultBackColor).toUInt());
    setCaption(PropBag.ReadProperty(QStringLiteral("Caption"), ambientDisplayName()).toString());
}

void xpgroupbox::UserControl_WriteProperties(PropertyBag &PropBag) const
{
    PropBag.WriteProperty(QStringLiteral("Caption"), lbl->text(), ambientDisplayName());
    PropBag.WriteProperty(QStringLiteral("Enabled"), Enabled(), true);
    PropBag.WriteProperty(QStringLiteral("Font"), m_Font, ambientFont());
    PropBag.WriteProperty(QStringLiteral("BackColor"), m_BackColor, DefaultBackColor);
}

// --- layout and painting ----------------------------------------------------

void xpgroupbox::UserControl_Resize()
{
    setScaleMode(vbPixels);
    QPixmap surface(size().expandedTo(QSize(1, 1)));
    surface.fill(palette().color(QPalette::Window));
    const int W = int(ScaleWidth());
    const int H = int(ScaleHeight());
    const int t = toInt16(double(lbl->height())) / 2;
    lbl->setTopPx(CaptionPlace.y());
    lbl->setLeftPx(CaptionPlace.x());
    {
        QPainter painter(&surface);
        paintFrame(painter, W, H, t);
    }
    m_surface = surface;
    update();
}

// Each piece is stretched from its source; the picture's transparent pixels
// leave the background as it is. Pieces without area are left out.
void xpgroupbox::paintFrame(QPainter &painter, int W, int H, int t) const
{
    for (const FramePiece &piece : Pieces) {
        const QRect target = destination(piece, W, H, t);
        if (target.width() > 0 && target.height() > 0)
            painter.drawPixmap(target, img, piece.source);
    }
}

void xpgroupbox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_surface);
}

void xpgroupbox::resizeEvent(QResizeEvent *event)
{
    UserControl::resizeEvent(event);
    UserControl_Resize();
}

void xpgroupbox::lbl_Change() { UserControl_Resize(); }

// --- events -----------------------------------------------------------------

// Only the caption raises Click and DblClick; the frame area raises neither.
void xpgroupbox::UserControl_Click()
{
    if (routedFrom() == lbl)
        lbl_Click();
}

void xpgroupbox::UserControl_DblClick()
{
    if (routedFrom() == lbl)
        lbl_DblClick();
}

void xpgroupbox::lbl_Click() { emit Click(); }
void xpgroupbox::lbl_DblClick() { emit DblClick(); }

// The frame and the caption raise the mouse events alike, each with its own
// coordinates: no inside test, no translation.
void xpgroupbox::UserControl_MouseDown(short &Button, short &Shift, float &X, float &Y)
{
    emit MouseDown(Button, Shift, X, Y);
}

void xpgroupbox::UserControl_MouseMove(short &Button, short &Shift, float &X, float &Y)
{
    emit MouseMove(Button, Shift, X, Y);
}

void xpgroupbox::UserControl_MouseUp(short &Button, short &Shift, float &X, float &Y)
{
    emit MouseUp(Button, Shift, X, Y);
}
