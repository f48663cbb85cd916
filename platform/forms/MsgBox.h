#pragma once

#include <QString>
#include <functional>

// Button sets and icons of a message box; combine one of each with |.
enum MsgBoxStyle : int {
    vbOKOnly = 0,
    vbYesNo = 4,
    vbQuestion = 32,
    vbExclamation = 48,
    vbInformation = 64,
};

// Which button closed the box.
enum MsgBoxResult : int {
    vbOK = 1,
    vbYes = 6,
    vbNo = 7,
};

// Shows a modal message box and returns the button pressed. An empty title
// gives the application title.
int MsgBox(const QString &prompt, int style = vbOKOnly, const QString &title = QString());

// The width of a box that shows its whole title: the title in the title-bar
// font, and room for the window icon and the boxes beside it. No box is narrower.
int msgBoxTitleWidth(const QString &title);

// The application title: the title of every box that passes none.
void setApplicationTitle(const QString &title);
QString applicationTitle();

// One call as a test sees it: the title is the one shown (application title
// already filled in).
struct MsgBoxCall {
    QString prompt;
    int buttons = vbOKOnly; // vbOKOnly or vbYesNo
    int icon = 0;           // 0, vbQuestion, vbExclamation or vbInformation
    QString title;
};

// Tests install a handler that records the call and answers it; no box is shown
// then. An empty function restores the real boxes.
using MsgBoxHandler = std::function<int(const MsgBoxCall &)>;
void setMsgBoxHandler(MsgBoxHandler handler);
