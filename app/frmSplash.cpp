#include "app/frmSplash.h"

#include "app/Module1.h"

#include <QKeyEvent>
#include <QLabel>
#include <QTimer>

frmSplash::frmSplash(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("frmSplash"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::Tool);
    setFixedSize(493, 294);

    Picture1 = new QLabel(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setGeometry(-8, -8, 505, 305);
    Picture1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Picture1->setPixmap(QPixmap(QStringLiteral(":/app/splash.png")));
    Picture1->installEventFilter(this);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
    // A coarse timer may fire up to 5 % of its interval late.
    Timer1->setTimerType(Qt::PreciseTimer);
    connectHandler(Timer1, &QTimer::timeout, this, &frmSplash::Timer1_Timer);

    Form_Load();
}

void frmSplash::Form_Load()
{
    Ticks = 0;
    if (gSplashAutoClose)
        Timer1->start();
    else
        Timer1->stop();
}

void frmSplash::Timer1_Timer()
{
    Ticks = short(Ticks + 1);
    if (Ticks > 0) {
        Timer1->stop();
        reject();
    }
}

void frmSplash::Form_KeyPress(int) { reject(); }

void frmSplash::Picture1_MouseUp()
{
    if (!gSplashAutoClose)
        reject();
}

void frmSplash::keyPressEvent(QKeyEvent *event)
{
    // Only keys that type a character close it; arrows and function keys do not.
    if (!event->text().isEmpty())
        runGuarded([&] { Form_KeyPress(event->text().front().unicode()); });
}

bool frmSplash::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Picture1 && event->type() == QEvent::MouseButtonRelease)
        runGuarded([this] { Picture1_MouseUp(); });
    return Form::eventFilter(watched, event);
}
