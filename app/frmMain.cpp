#include "app/frmMain.h"

#include "app/Categories.h"
#include "app/Design.h"
#include "app/RecordTotals.h"
#include "app/Module1.h"
#include "app/Statements.h"
#include "app/frmHelp.h"
#include "app/frmHp.h"
#include "app/frmInput.h"
#include "app/frmSplash.h"
#include "app/frmTypedo.h"
#include "app/frmUserMain.h"
#include "app/frmtongji.h"
#include "controls/xpcmdbutton.h"
#include "platform/agent/Agent.h"
#include "platform/ado/Recordset.h"
#include "platform/forms/Application.h"
#include "platform/forms/Clock.h"
#include "platform/forms/ListView.h"
#include "platform/forms/Modal.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/ProgramFolder.h"
#include "platform/forms/RuntimeError.h"
#include "platform/forms/Screen.h"
#include "platform/forms/Values.h"

#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <algorithm>
#include <limits>

namespace {
const QString kNotice = QStringLiteral("澜栖软件提示您");

struct ButtonDesign {
    xpcmdbutton *frmMain::*member;
    const char *name;
    int x;
    const char *caption;
    const char *toolTip;
    const char *animation; // played while the pointer moves over it
    void (frmMain::*click)();
};

// The seven buttons in tab order, all 89 x 25 at y 8.
const ButtonDesign kButtons[] = {
    {&frmMain::xpcmdbutton1, "xpcmdbutton1", 8, "添加记录", "添加新的收支记录", "write", &frmMain::xpcmdbutton1_Click},
    {&frmMain::xpcmdbutton6, "xpcmdbutton6", 109, "删除记录", "删除错误的收支记录", "process", &frmMain::xpcmdbutton6_Click},
    {&frmMain::xpcmdbutton3, "xpcmdbutton3", 211, "历史查询", "查询历史信息", "search", &frmMain::xpcmdbutton3_Click},
    {&frmMain::xpcmdbutton2, "xpcmdbutton2", 312, "用户管理", "用户添加删除更改密码操作", "pleased",
     &frmMain::xpcmdbutton2_Click},
    {&frmMain::xpcmdbutton4, "xpcmdbutton4", 413, "类别管理", "添加删除类别信息", "congratulate",
     &frmMain::xpcmdbutton4_Click},
    {&frmMain::xpcmdbutton7, "xpcmdbutton7", 515, "帮    助", "使用简介", "think", &frmMain::xpcmdbutton7_Click},
    {&frmMain::xpcmdbutton5, "xpcmdbutton5", 616, "退出系统", "退出系统", "alert", &frmMain::xpcmdbutton5_Click},
};

struct ColumnDesign {
    const char *title;
    double share; // of the list's width at load; together wider than the list
};
const ColumnDesign kColumns[] = {
    {"编号", 0.06}, {"日期", 0.23}, {"收入类别", 0.23}, {"支出类别", 0.23}, {"金额", 0.2}, {"项目明细", 0.38},
};

// The client area of the window.
const QSize kClientSize(713, 457);
// The screen the design placed the window and the assistant on.
const QRect kDesignScreen(0, 0, 1024, 768);

enum Cell { Id = 0, Date = 1, Income = 2, Expense = 3, Amount = 4, Memo = 5 };

bool startsWithDigit(const QString &text)
{
    return !text.isEmpty() && text.front() >= QChar('0') && text.front() <= QChar('9');
}
} // namespace

frmMain::frmMain(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowIcon(programIcon());
    setSizable(kClientSize.width(), kClientSize.height());

    for (const ButtonDesign &b : kButtons) {
        xpcmdbutton *button = placeButton(this, b.name, QRect(b.x, 8, 89, 25), QString::fromUtf8(b.caption),
                                          QString::fromUtf8(b.toolTip));
        this->*b.member = button;
        connectHandler(button, &xpcmdbutton::Click, this, b.click);
        const QString animation = QString::fromLatin1(b.animation);
        connectHandler(button, &xpcmdbutton::MouseMove, this,
                       [this, animation](short &, short &, float &, float &) { hover(animation); });
    }

    ListView1 = new ListView(this);
    ListView1->setObjectName(QStringLiteral("ListView1"));
    ListView1->setGeometry(8, 40, 697, 385);
    connectHandler(ListView1, &ListView::DblClick, this, &frmMain::ListView1_DblClick);
    setTabOrder(xpcmdbutton7, ListView1);
    setTabOrder(ListView1, xpcmdbutton5);

    lblInfo = placeLabel("lblInfo", QRect(8, 432, 697, 17),
                         QStringLiteral("提示:此界面默认显示的是当前用户本月收支记录信息,您可通过历史查询功能查询往日的"
                                        "记录信息.具体使用方法请点帮助按钮查看"));

    Agent1 = new Agent(this);
    Agent1->setObjectName(QStringLiteral("Agent1"));
    connectHandler(Agent1, &Agent::Click, this, [this] { Agent1_Click(); });

    Form_Load();
}

frmMain::~frmMain() = default;

BoundSql frmMain::monthQuery() { return Sql::monthRecords(Clock::today(), gCurrentUser); }

QPoint frmMain::characterStart(const QRect &available, const QSize &character)
{
    const QPoint designPoint(700, 400); // on the design's screen
    const QPoint at = designPoint + Form::centredIn(available, kClientSize) - Form::centredIn(kDesignScreen, kClientSize);
    const auto within = [](int value, int low, int high) { return std::max(low, std::min(value, high)); };
    return {within(at.x(), available.left(), available.right() + 1 - character.width()),
            within(at.y(), available.top(), available.bottom() + 1 - character.height())};
}

void frmMain::Form_Load()
{
    const int width = ListView1->width();
    for (const ColumnDesign &c : kColumns)
        ListView1->addColumn(QString::fromUtf8(c.title), qRound(width * c.share));
    setCaption();
    refreshMonthList();
    greet();
}

void frmMain::setCaption() { setWindowTitle(gVersionText + QStringLiteral("  当前用户：") + gCurrentUser); }

void frmMain::refreshMonthList() { listOrReport(monthQuery()); }

void frmMain::listOrReport(const BoundSql &query, const RecordFilter &filter)
{
    if (!ShowList(query, 0, filter))
        MsgBox(QStringLiteral("显示失败，请与工程师联系。"), vbOKOnly);
}

void frmMain::resizeEvent(QResizeEvent *event)
{
    Form::resizeEvent(event);
    runGuarded([this] { Form_Resize(); });
}

void frmMain::Form_Resize()
{
    // A client area too small for a positive size leaves that size as it was.
    const int listHeight = height() - 72;
    const int listWidth = width() - 16;
    if (listHeight > 0)
        ListView1->resize(ListView1->width(), listHeight);
    if (listWidth > 0)
        ListView1->resize(listWidth, ListView1->height());
    lblInfo->move(lblInfo->x(), ListView1->y() + ListView1->height() + 10);
}

void frmMain::ListView1_DblClick()
{
    const int row = ListView1->selectedRow();
    if (ListView1->count() == 0 || row < 0)
        return;
    if (!startsWithDigit(ListView1->itemText(row)))
        return;
    const QString income = ListView1->subItem(row, Income);
    const QString memo = ListView1->subItem(row, Memo);
    const QString text = QStringLiteral("此记录的相关信息为：\r\n 记录时间：") + ListView1->subItem(row, Date)
                         + QStringLiteral("\r\n 财务类别：") + (income.isEmpty() ? ListView1->subItem(row, Expense) : income)
                         + QStringLiteral("\r\n 财务金额：") + ListView1->subItem(row, Amount)
                         + QStringLiteral("\r\n 财务明细：") + (memo.isEmpty() ? QStringLiteral("您没有输入") : memo)
                         + QStringLiteral(".");
    MsgBox(text, vbOKOnly | vbInformation, kNotice);
}

void frmMain::xpcmdbutton1_Click()
{
    {
        frmInput records(this);
        showModal(&records);
    }
    refreshMonthList();
}

void frmMain::xpcmdbutton2_Click()
{
    {
        frmUserMain menu(this);
        showModal(&menu);
    }
    // The user may have switched.
    setCaption();
    refreshMonthList();
}

void frmMain::xpcmdbutton3_Click()
{
    BoundSql query;
    RecordFilter filter;
    {
        frmtongji history(this);
        showModal(&history);
        query = history.QuerySql;
        filter = history.QueryFilter;
    }
    if (!query.isEmpty())
        listOrReport(query, filter);
}

void frmMain::xpcmdbutton4_Click()
{
    frmTypedo categories(this);
    showModal(&categories);
}

void frmMain::xpcmdbutton5_Click()
{
    if (MsgBox(QStringLiteral("确定退出本软件吗？"), vbYesNo | vbQuestion, kNotice) != vbYes)
        return;
    withCharacter([](AgentCharacter &c) { c.Play(QStringLiteral("hide")); });
    QCoreApplication::processEvents();
    endProgram();
}

void frmMain::xpcmdbutton6_Click()
{
    // Rows listed but none selected (a Ctrl+click takes the selection away)
    // leave nothing to delete, as an empty list does.
    const int row = ListView1->selectedRow();
    if (ListView1->count() == 0 || row < 0) {
        MsgBox(QStringLiteral("请选则好一条记录后再点此按钮！"), vbOKOnly | vbExclamation, kNotice);
        return;
    }
    if (!startsWithDigit(ListView1->itemText(row)))
        return;
    bool ok = false;
    const qint64 id = ListView1->itemText(row).toLongLong(&ok);
    if (!ok)
        return;
    const QString question = QStringLiteral("是否要删除日期为：") + ListView1->subItem(row, Date)
                             + QStringLiteral("，金额为:") + ListView1->subItem(row, Amount)
                             + QStringLiteral("的记录?\r\n如果您想删除其它的记录，请先在主界面\r\n"
                                              "选中要删除的记录，再点击删除按钮即可。");
    if (MsgBox(question, vbYesNo | vbQuestion, kNotice) != vbYes)
        return;
    // Another copy of the program may have deleted the record since the list
    // was read; the list then shows that it is gone.
    if (ExecuteCommand(Sql::deleteRecord(id)) == 0)
        MsgBox(QStringLiteral("错误，该记录已经不存在了！"), vbOKOnly | vbExclamation, kNotice);
    else
        MsgBox(QStringLiteral("删除记录完成！"), vbOKOnly | vbInformation, kNotice);
    refreshMonthList();
}

void frmMain::xpcmdbutton7_Click()
{
    gSplashAutoClose = true;
    {
        frmSplash splash(this);
        showModal(&splash);
    }
    {
        frmHelp help(this);
        showModal(&help);
    }
}

void frmMain::Agent1_Click()
{
    ignoreErrors([this] {
        {
            frmHp chooser(this);
            showModal(&chooser);
        }
        switch (gAssistantChoice) {
        case 1: xpcmdbutton1_Click(); break;
        case 2: xpcmdbutton4_Click(); break;
        case 3: xpcmdbutton3_Click(); break;
        case 4: xpcmdbutton7_Click(); break;
        case 5: xpcmdbutton5_Click(); break;
        default: break;
        }
    });
}

void frmMain::withCharacter(const std::function<void(AgentCharacter &)> &request)
{
    if (Character)
        ignoreErrors([&] { request(*Character); });
}

void frmMain::greet()
{
    // Each step on its own: one that fails is skipped and the next one runs.
    ignoreErrors([this] {
        Agent1->Load(QStringLiteral("LQ"), QDir(programFolder()).filePath(QStringLiteral("LQ.ACS")));
    });
    ignoreErrors([this] { Character = Agent1->Character(QStringLiteral("LQ")); });
    withCharacter([](AgentCharacter &c) {
        const QRect workArea = Screen::workArea();
        const QRect area = workArea.isEmpty() ? kDesignScreen : workArea;
        const QPoint at = characterStart(area, c.window() ? c.window()->size() : QSize());
        c.MoveTo(at.x(), at.y());
    });
    withCharacter([](AgentCharacter &c) { c.Show(); });
    withCharacter([](AgentCharacter &c) {
        c.Speak(QStringLiteral("您好！我是澜栖理财管家.\r\n欢迎使用澜栖理财软件!"));
    });
    withCharacter([](AgentCharacter &c) { c.Play(QStringLiteral("announce")); });
    withCharacter([](AgentCharacter &c) { c.Play(QStringLiteral("greet")); });
}

void frmMain::hover(const QString &animation)
{
    withCharacter([](AgentCharacter &c) { c.StopAll(); });
    withCharacter([&animation](AgentCharacter &c) { c.Play(animation); });
}

namespace {
bool isIncomeKind(const QVariant &flag) { return Categories::ownKind(flag) == Categories::Income; }

// The own categories of the signed-in user: counted in a first pass, named in a second.
void readOwnCategories(RecordTotals &totals)
{
    int income = 0;
    int expense = 0;
    {
        Recordset rs;
        OpenQuery(rs, Sql::ownCategories(gCurrentUser));
        if (rs.RecordCount() > 0) {
            const int flag = rs.fieldIndex(QStringLiteral("flag"));
            for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
                ++(isIncomeKind(rs.value(flag)) ? income : expense);
        }
        rs.Close();
    }
    // The counts are 16-bit: more own categories of one kind than that fail.
    toInt16(income);
    toInt16(expense);

    Recordset rs;
    OpenQuery(rs, Sql::ownCategories(gCurrentUser));
    if (rs.RecordCount() > 0) {
        const int flag = rs.fieldIndex(QStringLiteral("flag"));
        const int type = rs.fieldIndex(QStringLiteral("type"));
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
            if (rs.value(type).isNull())
                throw RuntimeError(94, QStringLiteral("Invalid use of Null"));
            if (isIncomeKind(rs.value(flag)))
                totals.addOwnIncome(rs.value(type).toString());
            else
                totals.addOwnExpense(rs.value(type).toString());
        }
    }
    rs.Close();
}

// The text of a stored value for a cell; null and empty both give the empty text.
QString cellText(const QVariant &value)
{
    if (value.isNull())
        return QString();
    // A stored text is shared as it is; other values are converted.
    if (value.metaType() == QMetaType::fromType<QString>())
        return *static_cast<const QString *>(value.constData());
    return value.toString();
}
} // namespace

void frmMain::showNothingFound(short flag)
{
    withCharacter([](AgentCharacter &c) { c.Stop(); });
    withCharacter([](AgentCharacter &c) { c.Play(QStringLiteral("decline")); });
    if (flag == 1)
        MsgBox(QStringLiteral("未找到相关记录。"), vbOKOnly | vbInformation, QStringLiteral("Warning"));
}

bool frmMain::ShowList(const BoundSql &strSql, short flag, const RecordFilter &filter)
{
    try {
        RecordTotals totals;
        readOwnCategories(totals);

        Recordset rs;
        OpenQuery(rs, strSql);
        ListView1->clear();
        if (rs.RecordCount() <= 0) {
            showNothingFound(flag);
            ignoreErrors([&rs] { rs.Close(); });
            return true;
        }

        // Room for the records and the seven fixed totals rows at once.
        ListView1->reserve(int(std::min<long>(rs.RecordCount(), std::numeric_limits<int>::max() - 7)) + 7);
        const int id = rs.fieldIndex(QStringLiteral("id"));
        const int dtime = rs.fieldIndex(QStringLiteral("dtime"));
        const int type = rs.fieldIndex(QStringLiteral("type"));
        const int money = rs.fieldIndex(QStringLiteral("money"));
        const int memo = rs.fieldIndex(QStringLiteral("memo"));
        const int kind = rs.fieldIndex(QStringLiteral("typeflag"));
        try {
            for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
                const QVariant &category = rs.value(type);
                const RecordTotals::Placement placed = totals.place(category, rs.value(kind));
                if (!filter.admits(category, placed.kind))
                    continue;
                const int row = ListView1->addItem(cellText(rs.value(id)));
                ListView1->setSubItem(row, Date, cellText(rs.value(dtime)));
                const QString amount = cellText(rs.value(money));
                if (!amount.isEmpty())
                    ListView1->setSubItem(row, Amount, amount);
                const QString note = cellText(rs.value(memo));
                if (!note.isEmpty())
                    ListView1->setSubItem(row, Memo, note);
                totals.add(placed, rs.value(money));
                if (placed.kind == Categories::Income)
                    ListView1->setSubItem(row, Income, cellText(category));
                else if (placed.kind == Categories::Expense)
                    ListView1->setSubItem(row, Expense, cellText(category));
            }
        } catch (const RuntimeError &) {
            ListView1->refresh(); // the rows appended so far stay
            throw;
        }
        // A filter that admitted no record leaves the list as a query without rows does.
        if (ListView1->count() == 0) {
            showNothingFound(flag);
            ignoreErrors([&rs] { rs.Close(); });
            return true;
        }

        for (const RecordTotals::Row &cells : totals.rows()) {
            const int row = ListView1->addItem(QString());
            for (int c = 0; c < 4; ++c) {
                if (!cells[size_t(c)].isEmpty())
                    ListView1->setSubItem(row, c + 1, cells[size_t(c)]);
            }
        }
        ListView1->refresh();
        ListView1->setSelectedRow(0);

        withCharacter([](AgentCharacter &c) { c.Stop(); });
        withCharacter([](AgentCharacter &c) { c.Play(QStringLiteral("explain")); });
        ignoreErrors([&rs] { rs.Close(); });
        return true;
    } catch (const RuntimeError &error) {
        MsgBox(error.description(), vbOKOnly, QStringLiteral("showlist"));
        return false;
    }
}
