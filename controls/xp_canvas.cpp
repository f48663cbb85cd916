#include "controls/xp_canvas.h"

#include "controls/CaptionLabel.h"
#include "controls/PictureBox.h"
#include "controls/trans_colour.h"
#include "platform/forms/Application.h"
#include "platform/forms/Fonts.h"
#include "platform/forms/FormSurface.h"
#include "platform/forms/RuntimeError.h"
#include "platform/forms/Screen.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QTimer>

namespace {
constexpr QSize DesignSize(410, 332);
const QColor FrameBackground(236, 233, 216);
const QColor StripBackground(0, 0, 192);
const QRgb KeyColour = qRgb(255, 0, 255);
constexpr int CaptionHeight = 29;
constexpr int BorderWidth = 5;
constexpr int CornerWidth = 5;  // the caption bitmap's end pieces
constexpr int HandleSize = 9;
constexpr int PollInterval = 10; // ms
constexpr long NoClientSite = 398;

// Mouse pointers by the numbers the forms use.
enum MousePointer : short { vbDefault = 0, vbSizeNESW = 6, vbSizeNS = 7, vbSizeNWSE = 8, vbSizeWE = 9 };

void setMousePointer(QWidget *area, short pointer)
{
    switch (pointer) {
    case vbSizeNESW: area->setCursor(Qt::SizeBDiagCursor); break;
    case vbSizeNS: area->setCursor(Qt::SizeVerCursor); break;
    case vbSizeNWSE: area->setCursor(Qt::SizeFDiagCursor); break;
    case vbSizeWE: area->setCursor(Qt::SizeHorCursor); break;
    default: area->setCursor(Qt::ArrowCursor); break;
    }
}

QImage picture(const char *file)
{
    return QImage(QStringLiteral(":/controls/") + QLatin1String(file));
}

// --- the form as the frame reads and moves it ---------------------------------

// 0 normal, 1 minimised, 2 maximised.
short windowStateOf(const QWidget *form)
{
    const Qt::WindowStates state = form->windowState();
    if (state & Qt::WindowMinimized)
        return 1;
    if (state & (Qt::WindowMaximized | Qt::WindowFullScreen))
        return 2;
    return 0;
}

void setWindowStateOf(QWidget *form, short state)
{
    Qt::WindowStates flags = form->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen);
    if (state == 2)
        flags |= Qt::WindowMaximized;
    form->setWindowState(flags);
}

void setPixelScale(QWidget *form) { form->setProperty("ScaleMode", UserControl::vbPixels); }

// The form's outer bounds in twips.
struct FormBounds {
    double left, top, width, height;
};

FormBounds boundsOf(const QWidget *form)
{
    if (!form)
        throw RuntimeError(91, QStringLiteral("Object variable not set"));
    constexpr double tw = Screen::TwipsPerPixelX;
    const QSize outer = form->frameGeometry().size();
    return {form->x() * tw, form->y() * tw, outer.width() * tw, outer.height() * tw};
}

// Moves and sizes the form to outer bounds in twips. A minimised or maximised
// form, or a negative size, refuses the move.
void moveForm(QWidget *form, float left, double top, double width, double height)
{
    if (windowStateOf(form) != 0)
        throw RuntimeError(384, QStringLiteral("A form can't be moved or sized while minimized or maximized"));
    if (width < 0 || height < 0)
        throw RuntimeError(380, QStringLiteral("Invalid property value"));
    constexpr double tw = Screen::TwipsPerPixelX;
    const QSize border = form->frameGeometry().size() - form->size();
    form->move(qRound(left / tw), qRound(top / Screen::TwipsPerPixelY));
    form->resize(qRound(width / tw) - border.width(), qRound(height / Screen::TwipsPerPixelY) - border.height());
}
} // namespace

xp_canvas::xp_canvas(QWidget *parent)
    : UserControl(parent)
    , Image1(picture("xp_canvas_icon.png"))
    , m_activeSet{picture("xp_canvas_left1.png"), picture("xp_canvas_right1.png"), picture("xp_canvas_top1.png"),
                  picture("xp_canvas_topmax1.png"), picture("xp_canvas_bottom1.png")}
    , m_inactiveSet{picture("xp_canvas_left2.png"), picture("xp_canvas_right2.png"), picture("xp_canvas_top2.png"),
                    picture("xp_canvas_topmax2.png"), picture("xp_canvas_bottom2.png")}
    , Timer2(new QTimer(this))
    , Timer1(new QTimer(this))
    , pictop(new PictureBox(this, StripBackground))
    , picbottom(new PictureBox(this, StripBackground))
    , picleft(new PictureBox(this, StripBackground))
    , picright(new PictureBox(this, StripBackground))
    , lblshadow(new CaptionLabel(pictop))
    , lblcaption(new CaptionLabel(pictop))
    , imgicon(new QLabel(pictop))
{
    setScaleMode(vbPixels);
    setAutoFillBackground(true);
    setFocusPolicy(Qt::StrongFocus);
    resize(DesignSize);

    const std::pair<QTimer *, const char *> timers[] = {{Timer2, "Timer2"}, {Timer1, "Timer1"}};
    for (const auto &[timer, name] : timers) {
        timer->setObjectName(QLatin1String(name));
        timer->setInterval(PollInterval);
    }
    connectHandler(Timer1, &QTimer::timeout, this, &xp_canvas::Timer1_Timer);
    connectHandler(Timer2, &QTimer::timeout, this, &xp_canvas::Timer2_Timer);

    const std::pair<PictureBox *, const char *> strips[] = {
        {pictop, "pictop"}, {picbottom, "picbottom"}, {picleft, "picleft"}, {picright, "picright"}};
    for (const auto &[strip, name] : strips) {
        strip->setObjectName(QLatin1String(name));
        strip->setFocusPolicy(Qt::ClickFocus);
    }
    pictop->setGeometry(0, 0, DesignSize.width(), CaptionHeight);
    picbottom->setGeometry(0, 323, DesignSize.width(), HandleSize);
    picleft->setGeometry(0, CaptionHeight, HandleSize, 294);
    picright->setGeometry(401, CaptionHeight, HandleSize, 294);
    setMousePointer(picbottom, vbSizeNS);
    setMousePointer(picleft, vbSizeWE);
    setMousePointer(picright, vbSizeWE);

    const QFont captionFont = designFont(QStringLiteral("Trebuchet MS"), 9.75, true);
    const std::pair<CaptionLabel *, const char *> labels[] = {{lblshadow, "lblshadow"}, {lblcaption, "lblcaption"}};
    for (const auto &[label, name] : labels) {
        label->setObjectName(QLatin1String(name));
        label->setFont(captionFont);
        label->setText(QStringLiteral("Windows XP Controls"));
        label->setTopPx(8);
    }
    // White over a shadow in the system's window-text colour (the label's own
    // until a colour is set).
    lblcaption->setForeColor(Qt::white);
    lblcaption->setLeftPx(26);
    lblshadow->setLeftPx(32);

    imgicon->setObjectName(QStringLiteral("imgicon"));
    imgicon->setScaledContents(true);
    imgicon->setGeometry(6, 8, 16, 16);
    imgicon->setPixmap(QPixmap::fromImage(Image1));

    // The resize handles: invisible, on top of the strip they lie in.
    const struct {
        Side side;
        PictureBox *strip;
        QRect design;
        short pointer;
    } handles[] = {
        {TopRight, pictop, {400, 0, 9, 9}, vbSizeNESW},   {TopLeft, pictop, {0, 0, 9, 9}, vbSizeNWSE},
        {Top, pictop, {8, 0, 393, 9}, vbSizeNS},          {BottomLeft, picbottom, {0, 0, 9, 9}, vbSizeNESW},
        {BottomRight, picbottom, {400, 0, 9, 9}, vbSizeNWSE},
    };
    for (const auto &h : handles) {
        auto *handle = new QWidget(h.strip);
        handle->setObjectName(QStringLiteral("imgresize(%1)").arg(h.side));
        handle->setGeometry(h.design);
        setMousePointer(handle, h.pointer);
        imgresize[h.side] = handle;
    }

    // The children raise nothing to the host: their mouse and key events end here.
    for (QWidget *child : findChildren<QWidget *>())
        child->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this, &xp_canvas::focusMoved);

    Timer2->start();
    Timer1->start();
    // UserControl_Initialize: before the frame is sited its host steps fail.
    ApplyActiveSkin();
    UserControl_Resize();
    m_sited = true;
}

// --- the host -----------------------------------------------------------------

QWidget *xp_canvas::host() const
{
    if (!m_sited || !parentWidget())
        throw RuntimeError(NoClientSite, QStringLiteral("Client site not available"));
    return parentWidget();
}

short xp_canvas::hostWindowState() const { return windowStateOf(host()); }

bool xp_canvas::hostStateIs(short state) const
{
    try {
        return hostWindowState() == state;
    } catch (const RuntimeError &) {
        return true;
    }
}

// --- layout -------------------------------------------------------------------

void xp_canvas::resizeEvent(QResizeEvent *) { UserControl_Resize(); }

void xp_canvas::UserControl_Resize()
{
    ignoreErrors([this] { setPixelScale(host()); });
    QPalette background = palette();
    background.setColor(QPalette::Window, FrameBackground);
    setPalette(background);
    setScaleMode(vbPixels);
    update(); // the frame's own surface shows nothing but its background
    placeStrips();
    paintStrips();
    lblcaption->setTopPx(6);
    lblcaption->setLeftPx(26);
    lblshadow->setTopPx(8);
    lblshadow->setLeftPx(28);
    placeHandles();
    setCursors();
    QCoreApplication::processEvents();
    emit Resize();
}

void xp_canvas::placeStrips()
{
    const int sideHeight = qMax(0, height() - CaptionHeight - BorderWidth);
    pictop->setGeometry(0, 0, width(), CaptionHeight);
    picbottom->setGeometry(0, height() - BorderWidth, width(), BorderWidth);
    picleft->setGeometry(0, CaptionHeight, BorderWidth, sideHeight);
    picright->setGeometry(width() - BorderWidth, CaptionHeight, BorderWidth, sideHeight);
}

void xp_canvas::paintStrips()
{
    for (auto [strip, bitmap] : {std::pair{picleft, &m_current.left}, std::pair{picright, &m_current.right}})
        strip->paintPicture(*bitmap, strip->rect(), bitmap->rect());

    // The caption bar: end pieces pixel for pixel, the middle stretched. A
    // minimised host keeps what the bar showed.
    const QImage *caption = nullptr;
    if (hostStateIs(0))
        caption = &m_current.top;
    else if (hostStateIs(2))
        caption = &m_current.topmax;
    if (caption) {
        const qreal w = pictop->width(), h = pictop->height();
        const qreal w0 = m_current.top.width(), h0 = m_current.top.height();
        pictop->paintPicture(*caption, {0, 0, CornerWidth, h}, {0, 0, CornerWidth, h0});
        pictop->paintPicture(*caption, {CornerWidth, 0, w - 2 * CornerWidth, h}, {CornerWidth, 0, w0 - 2 * CornerWidth, h0});
        pictop->paintPicture(*caption, {w - CornerWidth, 0, CornerWidth, h}, {w0 - CornerWidth, 0, CornerWidth, h0});
    }

    picbottom->paintPicture(m_current.bottom, picbottom->rect(), m_current.bottom.rect());
}

void xp_canvas::placeHandles()
{
    QWidget *topRight = imgresize[TopRight];
    topRight->move(topRight->x(), 0);
    // It follows the host's width, not the frame's.
    ignoreErrors([&] { topRight->move(qRound(float(host()->width()) - HandleSize), 0); });

    QWidget *bottomRight = imgresize[BottomRight];
    bottomRight->move(bottomRight->x(), picbottom->height() - HandleSize);
    bottomRight->move(picbottom->width() - HandleSize, bottomRight->y());

    QWidget *top = imgresize[Top];
    top->resize(qMax(0, pictop->width() - 2 * HandleSize), top->height());
    top->move(HandleSize, top->y());
}

void xp_canvas::setCursors()
{
    const std::pair<QWidget *, MousePointer> areas[] = {
        {picleft, vbSizeWE},           {picright, vbSizeWE},          {picbottom, vbSizeNS},
        {imgresize[TopRight], vbSizeNESW}, {imgresize[Top], vbSizeNS},    {imgresize[BottomRight], vbSizeNWSE},
        {imgresize[BottomLeft], vbSizeNESW}, {imgresize[TopLeft], vbSizeNWSE},
    };
    bool resizable = false;
    if (Fixed_Single())
        resizable = false;
    else if (hostStateIs(0))
        resizable = true;
    else if (!hostStateIs(2))
        return; // minimised: the cursors stay as they are
    for (const auto &[area, pointer] : areas)
        setMousePointer(area, resizable ? pointer : vbDefault);
}

void xp_canvas::ApplyActiveSkin() { m_current = m_activeSet; }
void xp_canvas::ApplyInactiveSkin() { m_current = m_inactiveSet; }

// --- properties -----------------------------------------------------------------

QString xp_canvas::Caption() const { return lblcaption->text(); }

void xp_canvas::setCaption(const QString &vNewCaption)
{
    lblcaption->setText(vNewCaption);
    lblshadow->setText(vNewCaption);
    host()->setWindowTitle(vNewCaption);
    UserControl_Resize();
    PropertyChanged(QStringLiteral("Caption"));
}

void xp_canvas::setIcon(const QImage &New_Icon)
{
    m_Icon = New_Icon;
    imgicon->setPixmap(QPixmap::fromImage(New_Icon));
    PropertyChanged(QStringLiteral("Icon"));
}

void xp_canvas::setFixed_Single(bool vNewValue)
{
    m_Fixed_Single = vNewValue;
    UserControl_Resize();
}

void xp_canvas::SetFocus()
{
    Timer1->stop();
    Timer2->stop();
    ApplyActiveSkin();
    UserControl_Resize();
}

void xp_canvas::UserControl_InitProperties()
{
    setCaption(ambientDisplayName());
    setFixed_Single(false);
    setIcon(Image1);
}

void xp_canvas::UserControl_ReadProperties(const PropertyBag &PropBag)
{
    setCaption(PropBag.ReadProperty(QStringLiteral("Caption"), ambientDisplayName()).toString());
    setIcon(PropBag.ReadProperty(QStringLiteral("Icon"), Image1).value<QImage>());
    setFixed_Single(PropBag.ReadProperty(QStringLiteral("Fixed_Single"), false).toBool());
}

void xp_canvas::UserControl_WriteProperties(PropertyBag &PropBag) const
{
    PropBag.WriteProperty(QStringLiteral("Caption"), lblcaption->text(), ambientDisplayName());
    PropBag.WriteProperty(QStringLiteral("Icon"), m_Icon, Image1);
    PropBag.WriteProperty(QStringLiteral("Fixed_Single"), m_Fixed_Single, false);
}

// --- gestures on the children -----------------------------------------------------

bool xp_canvas::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
        runGuarded([&] { dispatchChildMouse(watched, event); });
        return true; // never passed on to the frame or the host
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        return true; // a focused strip's keys are not the frame's either
    default:
        return false;
    }
}

void xp_canvas::dispatchChildMouse(QObject *watched, QEvent *event)
{
    const short side = sideOf(watched);
    const bool caption = watched == pictop || watched == lblcaption;
    const auto *mouse = static_cast<const QMouseEvent *>(event);
    const QPoint globalPos = mouse->globalPosition().toPoint();
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (watched == pictop)
            pictop_MouseDown(globalPos);
        else if (watched == lblcaption)
            lblcaption_MouseDown(globalPos);
        else if (side >= 0)
            resizeArea_MouseDown();
        break;
    case QEvent::MouseMove:
        if (caption) {
            if (const auto to = m_captionDrag.move(globalPos, mouse->buttons()))
                captionDrag(*to);
        }
        break;
    case QEvent::MouseButtonDblClick:
        if (caption) {
            m_captionDrag.cancel();
            caption_DblClick();
        }
        break;
    case QEvent::MouseButtonRelease:
        if (caption)
            m_captionDrag.release();
        else if (side >= 0)
            resizeArea_MouseUp(side);
        break;
    default:
        break;
    }
}

short xp_canvas::sideOf(const QObject *area) const
{
    if (area == picleft)
        return Left;
    if (area == picright)
        return Right;
    if (area == picbottom)
        return Bottom;
    for (short i = 0; i < short(std::size(imgresize)); ++i) {
        if (imgresize[i] && imgresize[i] == area)
            return i;
    }
    return -1;
}

// A press on the caption moves nothing yet: the host follows the pointer only
// once it has been dragged (captionDrag), so that a click moves nothing and the
// second press of a double-click still reaches the frame. The frame moves the
// host itself rather than handing the pointer to the window system: a system
// move started at the press would take the double-click's second press, and
// one started once dragged would leave the host behind by the drag distance.
void xp_canvas::pictop_MouseDown(QPoint globalPos)
{
    m_captionDrag.press(globalPos, host()->pos());
    QCoreApplication::processEvents();
}

void xp_canvas::lblcaption_MouseDown(QPoint globalPos) { m_captionDrag.press(globalPos, host()->pos()); }

// The host goes where the point grabbed lies under the pointer again, as a
// drag of its title bar would take it; a maximised or minimised host is not
// moved.
void xp_canvas::captionDrag(QPoint hostPos)
{
    if (hostWindowState() != 0)
        return;
    host()->move(hostPos);
}

void xp_canvas::caption_DblClick()
{
    if (Fixed_Single())
        return;
    setWindowStateOf(host(), hostWindowState() == 0 ? 2 : 0);
}

void xp_canvas::resizeArea_MouseDown()
{
    if (!Fixed_Single())
        m_DownPoint = Screen::cursorPos();
}

void xp_canvas::resizeArea_MouseUp(short side)
{
    if (Fixed_Single())
        return;
    m_UpPoint = Screen::cursorPos();
    ResizeByDelta(parentWidget(), m_DownPoint, m_UpPoint, side);
}

// Applies the pointer's whole travel to the dragged edges at once, in twips;
// the other edges stay. No clamping: a move the form refuses is ignored.
void xp_canvas::ResizeByDelta(QWidget *form, const QPoint &pressPoint, const QPoint &releasePoint, short side)
{
    const double dx = double(qint32(releasePoint.x() - pressPoint.x())) * Screen::TwipsPerPixelX;
    const double dy = double(qint32(releasePoint.y() - pressPoint.y())) * Screen::TwipsPerPixelY;
    ignoreErrors([&] {
        const auto [L, T, W, H] = boundsOf(form);
        switch (side) {
        case Left: moveForm(form, float(L + dx), T, W - dx, H); break;
        case Right: moveForm(form, float(L), T, W + dx, H); break;
        case Top: moveForm(form, float(L), T + dy, W, H - dy); break;
        case Bottom: moveForm(form, float(L), T, W, H + dy); break;
        case BottomRight: moveForm(form, float(L), T, W + dx, H + dy); break;
        case BottomLeft: moveForm(form, float(L + dx), T, W - dx, H + dy); break;
        case TopRight: moveForm(form, float(L), T + dy, W + dx, H - dy); break;
        case TopLeft: moveForm(form, float(L + dx), T + dy, W - dx, H - dy); break;
        default: break;
        }
    });
}

// --- activation -------------------------------------------------------------------

namespace {
// Whether the host is (wantActive) or is not the active form. With no active
// form the comparison cannot be made and holds. With no host (the frame is
// still being created, or stands on no form) there is no window to follow: the
// test fails and the poll keeps running. Otherwise a tick that falls due while
// the frame is created, as it does on a slow machine when the creating layout
// yields, would switch the skin and stop both polls before the host exists,
// leaving whichever skin acted last on the window for good.
bool activationTestHolds(const QWidget *host, bool wantActive)
{
    if (!host)
        return false;
    const QWidget *active = Screen::activeForm();
    if (!active)
        return true;
    return (host == active) == wantActive;
}
} // namespace

void xp_canvas::Timer1_Timer()
{
    if (!activationTestHolds(m_sited ? parentWidget() : nullptr, false))
        return;
    ApplyInactiveSkin();
    UserControl_Resize();
    Timer1->stop();
}

void xp_canvas::Timer2_Timer()
{
    if (!activationTestHolds(m_sited ? parentWidget() : nullptr, true))
        return;
    ApplyActiveSkin();
    UserControl_Resize();
    Timer2->stop();
}

void xp_canvas::focusMoved(QWidget *old, QWidget *now)
{
    const auto inside = [this](QWidget *w) { return w && (w == this || isAncestorOf(w)); };
    if (!inside(old) && inside(now))
        UserControl_EnterFocus();
    if (now == this && old != this)
        UserControl_GotFocus();
    if (inside(old) && !inside(now))
        UserControl_ExitFocus();
}

void xp_canvas::UserControl_EnterFocus()
{
    Timer1->stop();
    ApplyActiveSkin();
    UserControl_Resize();
}

void xp_canvas::UserControl_GotFocus()
{
    Timer1->stop();
    Timer2->stop();
    ApplyActiveSkin();
    UserControl_Resize();
}

void xp_canvas::UserControl_ExitFocus()
{
    Timer1->start();
    Timer2->start();
}

// --- window shaping ------------------------------------------------------------------

void xp_canvas::make_trans(QWidget *form)
{
    FormSurface &surface = FormSurface::of(form);
    surface.Cls();
    setPixelScale(form);
    if (windowStateOf(form) == 0) {
        const QImage &top = m_current.top;
        const qreal h = pictop->height();
        surface.paintPicture(top, {0, 0, CornerWidth, h}, {0, 0, CornerWidth, qreal(top.height())});
        surface.paintPicture(top, {qreal(pictop->width() - CornerWidth), 0, CornerWidth, h},
                             {qreal(top.width() - CornerWidth), 0, CornerWidth, qreal(top.height())});
    }
    ApplyKeyColourRegion(form, KeyColour);
}

// --- events of the frame's own surface -------------------------------------------------

void xp_canvas::UserControl_Click() { emit Click(); }
void xp_canvas::UserControl_DblClick() { emit DblClick(); }
void xp_canvas::UserControl_KeyDown(short &KeyCode, short &Shift) { emit KeyDown(KeyCode, Shift); }
void xp_canvas::UserControl_KeyPress(short &KeyAscii) { emit KeyPress(KeyAscii); }
void xp_canvas::UserControl_KeyUp(short &KeyCode, short &Shift) { emit KeyUp(KeyCode, Shift); }

void xp_canvas::UserControl_MouseDown(short &Button, short &Shift, float &X, float &Y)
{
    emit MouseDown(Button, Shift, X, Y);
}

void xp_canvas::UserControl_MouseMove(short &Button, short &Shift, float &X, float &Y)
{
    emit MouseMove(Button, Shift, X, Y);
}

void xp_canvas::UserControl_MouseUp(short &Button, short &Shift, float &X, float &Y)
{
    emit MouseUp(Button, Shift, X, Y);
}
