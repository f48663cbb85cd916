#pragma once

#include "platform/forms/Form.h"

class QComboBox;
class xpcmdbutton;

// Deletes another user's row of user1, once an administrator has authorised
// it. The user's records and own categories stay.
class frmUserDel : public Form
{
    Q_OBJECT
public:
    explicit frmUserDel(QWidget *parent = nullptr);

    QComboBox *Combo1;
    xpcmdbutton *xpcmdbutton1; // 确定
    xpcmdbutton *xpcmdbutton2; // 取消

    void Form_Load();
    void xpcmdbutton1_Click();
    void xpcmdbutton2_Click();

private:
    void deleteChosenUser();
};
