#include "app/frmUserDel.h"

#include "app/Credentials.h"
#include "app/Design.h"
#include "app/Module1.h"
#include "app/Statements.h"
#include "app/frmZginput.h"
#include "controls/xpcmdbutton.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/RuntimeError.h"
#include "platform/forms/Values.h"

#include <QComboBox>
#include <QLabel>

namespace {
const QString kPrompt = QStringLiteral("提示");
const QString kError = QStringLiteral("错误");

// Runs a handler's steps; a failure shows its description and ends the handler.
void trapped(const std::function<void()> &steps)
{
    try {
        steps();
    } catch (const RuntimeError &error) {
        MsgBox(error.description(), vbOKOnly, QStringLiteral("失败"));
    }
}

// Deleting a user needs an administrator's consent, so the last administrator
// must stay: without one no user could ever be deleted again.
bool wouldDeleteTheLastAdministrator(const QString &trimmedName)
{
    return CountRows(Sql::administratorsNamed(trimmedName)) > 0
           && CountRows(Sql::administratorsNotNamed(trimmedName)) == 0;
}

void refuseTheLastAdministrator()
{
    MsgBox(QStringLiteral("不能删除最后一个管理员！"), vbOKOnly | vbExclamation, QStringLiteral("澜栖软件提示您"));
}

enum class Deletion { Deleted, ConsentGone, LastAdministrator, Gone };

// Deletes the row picked in one transaction with the consent and the
// last-administrator rule, so that what another copy of the program changed
// since the dialog checked counts too: an administrator deleted or no longer
// one consents to nothing, and two copies that each delete one of two
// administrators leave the second one in place. A row deleted meanwhile is
// not there to delete. The consent is checked before the delete, so an
// administrator who consents to deleting their own account still may.
Deletion deleteUserRow(const QString &trimmedName, const QVariantList &row, const UserRow &consenter)
{
    Transaction deletion(*gConn);
    if (!frmZginput::consentStands(consenter))
        return Deletion::ConsentGone;
    if (wouldDeleteTheLastAdministrator(trimmedName))
        return Deletion::LastAdministrator;
    if (ExecuteCommand(Sql::deleteUserRow(row.value(0), row.value(1))) == 0)
        return Deletion::Gone;
    deletion.commit();
    return Deletion::Deleted;
}
} // namespace

frmUserDel::frmUserDel(QWidget *parent) : Form(parent)
{
    placeDialog(this, "frmUserDel", QStringLiteral("删除用户"), 182, 91);

    Combo1 = placeList("Combo1", QRect(80, 16, 89, 20));
    xpcmdbutton1 = placeButton(this, "xpcmdbutton1", QRect(16, 56, 65, 25), QStringLiteral("确定"));
    placeLabel("Label1", QRect(16, 16, 65, 17), QStringLiteral("用户姓名："));
    xpcmdbutton2 = placeButton(this, "xpcmdbutton2", QRect(104, 56, 65, 25), QStringLiteral("取消"));

    setTabOrder(Combo1, xpcmdbutton1);
    setTabOrder(xpcmdbutton1, xpcmdbutton2);
    connectHandler(xpcmdbutton1, &xpcmdbutton::Click, this, &frmUserDel::xpcmdbutton1_Click);
    connectHandler(xpcmdbutton2, &xpcmdbutton::Click, this, &frmUserDel::xpcmdbutton2_Click);
    Combo1->setFocus();

    Form_Load();
}

void frmUserDel::Form_Load()
{
    trapped([this] {
        // Each entry keeps the row it stands for, so that of two rows whose
        // names differ only in letter case the one picked is the one deleted.
        Recordset rs;
        OpenQuery(rs, Sql::allUserRows());
        if (rs.RecordCount() > 0) {
            for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
                Combo1->addItem(rs.value(1).toString(), QVariantList{rs.value(0), rs.value(2)});
            Combo1->setCurrentIndex(0);
        }
        rs.Close();
    });
}

void frmUserDel::xpcmdbutton1_Click()
{
    trapped([this] { deleteChosenUser(); });
}

void frmUserDel::deleteChosenUser()
{
    const QString name = Combo1->currentText();
    // The signed-in user's account in any spelling of letter case, or with
    // blanks around, is that user's own name to every statement.
    if (isSameUserName(name, gCurrentUser)) {
        MsgBox(QStringLiteral("不能自己删除自己！"), vbOKOnly | vbExclamation, kError);
        return;
    }
    if (wouldDeleteTheLastAdministrator(Trim(name))) {
        refuseTheLastAdministrator();
        return;
    }
    if (MsgBox(QStringLiteral("是否确定删除 ") + name + QStringLiteral(" 用户?"), vbYesNo | vbQuestion, kPrompt) != vbYes)
        return;
    // Deleting another user's account is an administrator's decision.
    const std::optional<UserRow> consenter =
        frmZginput::consents(this, QStringLiteral("删除其他用户的帐户，\n需经管理员审核授权。"));
    if (!consenter)
        return;
    switch (deleteUserRow(Trim(name), Combo1->currentData().toList(), *consenter)) {
    case Deletion::ConsentGone:
        MsgBox(frmZginput::consentGoneText(), vbOKOnly | vbExclamation, kError);
        return;
    case Deletion::LastAdministrator:
        refuseTheLastAdministrator();
        return;
    case Deletion::Gone:
        MsgBox(QStringLiteral("错误，该用户已经不存在了！"), vbOKOnly | vbExclamation, kError);
        return;
    case Deletion::Deleted:
        break;
    }
    MsgBox(QStringLiteral("删除成功!"), vbOKOnly | vbInformation, kPrompt);
    Unload();
}

void frmUserDel::xpcmdbutton2_Click() { Unload(); }
