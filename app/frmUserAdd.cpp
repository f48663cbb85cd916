#include "app/frmUserAdd.h"

#include "app/Design.h"
#include "app/Module1.h"
#include "app/Passwords.h"
#include "app/Statements.h"
#include "app/frmZginput.h"
#include "controls/xpcmdbutton.h"
#include "platform/ado/Connection.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/RuntimeError.h"
#include "platform/forms/TextLimits.h"

#include <QLabel>
#include <QLineEdit>

namespace {
const QString kNotice = QStringLiteral("澜栖软件提示您");

const QString kExists = QStringLiteral("错误，该用户已经存在了！");

void refuse(const QString &message) { MsgBox(message, vbOKOnly | vbExclamation, kNotice); }

enum class NewUser { Added, Exists, NeedsConsent, ConsentGone };

// Adds the user in one transaction with the checks the adding rests on, so
// that what another copy of the program wrote since the dialog checked counts
// too: a name taken meanwhile is not added a second time, and an
// administrator deleted or no longer one meanwhile consents to nothing.
// Deleting a user leaves their records and own categories in the file; a new
// user of that name would own them all at once, and handing them over is an
// administrator's decision, as deleting the account was.
NewUser insertUser(const QString &name, const QString &passwordHash, const std::optional<UserRow> &consenter)
{
    Transaction add(*gConn);
    if (UserExists(name))
        return NewUser::Exists;
    if (CountRows(Sql::leftUnderName(name)) > 0) {
        if (!consenter)
            return NewUser::NeedsConsent;
        if (!frmZginput::consentStands(*consenter))
            return NewUser::ConsentGone;
    }
    ExecuteCommand(Sql::insertUser(name, passwordHash));
    add.commit();
    return NewUser::Added;
}
} // namespace

frmUserAdd::frmUserAdd(QWidget *parent) : Form(parent)
{
    placeDialog(this, "frmUserAdd", QStringLiteral("添加用户"), 197, 146);

    txtUserName = placeTextBox("txtUserName", QRect(80, 8, 105, 19), 20);
    txtp1 = placePasswordBox("txtp1", QRect(80, 40, 105, 19));
    txtp2 = placePasswordBox("txtp2", QRect(80, 72, 105, 19));
    xpcmdbutton1 = placeButton(this, "xpcmdbutton1", QRect(24, 112, 57, 25), QStringLiteral("提交"));
    placeLabel("Label1", QRect(8, 8, 65, 17), QStringLiteral("用户姓名："));
    xpcmdbutton2 = placeButton(this, "xpcmdbutton2", QRect(112, 112, 57, 25), QStringLiteral("取消"));
    placeLabel("Label3", QRect(8, 40, 65, 17), QStringLiteral("用户密码："));
    placeLabel("Label4", QRect(8, 72, 65, 17), QStringLiteral("确认密码："));

    setTabOrder(txtUserName, txtp1);
    setTabOrder(txtp1, txtp2);
    setTabOrder(txtp2, xpcmdbutton1);
    setTabOrder(xpcmdbutton1, xpcmdbutton2);
    connectKeyUp(txtUserName, [this](int key) { txtUserName_KeyUp(key); });
    connectKeyUp(txtp1, [this](int key) { txtp1_KeyUp(key); });
    connectKeyUp(txtp2, [this](int key) { txtp2_KeyUp(key); });
    connectHandler(xpcmdbutton1, &xpcmdbutton::Click, this, &frmUserAdd::xpcmdbutton1_Click);
    connectHandler(xpcmdbutton2, &xpcmdbutton::Click, this, &frmUserAdd::xpcmdbutton2_Click);
    txtUserName->setFocus();
}

void frmUserAdd::txtUserName_KeyUp(int keyCode)
{
    if (isEnterKey(keyCode))
        txtp1->setFocus();
}

void frmUserAdd::txtp1_KeyUp(int keyCode)
{
    if (isEnterKey(keyCode))
        txtp2->setFocus();
}

void frmUserAdd::txtp2_KeyUp(int keyCode)
{
    // The button takes no keys: the user clicks it.
    if (isEnterKey(keyCode))
        xpcmdbutton1->setFocus();
}

void frmUserAdd::xpcmdbutton1_Click()
{
    try {
        addUser();
    } catch (const RuntimeError &error) {
        MsgBox(error.description(), vbOKOnly, QStringLiteral("失败"));
    }
}

void frmUserAdd::addUser()
{
    // The sign-in looks a name up without blanks at its ends: a name stored
    // with them could never sign in, so they are not kept. Nor is any other
    // white space there (an ideographic or a no-break space): it would make a
    // name that shows as an empty row, or as the same name as another user.
    const QString name = TextLimits::trimWhiteSpace(txtUserName->text());
    if (name.isEmpty()) {
        refuse(QStringLiteral("请在姓名处输入姓名！"));
        return;
    }
    // A line break or an invisible character that came along with a paste
    // would make a name that looks like another one; it is never stored.
    if (TextLimits::holdsControlCharacter(name)) {
        refuse(QStringLiteral("错误，姓名中不能含有控制字符！"));
        return;
    }
    if (UserExists(name)) {
        refuse(kExists);
        return;
    }
    if (txtp1->text() != txtp2->text()) {
        refuse(QStringLiteral("错误，两次输入的密码不一致！"));
        return;
    }
    // The password is stored only as its hash.
    const QString passwordHash = Passwords::hashForStorage(txtp1->text());
    NewUser added = insertUser(name, passwordHash, std::nullopt);
    if (added == NewUser::NeedsConsent) {
        const std::optional<UserRow> consenter = frmZginput::consents(
            this, QStringLiteral("该姓名下仍有收支记录或类别，\n添加后归新用户所有，\n需经管理员审核授权。"));
        if (!consenter)
            return;
        added = insertUser(name, passwordHash, consenter);
    }
    if (added == NewUser::Exists) {
        refuse(kExists);
        return;
    }
    if (added == NewUser::ConsentGone) {
        refuse(frmZginput::consentGoneText());
        return;
    }
    if (MsgBox(QStringLiteral("添加成功!是否现在就切换用户为：") + name + QStringLiteral("?"), vbYesNo | vbQuestion, kNotice)
        == vbYes)
        gCurrentUser = name;
    Unload();
}

void frmUserAdd::xpcmdbutton2_Click() { Unload(); }
