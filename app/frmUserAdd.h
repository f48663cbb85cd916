#pragma once

#include "platform/forms/Form.h"

class QLineEdit;
class xpcmdbutton;

// Adds a user: name and the password twice. After adding, it offers to make the
// new user the signed-in one.
class frmUserAdd : public Form
{
    Q_OBJECT
public:
    explicit frmUserAdd(QWidget *parent = nullptr);

    QLineEdit *txtUserName;
    QLineEdit *txtp1;
    QLineEdit *txtp2;
    xpcmdbutton *xpcmdbutton1; // 提交
    xpcmdbutton *xpcmdbutton2; // 取消

    void txtUserName_KeyUp(int keyCode);
    void txtp1_KeyUp(int keyCode);
    void txtp2_KeyUp(int keyCode);
    void xpcmdbutton1_Click();
    void xpcmdbutton2_Click();

private:
    void addUser();
};
