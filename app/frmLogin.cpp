#include "app/frmLogin.h"

#include "app/Credentials.h"
#include "app/Design.h"
#include "app/Module1.h"
#include "app/Statements.h"
#include "controls/xpcmdbutton.h"
#include "platform/forms/MsgBox.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

frmLogin::frmLogin(QWidget *parent) : Form(parent)
{
    placeDialog(this, "frmLogin", QStringLiteral("登陆"), 264, 125);

    ComboUser = placeList("ComboUser", QRect(104, 32, 137, 20));
    txtPwd = placePasswordBox("txtPwd", QRect(104, 56, 137, 18));
    xpcmdbutton1 = placeButton(this, "xpcmdbutton1", QRect(40, 88, 73, 25), QStringLiteral("确定"));
    placeLabel("Label3", QRect(40, 8, 193, 17), QStringLiteral("提示：默认的administrator密码为空！"));
    xpcmdbutton2 = placeButton(this, "xpcmdbutton2", QRect(152, 88, 73, 25), QStringLiteral("取消"));
    placeLabel("Label1", QRect(24, 32, 81, 17), QStringLiteral("请选择用户："));
    placeLabel("Label2", QRect(24, 56, 81, 17), QStringLiteral("请输入密码："));

    setTabOrder(ComboUser, txtPwd);
    setTabOrder(txtPwd, xpcmdbutton1);
    setTabOrder(xpcmdbutton1, xpcmdbutton2);
    connectKeyUp(ComboUser, [this](int key) { ComboUser_KeyUp(key); });
    connectKeyUp(txtPwd, [this](int key) { txtPwd_KeyUp(key); });
    connectHandler(xpcmdbutton1, &xpcmdbutton::Click, this, &frmLogin::xpcmdbutton1_Click);
    connectHandler(xpcmdbutton2, &xpcmdbutton::Click, this, &frmLogin::xpcmdbutton2_Click);
    ComboUser->setFocus();

    Form_Load();
}

void frmLogin::Form_Load()
{
    walkUserNames(Sql::allUsersForSignIn(), [this](const QString &name) { ComboUser->addItem(name); });
    if (ComboUser->count() > 0)
        ComboUser->setCurrentIndex(0);
}

void frmLogin::ComboUser_KeyUp(int keyCode)
{
    if (isEnterKey(keyCode))
        txtPwd->setFocus();
}

void frmLogin::txtPwd_KeyUp(int keyCode)
{
    if (isEnterKey(keyCode))
        xpcmdbutton1->setFocus();
}

void frmLogin::xpcmdbutton1_Click()
{
    const CredentialCheck check = checkCredentials(ComboUser->currentText(), txtPwd->text());
    if (check.outcome == CredentialCheck::UnknownUser) {
        MsgBox(QStringLiteral("发生错误,该用户不存在,请重试!若仍有此问题请与工程师联系。"), vbOKOnly | vbExclamation,
               QStringLiteral("Warning!"));
        return;
    }
    if (check.outcome == CredentialCheck::WrongPassword) {
        MsgBox(QStringLiteral("密码错误，请重新输入!"), vbOKOnly | vbExclamation, QStringLiteral("澜栖软件提示您"));
        selectForRetyping(txtPwd);
        return;
    }
    gCurrentUser = check.name;
    LoginOK = true;
    hide();
}

void frmLogin::xpcmdbutton2_Click() { Unload(); }
