/*
 * Shows the built-in help in a dark-red plain-text box with a Close button. The text comes from a
 * static table of lines, each with its count of leading blanks. helpText turns the table into one
 * string, and Form_Load, called last in the constructor, puts that string into the box.
 */
#include "app/frmHelp.h"

#include "app/Design.h"
#include "controls/xpcmdbutton.h"
#include "platform/forms/Fonts.h"
#include "platform/forms/TextLimits.h"

#include <QPlainTextEdit>

namespace {
struct HelpLine {
    int indent; // leading blanks
    const char *text;
};

// Indents are counts of ASCII blanks, not full-width ones. The row of ＝ signs uses 31 against the
// title's 30.
const HelpLine kHelp[] = {
    {30, "澜栖软件系列－－个人理财系统简介"},
    {31, "＝＝＝＝＝＝＝＝＝＝＝＝＝＝＝＝"},
    {3, "澜栖软件工作室为您奉献更高质量的澜栖个人理财系统！欢迎您使用！"},
    {3, "本产品秉承澜栖软件系列产品的技术优势，针对个人理财管理进行全面优化，为个人理财管理提供简洁高效的工作平台。"},
    {0, "使用简介"},
    {3, "本软件用于记录用户帐务收入支出使用，可根据不同用户分别进行记帐工作。"},
    {3, "您可以使用添加记录功能记录您的最新收支信息，亦可使用删除功能删除错误的收支信息，还可使用查询统计功能查询帐目明细和"
        "使用用户管理功能添加新的用户。总之我们希望此软件能为您的工作生活带来方便。"},
    {0, "使用提示"},
    {3, "1.本软件缺省状态下显示的是本月收支情况，要查看其它日期收支情况请使用查询功能。"},
    {3, "2.本软件的添加功能一次仅能添加一条收入/支出信息，若您发生若干笔费用信息，请多次使用添加记录功能。"},
    {3, "3.本软件缺省状态仅对常用的收入支出进行了8种分类(工资收入，兼职收入，其他收入，用餐支出，通讯支出，交通支出，购物支出，"
        "其他支出)，当您的费用不在此8种范围时您可采用添加新的收入/支出类别这一功能后再进行录入。"},
    {3, "4.要删除错误的录入信息，请先查询后在列表中选中相应的记录再点击删除按钮。"},
    {3, "5.本软件记录的收支信息为登陆用户的收支信息，您可以在主界面标题栏看到当前正在使用的用户，要录入其它用户的收支信息，请在用户"
        "管理中选择切换用户选项。"},
    {0, "技术支持"},
    {3, "欢迎您在使用澜栖软件时将所遇到的问题及时用 E-mail 反馈给我们，以便我们为您提供最优质的产品。为了保证我们能及时为您解决问题，"
        "为您提供优质的服务，请您在反馈问题时务必注明:"},
    {0, ".问题的详细描述"},
    {0, ".可能引发该问题的软件名称和版本"},
    {0, ".重复出现该问题的详细步骤"},
    {0, ".澜栖软件主程序的版本"},
    {0, ".Windows/DOS 的版本"},
    {0, ".机器/主板、硬盘、内存等有关的硬件设备的详细配置"},
    {0, "**********************      澜栖软件的日益完善有您的一份努力和功劳！     *********************"},
};
} // namespace

QString frmHelp::helpText()
{
    QStringList lines;
    for (const HelpLine &line : kHelp)
        lines << QString(line.indent, QLatin1Char(' ')) + QString::fromUtf8(line.text);
    // The table's 22 lines give a result with 21 CR LF pairs.
    return lines.join(QStringLiteral("\r\n"));
}

frmHelp::frmHelp(QWidget *parent) : Form(parent)
{
    placeDialog(this, "frmHelp", QStringLiteral("帮助"), 715, 518);

    // Multi-line without scroll bars: long lines wrap at the box's width, and
    // what lies below its lower edge is reached with the caret.
    Text2 = new QPlainTextEdit(this);
    Text2->setObjectName(QStringLiteral("Text2"));
    Text2->setGeometry(0, 0, 713, 473);
    Text2->setFont(designFont(QStringLiteral("宋体"), 10.5));
    Text2->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    Text2->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Text2->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Text2->setTabChangesFocus(true);
    TextLimits::readClipboardOncePerPaste(Text2);

    xpcmdbutton1 = placeButton(this, "xpcmdbutton1", QRect(296, 480, 113, 33), QStringLiteral("关闭"),
                               designFont(QStringLiteral("MS Sans Serif"), 8.25));
    setTabOrder(Text2, xpcmdbutton1);
    connectHandler(xpcmdbutton1, &xpcmdbutton::Click, this, &frmHelp::xpcmdbutton1_Click);
    Text2->setFocus();

    // This runs only after Text2 exists, because Form_Load writes into it.
    Form_Load();
}

void frmHelp::Form_Load()
{
    // Replaces whatever the box holds, so a later call after editing restores the original text.
    Text2->setPlainText(helpText());
    QPalette pal = Text2->palette();
    pal.setColor(QPalette::Text, QColor(192, 0, 0)); // &H0000C0
    Text2->setPalette(pal);
}

void frmHelp::xpcmdbutton1_Click() { Unload(); }
