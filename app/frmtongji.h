#pragma once

#include "app/RecordFilter.h"
#include "platform/ado/BoundSql.h"
#include "platform/forms/Form.h"

class QComboBox;
class xpcmdbutton;

// The history query dialog: what to list and a date range. "确定" leaves the
// query in QuerySql for the opener to run, and in QueryFilter which of its
// records to list; cancelling leaves the query empty.
class frmtongji : public Form
{
    Q_OBJECT
public:
    explicit frmtongji(QWidget *parent = nullptr);

    // The built query, readable after the dialog has closed.
    BoundSql QuerySql;
    // The records of the query that the choice lists: those the record list
    // counts in the chosen kind or category (every record for 所有项目).
    RecordFilter QueryFilter;

    QComboBox *Combo2; // what to list
    QComboBox *Cn1;
    QComboBox *Cy1;
    QComboBox *Cr1;
    QComboBox *Cn2;
    QComboBox *Cy2;
    QComboBox *Cr2;
    xpcmdbutton *xpcmdbutton1; // 确定
    xpcmdbutton *xpcmdbutton2; // 取消

    void Form_Load();
    void xpcmdbutton1_Click();
    void xpcmdbutton2_Click();

private:
    void CloseForm();
    RecordFilter chosenCategory() const;
};
