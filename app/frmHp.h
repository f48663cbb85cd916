#pragma once

#include "platform/forms/Form.h"

class QGroupBox;
class QRadioButton;
class xpcmdbutton;

// The assistant's task chooser: five options, OK and Cancel. Its result is
// gAssistantChoice: the chosen task's code on OK, 0 on every other way out.
class frmHp : public Form
{
    Q_OBJECT
public:
    explicit frmHp(QWidget *owner = nullptr);

    QGroupBox *Frame1;
    QRadioButton *Option1;
    QRadioButton *Option2;
    QRadioButton *Option3;
    QRadioButton *Option4;
    QRadioButton *Option5;
    xpcmdbutton *xpcmdbutton1;
    xpcmdbutton *xpcmdbutton2;

    void xpcmdbutton1_Click();
    void xpcmdbutton2_Click();

protected:
    void showEvent(QShowEvent *event) override;
};
