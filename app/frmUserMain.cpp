#include "app/frmUserMain.h"

#include "app/Design.h"
#include "app/Module1.h"
#include "app/frmChgPwd.h"
#include "app/frmLogin.h"
#include "app/frmUserAdd.h"
#include "app/frmUserBrowse.h"
#include "app/frmUserDel.h"
#include "controls/xpcmdbutton.h"
#include "platform/forms/Fonts.h"
#include "platform/forms/Modal.h"

#include <QLabel>

namespace {
struct ButtonDesign {
    xpcmdbutton *frmUserMain::*member;
    const char *name;
    QPoint position;
    const char *caption;
    bool sansCaption; // MS Sans Serif 8.25 pt instead of 宋体 9 pt
    void (frmUserMain::*click)();
};

// The six buttons in tab order, all 89 x 33, in two columns.
const ButtonDesign kButtons[] = {
    {&frmUserMain::xpcmdbutton1, "xpcmdbutton1", {8, 8}, "添加用户", false, &frmUserMain::xpcmdbutton1_Click},
    {&frmUserMain::xpcmdbutton2, "xpcmdbutton2", {8, 48}, "删除用户", false, &frmUserMain::xpcmdbutton2_Click},
    {&frmUserMain::xpcmdbutton3, "xpcmdbutton3", {8, 88}, "浏览用户", false, &frmUserMain::xpcmdbutton3_Click},
    {&frmUserMain::xpcmdbutton5, "xpcmdbutton5", {104, 8}, "切换用户", false, &frmUserMain::xpcmdbutton5_Click},
    {&frmUserMain::xpcmdbutton6, "xpcmdbutton6", {104, 48}, "更改密码", true, &frmUserMain::xpcmdbutton6_Click},
    {&frmUserMain::xpcmdbutton4, "xpcmdbutton4", {104, 88}, "退出", false, &frmUserMain::xpcmdbutton4_Click},
};

// Shows a dialog of the menu modally; it unloads when this returns.
template <typename Dialog>
void showFresh(QWidget *owner)
{
    Dialog dialog(owner);
    showModal(&dialog);
}
} // namespace

frmUserMain::frmUserMain(QWidget *parent) : Form(parent)
{
    placeDialog(this, "frmUserMain", QStringLiteral("用户管理"), 200, 130);

    xpcmdbutton *previous = nullptr;
    for (const ButtonDesign &b : kButtons) {
        const QRect geometry(b.position, QSize(89, 33));
        const QString caption = QString::fromUtf8(b.caption);
        xpcmdbutton *button = b.sansCaption
                                  ? placeButton(this, b.name, geometry, caption, designFont(QStringLiteral("MS Sans Serif"), 8.25))
                                  : placeButton(this, b.name, geometry, caption);
        this->*b.member = button;
        connectHandler(button, &xpcmdbutton::Click, this, b.click);
        if (previous)
            setTabOrder(previous, button);
        previous = button;
    }
    xpcmdbutton1->setFocus();
}

void frmUserMain::xpcmdbutton1_Click() { showFresh<frmUserAdd>(this); }

void frmUserMain::xpcmdbutton2_Click() { showFresh<frmUserDel>(this); }

void frmUserMain::xpcmdbutton3_Click() { showFresh<frmUserBrowse>(this); }

void frmUserMain::xpcmdbutton4_Click() { CloseForm(); }

void frmUserMain::xpcmdbutton5_Click()
{
    // A successful sign-in has already made the chosen user current; Cancel
    // leaves the user as it was and, unlike at start-up, ends nothing.
    showFresh<frmLogin>(this);
}

void frmUserMain::xpcmdbutton6_Click()
{
    frmChgPwd dialog(this);
    Form::setLabelText(dialog.Label1, QStringLiteral("现在更改 ") + gCurrentUser + QStringLiteral(" 的密码！"));
    showModal(&dialog);
}

void frmUserMain::CloseForm() { Unload(); }
