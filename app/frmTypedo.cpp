#include "app/frmTypedo.h"

#include "app/Categories.h"
#include "app/Design.h"
#include "app/DialogLists.h"
#include "app/Module1.h"
#include "app/Statements.h"
#include "controls/xpcmdbutton.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/TextLimits.h"
#include "platform/forms/Values.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace {
const QString kNotice = QStringLiteral("澜栖软件提示您");
const QString kIncomeKind = QStringLiteral("收入类别");
const QString kExpenseKind = QStringLiteral("支出类别");

// The hint keeps its ASCII punctuation and straight double quotes.
const char kHint[] = "提示：若添加新类别,请先选择类别分类(收入/支出)并输入类别名称后按\"添加\"键!要删除类别请选择后按"
                     "\"删除\"键!注意系统默认的8种类别(工资收入,兼职收入,其他收入,用餐支出,通讯支出,交通支出,购物支出,"
                     "其他支出)不能删除！";

// A new own category's name (already trimmed) has one meaning: it is neither
// a built-in name nor a fixed choice of the history, nor the name of one of
// the user's own categories of either kind. A stored name counts without the
// white space at its ends (an older build kept it), ignoring the case of ASCII
// letters, so ABC is taken when abc exists and Gift when a no-break space and
// Gift does. A user has few categories: they are compared here, row by row.
bool nameTaken(const QString &trimmedName)
{
    if (Categories::isReservedName(trimmedName))
        return true;
    Recordset rs;
    OpenQuery(rs, Sql::ownCategories(gCurrentUser));
    bool taken = false;
    if (rs.RecordCount() > 0) {
        const int type = rs.fieldIndex(QStringLiteral("type"));
        for (rs.MoveFirst(); !rs.Eof() && !taken; rs.MoveNext())
            taken = equalIgnoringAsciiCase(TextLimits::trimWhiteSpace(rs.value(type).toString()), trimmedName);
    }
    rs.Close();
    return taken;
}

void showDuplicate()
{
    MsgBox(QStringLiteral("发生错误,该类别已经存在,请重试!"), vbOKOnly | vbExclamation, QStringLiteral("Warning!"));
}

// What a write of the dialog did.
enum class Write { Done, NameTaken, NoAccount, NothingThere };

// Writes the category only while the signed-in account exists and the name
// is still free, both tested again in the transaction that writes it: another
// copy of the program on the same file may have deleted the account or added
// the name since the dialog first tested it.
Write addWhileFree(const QString &trimmedName, int kind)
{
    Transaction add(*gConn);
    if (!UserExists(gCurrentUser))
        return Write::NoAccount;
    if (nameTaken(trimmedName))
        return Write::NameTaken;
    ExecuteCommand(Sql::insertOwnCategory(trimmedName, kind, gCurrentUser));
    add.commit();
    return Write::Done;
}

// Deletes every own category of that exact name, income and expense alike,
// while the account exists. NothingThere when no own category has the name:
// a built-in or mistyped name, or one the other copy deleted meanwhile.
Write deleteOwn(const QString &name)
{
    Transaction remove(*gConn);
    if (!UserExists(gCurrentUser))
        return Write::NoAccount;
    if (ExecuteCommand(Sql::deleteOwnCategory(name, gCurrentUser)) == 0)
        return Write::NothingThere;
    remove.commit();
    return Write::Done;
}

// Moves a control into a frame at a position relative to the frame.
template <class Control>
Control *inFrame(QGroupBox *frame, Control *control, const QRect &geometry)
{
    control->setParent(frame);
    control->setGeometry(geometry);
    return control;
}
} // namespace

frmTypedo::frmTypedo(QWidget *parent) : Form(parent)
{
    placeDialog(this, "frmTypedo", QStringLiteral("类别管理"), 282, 255);

    const QRect box(8, 8, 265, 89);
    styleInstructions(placeLabel("Label1", box, QString::fromUtf8(kHint), true));

    Frame2 = new QGroupBox(QStringLiteral("添加自定义类别"), this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    Frame2->setGeometry(8, 104, 265, 81);
    inFrame(Frame2, placeLabel("Label2", {}, QStringLiteral("类别分类：")), QRect(16, 24, 65, 17));
    Combo1 = inFrame(Frame2, placeList("Combo1", {}), QRect(80, 24, 89, 20));
    inFrame(Frame2, placeLabel("Label3", {}, QStringLiteral("类别名称：")), QRect(16, 48, 65, 17));
    Text1 = inFrame(Frame2, placeTextBox("Text1", {}, 8), QRect(80, 48, 89, 18));
    xpcmdbutton1 = placeButton(Frame2, "xpcmdbutton1", QRect(176, 40, 73, 25), QStringLiteral("添加类别"));

    Frame1 = new QGroupBox(QStringLiteral("删除自定义的类别"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setGeometry(8, 192, 265, 57);
    inFrame(Frame1, placeLabel("Label4", {}, QStringLiteral("类别名称：")), QRect(8, 24, 65, 17));
    Combo2 = inFrame(Frame1, placeList("Combo2", {}, true), QRect(80, 24, 89, 20));
    xpcmdbutton2 = placeButton(Frame1, "xpcmdbutton2", QRect(176, 16, 73, 25), QStringLiteral("删除类别"));

    connectHandler(xpcmdbutton1, &xpcmdbutton::Click, this, &frmTypedo::xpcmdbutton1_Click);
    connectHandler(xpcmdbutton2, &xpcmdbutton::Click, this, &frmTypedo::xpcmdbutton2_Click);
    setTabOrderChain({Combo1, Text1, xpcmdbutton1, Combo2, xpcmdbutton2});
    Combo1->setFocus();

    Form_Load();
}

void frmTypedo::Form_Load()
{
    Combo1->addItem(kIncomeKind);
    Combo1->addItem(kExpenseKind);
    Combo1->setCurrentIndex(0);
    fillDeleteList();
}

void frmTypedo::fillDeleteList()
{
    DialogLists::addOwnCategories(Combo2);
    if (Combo2->count() > 0)
        Combo2->setCurrentIndex(0);
}

int frmTypedo::chosenKind() const { return Combo1->currentText() == kIncomeKind ? 1 : 2; }

void frmTypedo::xpcmdbutton1_Click()
{
    // The name goes without the white space at its ends (every kind: also a
    // no-break or an ideographic space), so that one of only such characters
    // is empty and one that only looks like another name is that name.
    const QString name = TextLimits::trimWhiteSpace(Text1->text());
    if (name.isEmpty()) {
        MsgBox(QStringLiteral("添加的类别不能为空！"), vbOKOnly | vbExclamation, QStringLiteral("错误"));
        return;
    }
    if (TextLimits::holdsControlCharacter(name)) {
        MsgBox(QStringLiteral("添加的类别不能含有控制字符！"), vbOKOnly | vbExclamation, QStringLiteral("错误"));
        return;
    }
    if (nameTaken(name)) {
        showDuplicate();
        return;
    }
    const QString question = QStringLiteral("确实添加类别分类为：") + Combo1->currentText()
                             + QStringLiteral("，类别名称为：") + name + QStringLiteral(" 的类别吗？");
    if (MsgBox(question, vbYesNo | vbQuestion, kNotice) == vbNo)
        return;
    switch (addWhileFree(name, chosenKind())) {
    case Write::NameTaken:
        showDuplicate();
        return;
    case Write::NoAccount:
        MsgBox(QStringLiteral("错误，当前用户已经不存在了，类别没有添加！"), vbOKOnly | vbExclamation, kNotice);
        return;
    default:
        break;
    }
    MsgBox(QStringLiteral("添加完毕！"), vbOKOnly | vbInformation, kNotice);
    Text1->setText(QString());
}

void frmTypedo::xpcmdbutton2_Click()
{
    const QString name = Combo2->currentText();
    if (name.isEmpty())
        return;
    if (MsgBox(QStringLiteral("确实删除名称为：") + name + QStringLiteral(" 的类别吗？"), vbYesNo | vbQuestion, kNotice)
        == vbNo)
        return;
    switch (deleteOwn(name)) {
    case Write::NoAccount:
        MsgBox(QStringLiteral("错误，当前用户已经不存在了，类别没有删除！"), vbOKOnly | vbExclamation, kNotice);
        return;
    case Write::NothingThere:
        MsgBox(QStringLiteral("错误，没有名称为：") + name + QStringLiteral(" 的自定义类别！"), vbOKOnly | vbExclamation,
               kNotice);
        break;
    default:
        MsgBox(QStringLiteral("删除完毕！"), vbOKOnly | vbInformation, kNotice);
        break;
    }
    Combo2->clear();
    fillDeleteList();
}

void frmTypedo::CloseForm() { Unload(); }
