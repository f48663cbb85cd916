#include "app/frmLogin.h"

#include "app/Design.h"
#include "app/Module1.h"
#include "app/Passwords.h"
#include "app/Statements.h"
#include "controls/xpcmdbutton.h"
#include "platform/ado/Recordset.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Values.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

frmLogin::frmLogin(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("frmLogin"));
    setWindowTitle(QStringLiteral("登陆"));
    setWindowIcon(programIcon());
    setClientSize(264, 125);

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
    ComboUser->installEventFilter(this);
    txtPwd->installEventFilter(this);
    connect(xpcmdbutton1, &xpcmdbutton::Click, this, &frmLogin::xpcmdbutton1_Click);
    connect(xpcmdbutton2, &xpcmdbutton::Click, this, &frmLogin::xpcmdbutton2_Click);
    ComboUser->setFocus();

    Form_Load();
}

void frmLogin::Form_Load()
{
    Recordset rs;
    OpenQuery(rs, Sql::allUsersForSignIn());
    if (rs.RecordCount() > 0) {
        const int name = rs.fieldIndex(QStringLiteral("name"));
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
            ComboUser->addItem(rs.value(name).toString());
    }
    rs.Close();
    if (ComboUser->count() > 0)
        ComboUser->setCurrentIndex(0);
}

bool frmLogin::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyRelease) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (watched == ComboUser)
            ComboUser_KeyUp(key);
        else if (watched == txtPwd)
            txtPwd_KeyUp(key);
    }
    return Form::eventFilter(watched, event);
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
    Recordset rs;
    OpenQuery(rs, Sql::userLike(Trim(ComboUser->currentText())));
    if (rs.RecordCount() != 1) {
        MsgBox(QStringLiteral("发生错误,该用户不存在,请重试!若仍有此问题请与工程师联系。"), vbOKOnly | vbExclamation,
               QStringLiteral("Warning!"));
        rs.Close();
        return;
    }
    const QVariant stored = rs.Fields(QStringLiteral("pwd"));
    const QString name = rs.Fields(QStringLiteral("name")).toString();
    rs.Close();

    if (!Passwords::matches(stored, txtPwd->text())) {
        MsgBox(QStringLiteral("密码错误，请重新输入!"), vbOKOnly | vbExclamation, QStringLiteral("澜栖软件提示您"));
        txtPwd->setFocus();
        txtPwd->setSelection(0, int(txtPwd->text().size()));
        return;
    }
    gCurrentUser = name;
    LoginOK = true;
    hide();
}

void frmLogin::xpcmdbutton2_Click() { Unload(); }
