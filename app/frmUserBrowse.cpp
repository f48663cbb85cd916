/*
 * Builds a fixed-size dialog holding one list and an exit button, and fills the list while
 * constructing: the user names a query returns are added one by one, the first is selected, and an
 * empty result or a runtime error is shown in a message box instead.
 */
#include "app/frmUserBrowse.h"

#include "app/Credentials.h"
#include "app/Design.h"
#include "app/Statements.h"
#include "controls/xpcmdbutton.h"
#include "platform/forms/ListView.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/RuntimeError.h"

frmUserBrowse::frmUserBrowse(QWidget *parent) : Form(parent)
{
    placeDialog(this, "frmUserBrowse", QStringLiteral("用户浏览"), 169, 175);

    xpcmdbutton1 = placeButton(this, "xpcmdbutton1", QRect(48, 144, 81, 25), QStringLiteral("退出"));
    ListView1 = new ListView(this);
    ListView1->setObjectName(QStringLiteral("ListView1"));
    ListView1->setGeometry(0, 0, 169, 137);
    setTabOrder(xpcmdbutton1, ListView1);
    connectHandler(xpcmdbutton1, &xpcmdbutton::Click, this, &frmUserBrowse::xpcmdbutton1_Click);
    xpcmdbutton1->setFocus();

    Form_Load();
}

void frmUserBrowse::Form_Load()
{
    try {
        ListView1->addColumn(QStringLiteral("姓名 "), ListView1->width());
        ListView1->clear();
        // Row 0 is selected only when the walk returns more than zero, so an empty list never gets
        // a selection.
        if (walkUserNames(Sql::allUsers(), [this](const QString &name) { ListView1->addItem(name); }) > 0) {
            ListView1->refresh();
            ListView1->setSelectedRow(0);
        } else {
            MsgBox(QStringLiteral("未找到相关记录。"), vbOKOnly | vbInformation, QStringLiteral("Warning"));
        }
    } catch (const RuntimeError &error) {
        MsgBox(error.description(), vbOKOnly, QStringLiteral("showlist"));
    }
}

void frmUserBrowse::xpcmdbutton1_Click() { Unload(); }
