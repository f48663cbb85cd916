#include "app/frmInput.h"

#include "app/Categories.h"
#include "app/Design.h"
#include "app/DialogLists.h"
#include "app/Module1.h"
#include "app/Statements.h"
#include "app/frmTypedo.h"
#include "controls/xpcmdbutton.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/forms/Clock.h"
#include "platform/forms/Modal.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/TextLimits.h"
#include "platform/forms/Values.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>

namespace {
const QString kNotice = QStringLiteral("澜栖软件提示您");

// The instructions keep their mix of ASCII and full-width punctuation.
const char kInstructions[] =
    "说明:先选择类别(默认共8类：工资收入，兼职收入，其他收入，用餐支出，通讯支出，交通支出，购物支出，其他支出；"
    "若您觉得类别不够可先用类别管理功能添加新类别),然后输入金额,若需要则可在项目明细中写明此收入/支出的详细信息,"
    "最后点击提交即可.(一次仅限一种类别一条记录信息,若发生多笔费用,请再次进行添加操作)";

const char *const kBuiltInCategories[] = {"工资收入", "兼职收入", "其他收入", "交通支出",
                                          "用餐支出", "购物支出", "通讯支出", "其他支出"};

const LabelDesign kLabels[] = {
    {"Label4", {32, 128, 73, 17}, "请选择日期："}, {"Label5", {160, 128, 17, 17}, "年"},
    {"Label6", {216, 128, 17, 17}, "月"},          {"Label7", {280, 128, 17, 17}, "日"},
    {"Label1", {32, 155, 60, 12}, "选择类别："},   {"Label9", {32, 184, 65, 17}, "输入金额："},
    {"Label2", {208, 184, 89, 17}, "单位：人民币元"}, {"lblType", {32, 208, 65, 17}, "项目明细："},
};

const int kMemoLength = 50;

// The pointer shown over the "add a category" label, made from the program
// icon; without a usable icon the label keeps the ordinary pointer.
void setIconPointer(QWidget *widget)
{
    const QPixmap picture = programIcon().pixmap(32, 32);
    if (!picture.isNull())
        widget->setCursor(QCursor(picture));
}
} // namespace

frmInput::frmInput(QWidget *parent) : Form(parent)
{
    placeDialog(this, "frmInput", QStringLiteral("添加记录"), 337, 292);
    placeDesign();
    Form_Load();
}

void frmInput::placeDesign()
{
    const QRect box(16, 8, 305, 105);
    styleInstructions(placeLabel("Label3", box, QString::fromUtf8(kInstructions), true));

    for (const LabelDesign &l : kLabels)
        placeLabel(l.name, l.geometry, QString::fromUtf8(l.text));

    Combo2 = placeList("Combo2", QRect(104, 128, 57, 21));
    Combo3 = placeList("Combo3", QRect(176, 128, 41, 21));
    Combo4 = placeList("Combo4", QRect(232, 128, 49, 21));
    Combo1 = placeList("Combo1", QRect(104, 155, 97, 20));

    lblTypeDo = placeLabel("lblTypeDo", QRect(208, 155, 97, 17), QStringLiteral("点此处添加类别"));
    setIconPointer(lblTypeDo);
    lblTypeDo->installEventFilter(this);

    txtMoney1 = placeTextBox("txtMoney1", QRect(104, 184, 97, 19), 8);

    txtin = new QPlainTextEdit(this);
    txtin->setObjectName(QStringLiteral("txtin"));
    txtin->setGeometry(104, 208, 193, 41);
    txtin->setTabChangesFocus(true);
    txtin->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    txtin->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    TextLimits::limitLength(txtin, kMemoLength);

    xpcmdbutton1 = placeButton(this, "xpcmdbutton1", QRect(32, 256, 81, 25), QStringLiteral("提交"));
    xpcmdbutton2 = placeButton(this, "xpcmdbutton2", QRect(216, 256, 81, 25), QStringLiteral("取消"));
    connectHandler(xpcmdbutton1, &xpcmdbutton::Click, this, &frmInput::xpcmdbutton1_Click);
    connectHandler(xpcmdbutton2, &xpcmdbutton::Click, this, &frmInput::xpcmdbutton2_Click);

    setTabOrderChain({Combo2, Combo3, Combo4, Combo1, txtMoney1, txtin, xpcmdbutton1, xpcmdbutton2});
    Combo2->setFocus();
}

void frmInput::Form_Load()
{
    txtin->setPlainText(QString());
    txtMoney1->setText(QString());

    // The entry picked decides a record's kind: each entry holds the kind of
    // its category, so that of two entries of one text (a built-in name kept
    // as an own category too, one name of both kinds) each gives its own.
    for (const char *name : kBuiltInCategories)
        Combo1->addItem(QString::fromUtf8(name), int(Categories::builtInKind(QString::fromUtf8(name))));
    DialogLists::addOwnCategories(Combo1);
    Combo1->setCurrentIndex(0);

    const QString today = Clock::today().toString(QStringLiteral("yyyy-MM-dd"));
    const int year = today.left(4).toInt();
    const int month = today.mid(5, 2).toInt();
    const int day = today.right(2).toInt();

    // The current year is always listed unless it lies before the first year;
    // then the first year is preselected.
    DialogLists::addYears(Combo2);
    Combo2->setCurrentIndex(year >= DialogLists::FirstYear && year <= DialogLists::lastYear()
                                ? year - DialogLists::FirstYear
                                : 0);
    DialogLists::addMonths(Combo3);
    Combo3->setCurrentIndex(month - 1);
    DialogLists::addDays(Combo4);
    Combo4->setCurrentIndex(day - 1);
}

void frmInput::xpcmdbutton1_Click()
{
    const QString amount = txtMoney1->text();
    if (amount.isEmpty())
        return;
    if (!isNumeric(amount)) {
        MsgBox(QStringLiteral("请输入正确的金额!"), vbOKOnly | vbInformation, kNotice);
        return;
    }
    const QString date = DialogLists::dateText(Combo2, Combo3, Combo4);

    // The record is written only for an account that still exists: another
    // copy of the program may have deleted it since this user signed in.
    Transaction write(*gConn);
    if (!UserExists(gCurrentUser)) {
        write.rollback();
        MsgBox(QStringLiteral("错误，当前用户已经不存在了，记录没有添加！"), vbOKOnly | vbExclamation, kNotice);
        return;
    }
    Recordset rs;
    OpenQuery(rs, Sql::allRecords());
    if (rs.RecordCount() > 0)
        rs.MoveLast();
    rs.AddNew();
    rs.setField(QStringLiteral("dtime"), date);
    rs.setField(QStringLiteral("type"), Combo1->currentText());
    rs.setField(QStringLiteral("typeflag"), Combo1->currentData().toInt());
    rs.setField(QStringLiteral("money"), amount);
    rs.setField(QStringLiteral("memo"), txtin->toPlainText());
    rs.setField(QStringLiteral("name"), gCurrentUser);
    rs.Update();
    rs.Close();
    write.commit();

    if (MsgBox(QStringLiteral("操作完毕！是否添加下一条？"), vbYesNo | vbQuestion, kNotice) == vbNo) {
        Unload();
        return;
    }
    txtin->setPlainText(QString());
    txtMoney1->setText(QString());
}

void frmInput::xpcmdbutton2_Click() { Unload(); }

void frmInput::lblTypeDo_Click() { ManageCategories(); }

void frmInput::ManageCategories()
{
    {
        frmTypedo categories(this);
        showModal(&categories);
    }
    Unload();
    // A fresh showing lists the categories just added; the opener's modal
    // show returns only after this one has closed.
    frmInput again(parentWidget());
    showModal(&again);
}

void frmInput::CloseForm() { Unload(); }

bool frmInput::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == lblTypeDo && event->type() == QEvent::MouseButtonRelease) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton && lblTypeDo->rect().contains(mouse->position().toPoint()))
            runGuarded([this] { lblTypeDo_Click(); });
    }
    return Form::eventFilter(watched, event);
}
