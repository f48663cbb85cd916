/*
 * Frameless dialog that asks which assistant task to run. The constructor clears gAssistantChoice
 * first, then builds five radio buttons in a group box from a caption list. OK writes the checked
 * option's number, 1 to 5, into gAssistantChoice, Cancel writes 0, and both close the dialog.
 * showEvent centres the dialog over its owner each time it appears.
 */
#include "app/frmHp.h"

#include "app/Design.h"
#include "app/Module1.h"
#include "controls/xpcmdbutton.h"

#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

frmHp::frmHp(QWidget *owner) : Form(owner)
{
    setObjectName(QStringLiteral("frmHp"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setClientSize(234, 188);
    // Every way of closing other than OK gives no choice.
    gAssistantChoice = 0;

    Frame1 = new QGroupBox(QStringLiteral("请问您要作什么？"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setGeometry(24, 32, 185, 105);
    const char *const captions[] = {"添加收支记录", "添加收支类别", "查询历史信息", "查看帮助文件", "退出理财软件"};
    // These are the addresses of the five members, so the loop below fills Option1 to Option5 in
    // caption order.
    QRadioButton **options[] = {&Option1, &Option2, &Option3, &Option4, &Option5};
    for (int i = 0; i < 5; ++i) {
        auto *option = new QRadioButton(QString::fromUtf8(captions[i]), Frame1);
        option->setObjectName(QStringLiteral("Option%1").arg(i + 1));
        // The buttons sit 16 pixels apart: i = 0 gives y 16 and i = 4 gives y 80, inside the
        // 105-high frame.
        option->setGeometry(8, 16 * (i + 1), 97, 17);
        *options[i] = option;
    }

    QLabel *label = placeLabel("Label1", QRect(24, 8, 185, 17), QStringLiteral("澜栖理财助手帮助您提高使用效率"));
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, QColor(255, 0, 0));
    label->setPalette(pal);

    xpcmdbutton1 = placeButton(this, "xpcmdbutton1", QRect(24, 152, 65, 25), QStringLiteral("确定"));
    xpcmdbutton2 = placeButton(this, "xpcmdbutton2", QRect(144, 152, 65, 25), QStringLiteral("取消"));
    connectHandler(xpcmdbutton1, &xpcmdbutton::Click, this, &frmHp::xpcmdbutton1_Click);
    connectHandler(xpcmdbutton2, &xpcmdbutton::Click, this, &frmHp::xpcmdbutton2_Click);
}

void frmHp::xpcmdbutton1_Click()
{
    // Resetting first means that OK with no option checked also yields 0.
    gAssistantChoice = 0;
    const QRadioButton *options[] = {Option1, Option2, Option3, Option4, Option5};
    // The code is the position plus one, so a checked Option3 gives 3.
    for (short code = 1; code <= 5; ++code) {
        if (options[code - 1]->isChecked())
            gAssistantChoice = code;
    }
    Unload();
}

void frmHp::xpcmdbutton2_Click()
{
    gAssistantChoice = 0;
    Unload();
}

void frmHp::showEvent(QShowEvent *event)
{
    // Centred over the window that owns it.
    if (QWidget *owner = parentWidget())
        move(owner->geometry().center() - QPoint(width() / 2, height() / 2));
    QDialog::showEvent(event);
}
