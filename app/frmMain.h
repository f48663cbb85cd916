#pragma once

#include "app/RecordFilter.h"
#include "platform/ado/BoundSql.h"
#include "platform/forms/Form.h"

#include <functional>

class Agent;
class AgentCharacter;
class ListView;
class QLabel;
class xpcmdbutton;

// The window the user works in: the record list with its totals, a hint line,
// and seven buttons. Closing it ends the program.
class frmMain : public Form
{
    Q_OBJECT
public:
    explicit frmMain(QWidget *parent = nullptr);
    ~frmMain() override;

    xpcmdbutton *xpcmdbutton1; // 添加记录
    xpcmdbutton *xpcmdbutton2; // 用户管理
    xpcmdbutton *xpcmdbutton3; // 历史查询
    xpcmdbutton *xpcmdbutton4; // 类别管理
    xpcmdbutton *xpcmdbutton5; // 退出系统
    xpcmdbutton *xpcmdbutton6; // 删除记录
    xpcmdbutton *xpcmdbutton7; // 帮助
    ListView *ListView1;
    QLabel *lblInfo;
    Agent *Agent1;
    AgentCharacter *Character = nullptr; // the loaded assistant, or none

    // Fills the list with the rows of a query over data1 that the filter
    // admits, and the totals rows of those. False after a failure, once its
    // description has been shown.
    bool ShowList(const BoundSql &strSql, short flag, const RecordFilter &filter = {});

    // The month query of the signed-in user, from today's date.
    static BoundSql monthQuery();

    // Where the assistant stands at load, on a screen of that available area:
    // the point (700, 400) of a 1024 x 768 screen, right of the dialogs that
    // open centred over this window, taken relative to where this window opens
    // on the screen given, and moved as little as needed for a character of
    // that size to lie wholly on the area.
    static QPoint characterStart(const QRect &available, const QSize &character);

    void Form_Load();
    void Form_Resize();
    void ListView1_DblClick();
    void xpcmdbutton1_Click();
    void xpcmdbutton2_Click();
    void xpcmdbutton3_Click();
    void xpcmdbutton4_Click();
    void xpcmdbutton5_Click();
    void xpcmdbutton6_Click();
    void xpcmdbutton7_Click();
    void Agent1_Click();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void setCaption();
    void refreshMonthList();
    // Lists a query; a failed listing is followed by the main window's own notice.
    void listOrReport(const BoundSql &query, const RecordFilter &filter = {});
    // An empty list: the assistant declines, and a search says nothing was found.
    void showNothingFound(short flag);
    void greet();
    void hover(const QString &animation);
    // A request to the assistant; the program goes on whatever it answers.
    void withCharacter(const std::function<void(AgentCharacter &)> &request);
};
