#pragma once

#include "platform/forms/Form.h"

class QPlainTextEdit;
class xpcmdbutton;

// The built-in help text in an editable box; nothing typed there is kept.
class frmHelp : public Form
{
    Q_OBJECT
public:
    explicit frmHelp(QWidget *parent = nullptr);

    QPlainTextEdit *Text2;
    xpcmdbutton *xpcmdbutton1; // 关闭

    // The help text: its lines joined by CR LF, none after the last.
    static QString helpText();

    void Form_Load();
    void xpcmdbutton1_Click();
};
