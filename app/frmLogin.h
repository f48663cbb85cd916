#pragma once

#include "platform/forms/Form.h"

class QComboBox;
class QLineEdit;
class xpcmdbutton;

// The sign-in dialog: pick a user, type the password. On success it sets
// gCurrentUser and LoginOK and hides; the caller reads LoginOK and deletes it.
class frmLogin : public Form
{
    Q_OBJECT
public:
    explicit frmLogin(QWidget *parent = nullptr);

    bool LoginOK = false;

    QComboBox *ComboUser;
    QLineEdit *txtPwd;
    xpcmdbutton *xpcmdbutton1;
    xpcmdbutton *xpcmdbutton2;

    void Form_Load();
    void ComboUser_KeyUp(int keyCode);
    void txtPwd_KeyUp(int keyCode);
    void xpcmdbutton1_Click();
    void xpcmdbutton2_Click();
};
