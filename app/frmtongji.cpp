#include "app/frmtongji.h"

#include "app/Categories.h"
#include "app/Design.h"
#include "app/DialogLists.h"
#include "app/Module1.h"
#include "app/Statements.h"
#include "controls/xpcmdbutton.h"

#include <QComboBox>

namespace {
const LabelDesign kLabels[] = {
    {"Label5", {16, 16, 65, 17}, "类别选择："}, {"Label6", {16, 48, 65, 17}, "日期开始："},
    {"Label1", {128, 48, 17, 17}, "年"},        {"Label2", {192, 48, 17, 17}, "月"},
    {"Label3", {256, 48, 17, 17}, "日"},        {"Label7", {16, 80, 65, 17}, "日期结束："},
    {"Label4", {128, 80, 17, 17}, "年"},        {"Label8", {192, 80, 17, 17}, "月"},
    {"Label9", {256, 80, 17, 17}, "日"},
};

const QString kAll = QString::fromUtf8(Categories::kHistoryAll);
const QString kIncome = QString::fromUtf8(Categories::kHistoryIncome);
const QString kExpense = QString::fromUtf8(Categories::kHistoryExpense);

const char *const kChoices[] = {"所有项目", "所有支出", "所有收入", "工资收入", "兼职收入", "其他收入",
                                "用餐支出", "通讯支出", "交通支出", "购物支出", "其他支出"};
} // namespace

frmtongji::frmtongji(QWidget *parent) : Form(parent)
{
    placeDialog(this, "frmtongji", QStringLiteral("历史查询"), 291, 153);

    for (const LabelDesign &l : kLabels)
        placeLabel(l.name, l.geometry, QString::fromUtf8(l.text));
    Combo2 = placeList("Combo2", QRect(80, 16, 177, 20));
    Cn1 = placeList("Cn1", QRect(80, 48, 49, 20));
    Cy1 = placeList("Cy1", QRect(144, 48, 49, 20));
    Cr1 = placeList("Cr1", QRect(208, 48, 49, 20));
    Cn2 = placeList("Cn2", QRect(80, 80, 49, 20));
    Cy2 = placeList("Cy2", QRect(144, 80, 49, 20));
    Cr2 = placeList("Cr2", QRect(208, 80, 49, 20));
    xpcmdbutton1 = placeButton(this, "xpcmdbutton1", QRect(40, 120, 73, 25), QStringLiteral("确定"));
    xpcmdbutton2 = placeButton(this, "xpcmdbutton2", QRect(184, 120, 65, 25), QStringLiteral("取消"));
    connectHandler(xpcmdbutton1, &xpcmdbutton::Click, this, &frmtongji::xpcmdbutton1_Click);
    connectHandler(xpcmdbutton2, &xpcmdbutton::Click, this, &frmtongji::xpcmdbutton2_Click);

    setTabOrderChain({Combo2, Cn1, Cy1, Cr1, Cn2, Cy2, Cr2, xpcmdbutton1, xpcmdbutton2});
    Combo2->setFocus();

    Form_Load();
}

void frmtongji::Form_Load()
{
    for (const char *choice : kChoices)
        Combo2->addItem(QString::fromUtf8(choice));
    DialogLists::addOwnCategories(Combo2);
    Combo2->setCurrentIndex(0);

    // The preset range runs from the first day of the first year to the last
    // day of the last year.
    for (QComboBox *year : {Cn1, Cn2})
        DialogLists::addYears(year);
    for (QComboBox *month : {Cy1, Cy2})
        DialogLists::addMonths(month);
    for (QComboBox *day : {Cr1, Cr2})
        DialogLists::addDays(day);
    for (QComboBox *from : {Cn1, Cy1, Cr1})
        from->setCurrentIndex(0);
    for (QComboBox *to : {Cn2, Cy2, Cr2})
        to->setCurrentIndex(to->count() - 1);

    QuerySql = {};
}

void frmtongji::xpcmdbutton1_Click()
{
    const QString from = DialogLists::dateText(Cn1, Cy1, Cr1);
    const QString to = DialogLists::dateText(Cn2, Cy2, Cr2);
    // The fixed choices are tested first, so an own category of one of these
    // names is taken as that choice.
    const QString choice = Combo2->currentText();
    if (choice == kAll)
        QuerySql = Sql::historyAll(from, to, gCurrentUser);
    else if (choice == kIncome)
        QuerySql = Sql::historyIncome(from, to, gCurrentUser);
    else if (choice == kExpense)
        QuerySql = Sql::historyExpense(from, to, gCurrentUser);
    else
        QuerySql = Sql::historyCategory(from, to, choice, gCurrentUser);
    Unload();
}

void frmtongji::xpcmdbutton2_Click() { Unload(); }

void frmtongji::CloseForm() { Unload(); }
