#pragma once

#include "platform/forms/Form.h"

class QLabel;
class QLineEdit;
class xpcmdbutton;

// Changes the signed-in user's password: the new one typed twice. The menu
// writes whose password it is into Label1 before showing it.
class frmChgPwd : public Form
{
    Q_OBJECT
public:
    explicit frmChgPwd(QWidget *parent = nullptr);

    QLineEdit *Text1;
    QLineEdit *Text2;
    xpcmdbutton *xpcmdbutton1; // 确定
    xpcmdbutton *xpcmdbutton2; // 取消
    QLabel *Label1;

    void xpcmdbutton1_Click();
    void xpcmdbutton2_Click();
};
