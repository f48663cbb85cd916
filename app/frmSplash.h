#pragma once

#include "platform/forms/Form.h"

class QLabel;
class QTimer;

// The title picture, shown for about a second after sign-in and before the help
// window. It closes on its first timer tick or on a key that types a character;
// a mouse release closes it only while gSplashAutoClose is false.
class frmSplash : public Form
{
    Q_OBJECT
public:
    explicit frmSplash(QWidget *parent = nullptr);

    QLabel *Picture1;
    QTimer *Timer1;
    short Ticks = 0;

    void Form_Load();
    void Timer1_Timer();
    void Form_KeyPress(int keyAscii);
    void Picture1_MouseUp();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
};
