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

// The built-in categories, in the order the list offers them, after the three
// fixed choices.
const char *const kBuiltInChoices[] = {"工资收入", "兼职收入", "其他收入", "用餐支出",
                                       "通讯支出", "交通支出", "购物支出", "其他支出"};
// Where the category entries start, after the fixed choices.
constexpr int kFirstCategory = int(Categories::kHistoryChoices.size());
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
    for (const QString &choice : {kAll, kExpense, kIncome})
        Combo2->addItem(choice);
    // Each category entry holds its kind, as the add-record list's entries do.
    for (const char *choice : kBuiltInChoices) {
        const QString name = QString::fromUtf8(choice);
        Combo2->addItem(name, int(Categories::builtInKind(name)));
    }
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
    // A kind is what the record list counts in it, not the kind stored with
    // a record, so the kind lists read every record of the dates and keep
    // those the list counts in their kind.
    const QString choice = Combo2->currentText();
    if (choice == kAll || choice == kIncome || choice == kExpense) {
        QuerySql = Sql::historyAll(from, to, gCurrentUser);
        QueryFilter = choice == kAll      ? RecordFilter()
                      : choice == kIncome ? RecordFilter::ofKind(Categories::Income)
                                          : RecordFilter::ofKind(Categories::Expense);
    } else {
        QuerySql = Sql::historyCategory(from, to, choice, gCurrentUser);
        QueryFilter = chosenCategory();
    }
    Unload();
}

// The records of the category entry picked: those of its exact name that the
// list counts in its kind. Where an earlier entry bears the same name and kind
// (a built-in name an older build let a user take, or an own category twice),
// the list counts every such record in the earlier one, so this one lists none.
RecordFilter frmtongji::chosenCategory() const
{
    const int picked = Combo2->currentIndex();
    const QString name = Combo2->itemText(picked);
    const auto kind = Categories::Kind(Combo2->itemData(picked).toInt());
    for (int earlier = kFirstCategory; earlier < picked; ++earlier) {
        if (Combo2->itemText(earlier) == name && Combo2->itemData(earlier).toInt() == kind)
            return RecordFilter::none();
    }
    return RecordFilter::ofCategory(name, kind);
}

void frmtongji::xpcmdbutton2_Click() { Unload(); }

void frmtongji::CloseForm() { Unload(); }
