#pragma once

#include "platform/forms/Form.h"

class QComboBox;
class QGroupBox;
class QLineEdit;
class xpcmdbutton;

// Category management: the signed-in user adds own income or expense
// categories and deletes own categories by name. The built-in categories are
// not own categories, so they are neither listed nor deleted here.
class frmTypedo : public Form
{
    Q_OBJECT
public:
    explicit frmTypedo(QWidget *parent = nullptr);

    QGroupBox *Frame1; // 删除自定义的类别
    QGroupBox *Frame2; // 添加自定义类别
    QComboBox *Combo1; // kind of a new category
    QLineEdit *Text1;  // name of a new category
    QComboBox *Combo2; // category to delete: picked or typed
    xpcmdbutton *xpcmdbutton1; // 添加类别
    xpcmdbutton *xpcmdbutton2; // 删除类别

    void Form_Load();
    void xpcmdbutton1_Click();
    void xpcmdbutton2_Click();

private:
    void fillDeleteList();
    int chosenKind() const;
    void CloseForm();
};
