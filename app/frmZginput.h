#pragma once

#include "app/Credentials.h"
#include "platform/forms/Form.h"

#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class xpcmdbutton;

// An administrator confirms an action by name and password. The caller shows
// it modally and reads AdminOK: true after a successful check (the dialog is
// then hidden), false after Cancel or the close box; after a successful check
// Consenter is the row of the administrator who consented. The signed-in user
// stays.
class frmZginput : public Form
{
    Q_OBJECT
public:
    explicit frmZginput(QWidget *parent = nullptr);

    bool AdminOK = false;
    UserRow Consenter;

    xpcmdbutton *xpcmdbutton2; // 取消
    xpcmdbutton *xpcmdbutton1; // 确定
    QComboBox *Combo1;
    QLineEdit *Text1;
    QLabel *lblinfo;

    void Form_Load();
    void Combo1_KeyUp(int keyCode);
    void Text1_KeyUp(int keyCode);
    void xpcmdbutton1_Click();
    void xpcmdbutton2_Click();

    // The dialog's own icon: one 32 x 32 picture in 16 colours.
    static QIcon formIcon();

    // Shows the dialog modally over owner, with lblinfo saying what needs the
    // consent: the row of the administrator who consented, none without one.
    static std::optional<UserRow> consents(QWidget *owner, const QString &reason);
    // Whether the administrator who consented is still there and still an
    // administrator. The write that the consent allows asks it in its own
    // transaction: another copy of the program may have deleted the account,
    // or taken its administrator mark, since the dialog checked.
    static bool consentStands(const UserRow &consenter);
    // What the user reads when it does not: nothing was written.
    static QString consentGoneText();
};
