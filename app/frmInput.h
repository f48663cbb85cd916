#pragma once

#include "platform/forms/Form.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class xpcmdbutton;

// The add-record dialog: date, category, amount and memo of one record at a
// time, appended for the signed-in user; it asks whether to enter another.
class frmInput : public Form
{
    Q_OBJECT
public:
    explicit frmInput(QWidget *parent = nullptr);

    QComboBox *Combo1; // category
    QComboBox *Combo2; // year
    QComboBox *Combo3; // month
    QComboBox *Combo4; // day
    QLineEdit *txtMoney1;
    QPlainTextEdit *txtin;
    QLabel *lblTypeDo;
    xpcmdbutton *xpcmdbutton1; // 提交
    xpcmdbutton *xpcmdbutton2; // 取消

    void Form_Load();
    void xpcmdbutton1_Click();
    void xpcmdbutton2_Click();
    void lblTypeDo_Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void ManageCategories();
    void CloseForm();
    void placeDesign();
};
