/*
 * Dialog that sets a new password for the signed-in user. The constructor lays out two password
 * boxes and two buttons and wires their clicks. OK requires both boxes to match, then stores the
 * hash of the new text against gCurrentUser through Sql::updatePassword. It closes only when a row
 * took the change.
 */
#include "app/frmChgPwd.h"

#include "app/Design.h"
#include "app/Module1.h"
#include "app/Passwords.h"
#include "app/Statements.h"
#include "controls/xpcmdbutton.h"
#include "platform/forms/MsgBox.h"

#include <QLabel>
#include <QLineEdit>

frmChgPwd::frmChgPwd(QWidget *parent) : Form(parent)
{
    placeDialog(this, "frmChgPwd", QStringLiteral("更改密码"), 267, 175);

    Text1 = placePasswordBox("Text1", QRect(112, 48, 129, 19));
    Text2 = placePasswordBox("Text2", QRect(112, 80, 129, 19));
    xpcmdbutton1 = placeButton(this, "xpcmdbutton1", QRect(24, 136, 89, 25), QStringLiteral("确定"));
    placeLabel("Label3", QRect(24, 80, 89, 17), QStringLiteral("请再输入一遍："));
    xpcmdbutton2 = placeButton(this, "xpcmdbutton2", QRect(152, 136, 89, 25), QStringLiteral("取消"));
    placeLabel("Label2", QRect(24, 48, 89, 17), QStringLiteral("请输入新密码："));
    Label1 = placeLabel("Label1", QRect(24, 8, 217, 17), QString());

    setTabOrder(Text1, Text2);
    setTabOrder(Text2, xpcmdbutton1);
    setTabOrder(xpcmdbutton1, xpcmdbutton2);
    connectHandler(xpcmdbutton1, &xpcmdbutton::Click, this, &frmChgPwd::xpcmdbutton1_Click);
    connectHandler(xpcmdbutton2, &xpcmdbutton::Click, this, &frmChgPwd::xpcmdbutton2_Click);
    // Focus starts in the first box, so typing begins with the new password.
    Text1->setFocus();
}

void frmChgPwd::xpcmdbutton1_Click()
{
    // The texts are compared exactly, so two empty boxes count as equal and go on to be hashed. On
    // a mismatch the dialog stays open with both entries kept.
    if (Text1->text() != Text2->text()) {
        MsgBox(QStringLiteral("两次输入的密码不一致！"), vbOKOnly | vbExclamation, QStringLiteral("错误"));
        return;
    }
    // Stored as its hash; it takes effect at the next sign-in. Another copy
    // of the program may have deleted the account meanwhile: then no row
    // takes the new password.
    if (ExecuteCommand(Sql::updatePassword(Passwords::hashForStorage(Text1->text()), gCurrentUser)) == 0) {
        MsgBox(QStringLiteral("错误，当前用户已经不存在了，密码没有更改！"), vbOKOnly | vbExclamation,
               QStringLiteral("错误"));
        return;
    }
    MsgBox(QStringLiteral("更改密码完毕，下次登陆时生效！"), vbOKOnly | vbInformation, QStringLiteral("澜栖软件提示您"));
    Unload();
}

// Cancel closes without writing anything.
void frmChgPwd::xpcmdbutton2_Click() { Unload(); }
