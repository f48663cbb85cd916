#include "platform/agent/CharacterWindow.h"

#include "platform/forms/Application.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QTimer>

namespace {

// Floating windows never take the keyboard: the window they cover stays the
// active one, so its keys (Esc and Enter in a question box, Alt+F4) still reach it.
constexpr Qt::WindowFlags kFloating =
    Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus;

// Keeps a floating window above the program's other windows: when one of them
// appears, the floating window is raised again. Window managers do this for
// always-on-top windows themselves; a bare X server or one that ignores the
// hint does not.
class StayOnTop : public QObject
{
public:
    explicit StayOnTop(QWidget *window) : QObject(window), m_window(window) { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && watched != m_window && watched->isWidgetType()
            && static_cast<QWidget *>(watched)->isWindow() && m_window->isVisible()) {
            QTimer::singleShot(0, m_window, [window = m_window] {
                if (window->isVisible())
                    window->raise();
            });
        }
        return false;
    }

private:
    QWidget *m_window;
};

void makeFloating(QWidget *window)
{
    window->setWindowFlags(kFloating);
    window->setAttribute(Qt::WA_TranslucentBackground);
    window->setAttribute(Qt::WA_ShowWithoutActivating);
    window->setFocusPolicy(Qt::NoFocus);
    new StayOnTop(window);
}

// Balloon geometry, in pixels.
constexpr int kPadding = 8;
constexpr int kRadius = 10;
constexpr int kTail = 14;
constexpr int kMinTextWidth = 120;
constexpr int kMaxTextWidth = 320;
constexpr int kOverlap = 12; // how far the tail reaches into the character's transparent margin

} // namespace

CharacterWindow::CharacterWindow(QSize size, ClickHandler onClick) : m_onClick(std::move(onClick))
{
    makeFloating(this);
    setFixedSize(size);
}

void CharacterWindow::setFrame(const QImage &frame, const QRegion &shape)
{
    m_frame = frame;
    // An empty mask would mean no mask at all; keep a single pixel instead.
    setMask(shape.isEmpty() ? QRegion(0, 0, 1, 1) : shape);
    update();
}

void CharacterWindow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(rect(), Qt::transparent);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.drawImage(0, 0, m_frame);
}

void CharacterWindow::closeEvent(QCloseEvent *event)
{
    // The character lives as long as the window that holds it: a close request
    // from the user or the window manager would leave the program without it
    // until a restart. Only the program's own end closes it.
    if (!programEnding())
        event->ignore();
}

void CharacterWindow::mousePressEvent(QMouseEvent *event)
{
    m_pressed = true;
    if (event->button() == Qt::LeftButton)
        m_drag.press(event->globalPosition().toPoint(), pos());
    event->accept();
}

void CharacterWindow::mouseMoveEvent(QMouseEvent *event)
{
    if (const auto to = m_drag.move(event->globalPosition().toPoint(), event->buttons() & Qt::LeftButton))
        move(*to);
    event->accept();
}

void CharacterWindow::mouseReleaseEvent(QMouseEvent *event)
{
    const bool dragged = m_drag.dragging();
    if (event->button() == Qt::LeftButton)
        m_drag.release();
    if (!m_pressed)
        return;
    m_pressed = false;
    if (!dragged && rect().contains(event->position().toPoint()) && m_onClick)
        m_onClick(event->button(), event->modifiers(), event->globalPosition().toPoint());
}

BalloonWindow::BalloonWindow(const AcsBalloon &style) : m_style(style)
{
    makeFloating(this);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_font = QFont(style.fontName.isEmpty() ? font().family() : style.fontName);
    m_font.setPixelSize(std::max(9, std::abs(style.fontHeight)));
    m_font.setWeight(QFont::Weight(std::clamp(style.fontWeight == 0 ? 400 : style.fontWeight, 100, 900)));
    m_font.setItalic(style.italic);
}

void BalloonWindow::showText(const QString &text, const QRect &character)
{
    m_text = text;
    const QFontMetrics metrics(m_font);
    const int wrapWidth =
        std::clamp(std::max(1, m_style.charsPerLine) * metrics.averageCharWidth(), kMinTextWidth, kMaxTextWidth);
    const QRect textBounds = metrics.boundingRect(QRect(0, 0, wrapWidth, 10000), Qt::TextWordWrap, text);
    const QSize box(textBounds.width() + 2 * kPadding, textBounds.height() + 2 * kPadding);

    const QScreen *screen = QGuiApplication::screenAt(character.center());
    const QRect desk = screen ? screen->availableGeometry() : QRect(0, 0, 1 << 15, 1 << 15);
    m_tailDown = character.top() + kOverlap - kTail - box.height() >= desk.top();
    const int x = std::clamp(character.center().x() - box.width() / 2, desk.left(),
                             std::max(desk.left(), desk.right() - box.width()));
    const int y = m_tailDown ? character.top() + kOverlap - kTail - box.height() : character.bottom() - kOverlap;
    m_textRect = QRect(QPoint(kPadding, (m_tailDown ? 0 : kTail) + kPadding), textBounds.size());
    m_tailX = std::clamp(character.center().x() - x, kRadius + kTail, std::max(kRadius + kTail, box.width() - kRadius - kTail));

    setGeometry(x, y, box.width(), box.height() + kTail);
    setMask(QRegion(outline().toFillPolygon().toPolygon()));
    show();
    raise();
    update();
}

QPainterPath BalloonWindow::outline() const
{
    const QRectF box(0.5, (m_tailDown ? 0 : kTail) + 0.5, width() - 1, height() - kTail - 1);
    QPainterPath path;
    path.addRoundedRect(box, kRadius, kRadius);
    QPolygonF tail;
    if (m_tailDown)
        tail << QPointF(m_tailX - kTail / 2.0, box.bottom() - 1) << QPointF(m_tailX - kTail, height() - 0.5)
             << QPointF(m_tailX + kTail / 2.0, box.bottom() - 1);
    else
        tail << QPointF(m_tailX - kTail / 2.0, box.top() + 1) << QPointF(m_tailX - kTail, 0.5)
             << QPointF(m_tailX + kTail / 2.0, box.top() + 1);
    QPainterPath tailPath;
    tailPath.addPolygon(tail);
    tailPath.closeSubpath();
    return path.united(tailPath);
}

void BalloonWindow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(rect(), Qt::transparent);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor::fromRgb(m_style.border), 1));
    painter.setBrush(QColor::fromRgb(m_style.background));
    painter.drawPath(outline());
    painter.setFont(m_font);
    painter.setPen(QColor::fromRgb(m_style.foreground));
    painter.drawText(m_textRect, Qt::TextWordWrap, m_text);
}
