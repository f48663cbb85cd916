#pragma once

#include "platform/forms/Form.h"

class ListView;
class xpcmdbutton;

// Lists the names of all users; nothing more.
class frmUserBrowse : public Form
{
    Q_OBJECT
public:
    explicit frmUserBrowse(QWidget *parent = nullptr);

    xpcmdbutton *xpcmdbutton1; // 退出
    ListView *ListView1;

    void Form_Load();
    void xpcmdbutton1_Click();
};
