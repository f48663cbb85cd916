// grabwindows --grab DIR      saves a picture of every window of the program into
//                             DIR as <window>.png, and exits
//
// The windows are the real ones, on a fresh database in a temporary program
// folder with a few sample records and categories, today fixed to 2003-12-10.
// Message boxes are not shown: their prompts are printed and answered with OK.
// Run it under a display (xvfb-run) to see the windows as a user does; the
// offscreen platform gives the same pictures with that platform's fonts.
#include "app/Database.h"
#include "app/Module1.h"
#include "app/frmChgPwd.h"
#include "app/frmHelp.h"
#include "app/frmHp.h"
#include "app/frmInput.h"
#include "app/frmLogin.h"
#include "app/frmMain.h"
#include "app/frmSplash.h"
#include "app/frmTypedo.h"
#include "app/frmUserAdd.h"
#include "app/frmUserBrowse.h"
#include "app/frmUserDel.h"
#include "app/frmUserMain.h"
#include "app/frmZginput.h"
#include "app/frmtongji.h"
#include "platform/ado/Command.h"
#include "platform/ado/Connection.h"
#include "platform/agent/Agent.h"
#include "platform/forms/Application.h"
#include "platform/forms/Clock.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/ProgramFolder.h"
#include "platform/forms/RuntimeError.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QTemporaryDir>
#include <QThread>
#include <QWindow>
#include <cstdio>
#include <functional>

namespace {

void exec(const QString &text, const QVariantList &values)
{
    Command cmd;
    cmd.ActiveConnection = gConn.get();
    cmd.CommandText = BoundSql{text, values};
    cmd.Execute();
}

// A few records of this month and own categories, so that lists and totals show something.
void addSamples()
{
    const QString user = QStringLiteral("administrator");
    exec(QStringLiteral("insert into user1(name,pwd) values (?,?)"), {QStringLiteral("张三"), QString()});
    exec(QStringLiteral("insert into mytype(type,flag,name) values (?,?,?)"), {QStringLiteral("奖金"), 1, user});
    exec(QStringLiteral("insert into mytype(type,flag,name) values (?,?,?)"), {QStringLiteral("书费"), 2, user});
    const struct {
        const char *date, *type;
        int kind; // as the add-record dialog stores it for the entry picked
        const char *money, *memo;
    } records[] = {
        {"2003-12-01", "工资收入", 1, "2500", "十二月工资"},
        {"2003-12-03", "用餐支出", 2, "35.5", "午餐"},
        {"2003-12-05", "书费", 2, "68", "C++ 教程"},
        {"2003-12-08", "奖金", 1, "300", ""},
        {"2003-12-09", "通讯支出", 2, "100", "话费"},
    };
    for (const auto &r : records) {
        exec(QStringLiteral("insert into data1(dtime,type,typeflag,money,memo,name) values (?,?,?,?,?,?)"),
             {QString::fromUtf8(r.date), QString::fromUtf8(r.type), r.kind,
              QString::fromUtf8(r.money), QString::fromUtf8(r.memo), user});
    }
}

bool save(const QPixmap &picture, const QDir &dir, const QString &name)
{
    const QString file = dir.filePath(name + QStringLiteral(".png"));
    const bool saved = picture.save(file, "PNG");
    if (!saved)
        std::fprintf(stderr, "grabwindows: cannot write %s\n", qPrintable(file));
    return saved;
}

// Lets the window system draw what was just shown.
void settle(QWidget &window)
{
    for (int i = 0; i < 20 && !(window.windowHandle() && window.windowHandle()->isExposed()); ++i) {
        QApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(10);
    }
    for (int i = 0; i < 10; ++i) {
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(20);
    }
}

// Shows a window until it is drawn, saves its picture and hides it again.
bool grab(QWidget &window, const QDir &dir)
{
    window.show();
    settle(window);
    const bool saved = save(window.grab(), dir, window.objectName());
    window.hide();
    return saved;
}

// The main window with the character greeting beside it, as the screen shows them.
bool grabGreeting(frmMain &main, const QDir &dir)
{
    if (!main.Character)
        return true;
    main.show();
    main.Character->setManualTiming(true);
    main.Character->advance(1500); // shown, and speaking the greeting
    settle(main);
    const bool saved = save(QGuiApplication::primaryScreen()->grabWindow(0), dir, QStringLiteral("screen-greeting"));
    main.hide();
    return saved;
}

// Every window of the program, each made fresh and dressed as a user would see it.
bool grabAll(const QDir &dir)
{
    bool ok = true;
    const auto one = [&](QWidget &window) { ok = grab(window, dir) && ok; };
    {
        frmLogin w;
        w.setWindowTitle(QStringLiteral("登陆"));
        one(w);
    }
    {
        frmSplash w;
        one(w);
    }
    {
        frmMain w;
        one(w);
        ok = grabGreeting(w, dir) && ok;
        {
            frmHp chooser(&w);
            one(chooser);
        }
    }
    {
        frmInput w;
        one(w);
    }
    {
        frmTypedo w;
        one(w);
    }
    {
        frmtongji w;
        one(w);
    }
    {
        frmHelp w;
        one(w);
    }
    {
        frmUserMain w;
        one(w);
    }
    {
        frmUserAdd w;
        w.txtUserName->setText(QStringLiteral("新用户"));
        w.txtp1->setText(QStringLiteral("abc"));
        w.txtp2->setText(QStringLiteral("abc"));
        one(w);
    }
    {
        frmChgPwd w;
        Form::setLabelText(w.Label1, QStringLiteral("现在更改 ") + gCurrentUser + QStringLiteral(" 的密码！"));
        one(w);
    }
    {
        frmUserDel w;
        one(w);
    }
    {
        frmUserBrowse w;
        one(w);
    }
    {
        frmZginput w;
        one(w);
        ok = save(frmZginput::formIcon().pixmap(32, 32).scaled(128, 128), dir, QStringLiteral("frmZginput-icon")) && ok;
    }
    return ok;
}

} // namespace

int main(int argc, char **argv)
{
    Application app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3 || args.at(1) != QLatin1String("--grab")) {
        std::fprintf(stderr, "usage: grabwindows --grab DIR\n");
        return 2;
    }
    const QDir out(args.at(2));
    if (!QDir().mkpath(out.path())) {
        std::fprintf(stderr, "grabwindows: cannot make %s\n", qPrintable(out.path()));
        return 1;
    }

    QTemporaryDir folder;
    if (!folder.isValid())
        return 1;
    setProgramFolderOverride(folder.path());
    Clock::setTodayOverride(QDate(2003, 12, 10));
    setApplicationTitle(kApplicationTitle);
    setMsgBoxHandler([](const MsgBoxCall &call) {
        std::fprintf(stderr, "grabwindows: message \"%s\" (%s)\n", qPrintable(call.prompt), qPrintable(call.title));
        return int(vbOK);
    });
    // The main window greets with the character when its file is in the program folder.
    QFile::copy(QStringLiteral(LQ_CHARACTER_FILE), QDir(folder.path()).filePath(QStringLiteral("LQ.ACS")));

    const QString database = QDir(folder.path()).filePath(QStringLiteral("DATABASE.mdb"));
    bool ok = false;
    try {
        Database::createInitial(database);
        gConn = std::make_unique<Connection>();
        gConn->CursorLocation = adUseClient;
        gConn->Open(Database::connectionText(database));
        gCurrentUser = QStringLiteral("administrator");
        gVersionText = kVersionText;
        addSamples();
        ok = grabAll(out);
    } catch (const RuntimeError &error) {
        std::fprintf(stderr, "grabwindows: %s\n", qPrintable(error.description()));
    }
    gConn.reset();
    return ok ? 0 : 1;
}
