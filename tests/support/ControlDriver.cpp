/*
 * Sends test mouse events through the window's QWindow at points mapped into the window, while the
 * pointer position that hover polls read is set separately through Screen's override. The poll
 * helpers find a control's QTimer child by object name; tickPoll fires it at once instead of
 * waiting its interval.
 */
#include "ControlDriver.h"

#include "platform/forms/Screen.h"

#include <QCoreApplication>
#include <QTest>
#include <QTimer>
#include <QTimerEvent>

PointerDriver::PointerDriver(QWidget *window) : m_window(window) {}

// The window forgets where the pointer was last: a later window in the same
// place would otherwise drop a first move to the same point as no move at all.
PointerDriver::~PointerDriver()
{
    // windowHandle() is null until the window is created, so the move is skipped then.
    if (handle() && m_window->isVisible())
        QTest::mouseMove(handle(), QPoint(-20, -20));
    // Clears the point pointAt or pointAway set, so later tests do not read it.
    Screen::setCursorPosOverride(std::nullopt);
}

QWindow *PointerDriver::handle() const { return m_window->windowHandle(); }

QPoint PointerDriver::inWindow(const QWidget *widget, QPoint p) const { return widget->mapTo(m_window, p); }

void PointerDriver::pointAt(const QWidget *widget, QPoint p) { Screen::setCursorPosOverride(widget->mapToGlobal(p)); }

void PointerDriver::pointAway() { Screen::setCursorPosOverride(QPoint(-500, -500)); }

void PointerDriver::move(const QWidget *widget, QPoint p)
{
    // The override is set before the event so that anything reading Screen while the move is
    // handled sees the same point.
    pointAt(widget, p);
    QTest::mouseMove(handle(), inWindow(widget, p));
}

void PointerDriver::press(const QWidget *widget, QPoint p, Qt::MouseButton button)
{
    QTest::mousePress(handle(), button, {}, inWindow(widget, p));
}

void PointerDriver::release(const QWidget *widget, QPoint p, Qt::MouseButton button)
{
    QTest::mouseRelease(handle(), button, {}, inWindow(widget, p));
}

void PointerDriver::click(const QWidget *widget, QPoint p)
{
    press(widget, p);
    release(widget, p);
}

void PointerDriver::doubleClick(const QWidget *widget, QPoint p)
{
    QTest::mouseDClick(handle(), Qt::LeftButton, {}, inWindow(widget, p));
}

bool pollRunning(const QObject *control)
{
    const auto *timer = control->findChild<QTimer *>(QStringLiteral("Timer1"));
    return timer && timer->isActive();
}

QString pollTimer(const QObject *control, const char *name)
{
    const auto *timer = control->findChild<QTimer *>(QLatin1String(name));
    if (!timer)
        return QStringLiteral("none");
    return QStringLiteral("%1, %2 ms").arg(timer->isActive() ? "running" : "stopped").arg(timer->interval());
}

void tickPoll(QObject *control)
{
    auto *timer = control->findChild<QTimer *>(QStringLiteral("Timer1"));
    QVERIFY2(timer && timer->isActive(), "the poll is not running");
    QTimerEvent event(timer->timerId());
    // A timer event carrying the timer's own id makes the QTimer emit timeout synchronously, as a
    // real tick would.
    QCoreApplication::sendEvent(timer, &event);
}

QString mouseLine(const char *name, short Button, short Shift, float X, float Y)
{
    return QStringLiteral("%1 %2 %3 %4 %5")
        .arg(QLatin1String(name))
        .arg(Button)
        .arg(Shift)
        .arg(QString::number(double(X)), QString::number(double(Y)));
}
