#pragma once

#include "platform/forms/Form.h"

class xpcmdbutton;

// The user-management menu: add, delete and list users, switch the signed-in
// user, change the signed-in user's password. Its effect travels through
// gCurrentUser and the database; the main window refreshes when it closes.
class frmUserMain : public Form
{
    Q_OBJECT
public:
    explicit frmUserMain(QWidget *parent = nullptr);

    xpcmdbutton *xpcmdbutton1; // 添加用户
    xpcmdbutton *xpcmdbutton2; // 删除用户
    xpcmdbutton *xpcmdbutton3; // 浏览用户
    xpcmdbutton *xpcmdbutton4; // 退出
    xpcmdbutton *xpcmdbutton5; // 切换用户
    xpcmdbutton *xpcmdbutton6; // 更改密码

    void xpcmdbutton1_Click();
    void xpcmdbutton2_Click();
    void xpcmdbutton3_Click();
    void xpcmdbutton4_Click();
    void xpcmdbutton5_Click();
    void xpcmdbutton6_Click();

private:
    void CloseForm();
};
