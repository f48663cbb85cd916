#include "app/frmZginput.h"

#include "app/Credentials.h"
#include "app/Design.h"
#include "app/Module1.h"
#include "app/Statements.h"
#include "controls/xpcmdbutton.h"
#include "platform/forms/Modal.h"
#include "platform/forms/MsgBox.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

QIcon frmZginput::formIcon()
{
    static const QIcon icon(QStringLiteral(":/app/zginput.ico"));
    return icon;
}

std::optional<UserRow> frmZginput::consents(QWidget *owner, const QString &reason)
{
    frmZginput authorisation(owner);
    setLabelText(authorisation.lblinfo, reason);
    showModal(&authorisation);
    if (!authorisation.AdminOK)
        return std::nullopt;
    return authorisation.Consenter;
}

bool frmZginput::consentStands(const UserRow &consenter)
{
    return CountRows(Sql::administratorRow(consenter.rowid, consenter.storedName)) > 0;
}

QString frmZginput::consentGoneText()
{
    return QStringLiteral("错误，授权的管理员已经不存在了，操作没有完成！");
}

frmZginput::frmZginput(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("frmZginput"));
    setWindowTitle(QStringLiteral("管理员审核授权"));
    setWindowIcon(formIcon());
    setClientSize(250, 209);
    // The form takes the button-face colour of the XP look the program keeps,
    // which is the design background its labels carry too.

    xpcmdbutton2 = placeButton(this, "xpcmdbutton2", QRect(152, 168, 65, 25), QStringLiteral("取消"));
    xpcmdbutton1 = placeButton(this, "xpcmdbutton1", QRect(40, 168, 65, 25), QStringLiteral("确定"));
    Combo1 = placeList("Combo1", QRect(120, 104, 105, 20), true);
    Text1 = placePasswordBox("Text1", QRect(120, 136, 105, 19));
    lblinfo = placeLabel("lblinfo", QRect(32, 40, 193, 49), QString(), true);
    placeLabel("Label1", QRect(32, 104, 81, 17), QStringLiteral("管理员姓名："));
    placeLabel("Label2", QRect(32, 136, 81, 17), QStringLiteral("管理员密码："));

    setTabOrder(xpcmdbutton2, xpcmdbutton1);
    setTabOrder(xpcmdbutton1, Combo1);
    setTabOrder(Combo1, Text1);
    // The list itself has the focus and receives the keys, even those it
    // passes on to its text field.
    connectKeyUp(Combo1, [this](int key) { Combo1_KeyUp(key); });
    connectKeyUp(Text1, [this](int key) { Text1_KeyUp(key); });
    connectHandler(xpcmdbutton1, &xpcmdbutton::Click, this, &frmZginput::xpcmdbutton1_Click);
    connectHandler(xpcmdbutton2, &xpcmdbutton::Click, this, &frmZginput::xpcmdbutton2_Click);
    xpcmdbutton2->setFocus();

    Form_Load();
}

void frmZginput::Form_Load()
{
    AdminOK = false;
    walkUserNames(Sql::administrators(), [this](const QString &name) { Combo1->addItem(name); });
    if (Combo1->count() > 0)
        Combo1->setCurrentIndex(0);
}

void frmZginput::Combo1_KeyUp(int keyCode)
{
    if (isEnterKey(keyCode))
        Text1->setFocus();
}

void frmZginput::Text1_KeyUp(int keyCode)
{
    // The button takes no keys: the user clicks it.
    if (isEnterKey(keyCode))
        xpcmdbutton1->setFocus();
}

void frmZginput::xpcmdbutton1_Click()
{
    // Only a row marked as administrator may authorise; any other user is
    // reported like a name that is not there.
    const CredentialCheck check = checkCredentials(Combo1->currentText(), Text1->text(), true);
    if (check.outcome == CredentialCheck::UnknownUser) {
        MsgBox(QStringLiteral("发生错误,该用户不存在,请重试!若仍有此问题请与工程师联系。"), vbOKOnly,
               QStringLiteral("Warning!"));
        return;
    }
    if (check.outcome == CredentialCheck::WrongPassword) {
        MsgBox(QStringLiteral("密码错误，请重新输入!"), vbOKOnly, QStringLiteral("澜栖软件提示您"));
        selectForRetyping(Text1);
        return;
    }
    Consenter = check.row;
    AdminOK = true;
    hide();
}

void frmZginput::xpcmdbutton2_Click()
{
    AdminOK = false;
    Unload();
}
