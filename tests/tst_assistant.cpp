// The assistant's part in the main window: hover animations, the task chooser
// and what its choice runs.
#include "app/Module1.h"
#include "app/frmChgPwd.h"
#include "app/frmHp.h"
#include "app/frmInput.h"
#include "app/frmMain.h"
#include "app/frmTypedo.h"
#include "app/frmUserAdd.h"
#include "app/frmUserBrowse.h"
#include "app/frmUserDel.h"
#include "app/frmUserMain.h"
#include "app/frmZginput.h"
#include "app/frmtongji.h"
#include "controls/xpcmdbutton.h"
#include "platform/forms/Modal.h"
#include "platform/forms/Screen.h"
#include "tests/support/Fixtures.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <QTest>

namespace {
// What a window manager of today adds around a window with a title bar: a
// title bar a little taller than most draw, and a border on each side.
const QMargins kWindowFrame(8, 32, 8, 8);

// A real message box, as the program shows it: its size with the frame,
// measured once it is up, and then closed.
QSize messageBoxFrame(const QString &prompt, int style, const QString &title)
{
    QSize size;
    QTimer up; // looks for the box from the box's own event loop
    QObject::connect(&up, &QTimer::timeout, [&] {
        if (QWidget *box = QApplication::activeModalWidget()) {
            up.stop();
            size = box->frameGeometry().size().grownBy(kWindowFrame);
            box->close();
        }
    });
    up.start(0);
    MsgBox(prompt, style, title);
    return size;
}

// Windows by caption.
using Windows = QList<std::pair<const char *, QWidget *>>;

// Every dialog of the main road and the dialogs they open.
struct MainRoadDialogs {
    frmInput input;
    frmtongji history;
    frmTypedo categories;
    frmUserMain users;
    frmUserAdd addUser;
    frmUserDel deleteUser;
    frmChgPwd changePassword;
    frmUserBrowse browse;
    frmZginput consent;

    Windows all()
    {
        return {{"添加记录", &input},     {"历史查询", &history},       {"类别管理", &categories},
                {"用户管理", &users},     {"添加用户", &addUser},       {"删除用户", &deleteUser},
                {"更改密码", &changePassword}, {"用户浏览", &browse},   {"管理员审核授权", &consent}};
    }
};

// A window's frame where it opens, centred on a point (its owner's centre).
QRect centredAt(const QPoint &centre, const QSize &frame)
{
    return QRect(centre - QPoint(frame.width() / 2, frame.height() / 2), frame);
}
} // namespace

class TestAssistant : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<TempProgram> program;
    std::unique_ptr<MsgBoxRecorder> boxes;

private slots:
    void init()
    {
        program = std::make_unique<TempProgram>();
        boxes = std::make_unique<MsgBoxRecorder>();
        gCurrentUser = QStringLiteral("administrator");
    }
    void cleanup()
    {
        boxes.reset();
        program.reset();
    }

    void withoutTheCharacterFileNothingIsShownAndAllWorks()
    {
        frmMain main;
        QVERIFY(main.Character == nullptr);
        QVERIFY(boxes->calls().isEmpty());
        short button = 0, shift = 0;
        float x = 5, y = 5;
        emit main.xpcmdbutton1->MouseMove(button, shift, x, y);
        QVERIFY(main.ShowList(frmMain::monthQuery(), 0));
        QVERIFY(boxes->calls().isEmpty());
    }

    void theCharacterGreetsAtLoadAndReactsToListings()
    {
        QVERIFY(QFile::copy(QStringLiteral(LQ_SOURCE_DIR "/assets/LQ.ACS"),
                            QDir(program->folder()).filePath(QStringLiteral("LQ.ACS"))));
        frmMain main;
        QVERIFY(main.Character);
        main.Character->setManualTiming(true);
        // The move of a hidden character takes no time; the rest waits in order.
        // Nothing follows the greeting: the month is listed before the character loads.
        QCOMPARE(main.Character->window()->pos(),
                 frmMain::characterStart(QGuiApplication::primaryScreen()->availableGeometry(),
                                         main.Character->window()->size()));
        // Tied to the main window, so that a click reaches it while that window is modal.
        QCOMPARE(main.Character->window()->windowHandle()->transientParent(), main.windowHandle());
        QCOMPARE(main.Character->pendingRequests(),
                 (QStringList{"Show", "Speak 您好！我是澜栖理财管家.\r\n欢迎使用澜栖理财软件!",
                              "Play announce", "Play greet"}));
        QVERIFY(boxes->calls().isEmpty());

        QVERIFY(main.ShowList(frmMain::monthQuery(), 0)); // no records this month
        QCOMPARE(main.Character->pendingRequests().last(), QStringLiteral("Play decline"));
        program->addRecord(QStringLiteral("2003-12-01"), QStringLiteral("工资收入"), QStringLiteral("1"), {},
                           gCurrentUser);
        QVERIFY(main.ShowList(frmMain::monthQuery(), 0));
        QCOMPARE(main.Character->pendingRequests().last(), QStringLiteral("Play explain"));

        short button = 0, shift = 0;
        float x = 1, y = 1;
        emit main.xpcmdbutton3->MouseMove(button, shift, x, y);
        QCOMPARE(main.Character->pendingRequests(), QStringList{"Play search"});
    }

    // The character starts where the design put it on a 1024 x 768 screen,
    // beside the dialogs that open centred over the main window; on every
    // other screen it stands beside them too, and wholly on the screen. Each
    // dialog of the main road, and the message boxes met most, are checked as
    // they open: with the frame a window manager adds, a dialog centred on
    // the screen's available area, a box centred over the dialog that asks.
    void theCharacterStartsBesideTheDialogs_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<int>("panel"); // the height of a task bar at the foot of the screen
        for (const QSize size : {QSize(800, 600), QSize(1024, 768), QSize(1280, 800), QSize(1280, 1024),
                                 QSize(1366, 768), QSize(1440, 900), QSize(1536, 864), QSize(1920, 1080),
                                 QSize(2560, 1440), QSize(3840, 2160)}) {
            for (const int panel : {0, 40})
                QTest::addRow("%dx%d, task bar %d", size.width(), size.height(), panel) << size << panel;
        }
    }
    void theCharacterStartsBesideTheDialogs()
    {
        QFETCH(QSize, screen);
        QFETCH(int, panel);
        const QRect area(QPoint(), screen - QSize(0, panel));
        const QSize characterSize(128, 128);
        const QRect character(frmMain::characterStart(area, characterSize), characterSize);
        if (screen == QSize(1024, 768) && panel == 0)
            QCOMPARE(character.topLeft(), QPoint(700, 400));
        QVERIFY(area.contains(character));

        // The dialogs with their title bars, centred on the screen.
        MainRoadDialogs dialogs;
        const auto opens = [&](const QWidget &dialog) {
            const QSize frame = dialog.size().grownBy(kWindowFrame);
            return QRect(Form::centredIn(area, frame), frame);
        };
        // The chooser has no frame; it opens over the main window's client area.
        const QSize mainFrame = QSize(713, 457).grownBy(kWindowFrame);
        const QRect mainClient = QRect(Form::centredIn(area, mainFrame), mainFrame).marginsRemoved(kWindowFrame);
        frmHp chooser;
        const QRect chooserAt = centredAt(mainClient.center(), chooser.size());

        boxes.reset(); // the real boxes
        const auto overOwner = [&](const QWidget &owner, const QSize &box) {
            return centredAt(opens(owner).marginsRemoved(kWindowFrame).center(), box);
        };
        QList<std::pair<QString, QRect>> windows{
            {"the chooser", chooserAt},
            {"是否添加下一条", overOwner(dialogs.input, messageBoxFrame(QStringLiteral("操作完毕！是否添加下一条？"),
                                                                 vbYesNo | vbQuestion, QStringLiteral("澜栖软件提示您")))},
            {"更改密码完毕", overOwner(dialogs.changePassword, messageBoxFrame(QStringLiteral("更改密码完毕，下次登陆时生效！"),
                                                                        vbOKOnly | vbInformation,
                                                                        QStringLiteral("澜栖软件提示您")))},
            {"添加成功", overOwner(dialogs.addUser, messageBoxFrame(QStringLiteral("添加成功!是否现在就切换用户为：张小明?"),
                                                            vbYesNo | vbQuestion, QStringLiteral("澜栖软件提示您")))},
        };
        for (const auto &[name, dialog] : dialogs.all())
            windows.append({QString::fromUtf8(name), opens(*dialog)});
        for (const auto &[name, frame] : windows) {
            QVERIFY2(!frame.isEmpty(), qPrintable(name));
            QVERIFY2(!frame.intersects(character), qPrintable(name));
        }
    }

    // The main window, the dialogs and the character take the area they open
    // on from one place. Shown for real on a screen with a task bar or a
    // dock, every window is centred on the area and lies on it, the character
    // starts where its rule puts it on that area, and it stands clear of every
    // dialog and of the chooser, each with the frame a window manager adds.
    void theWindowsAndTheCharacterShareOneArea_data()
    {
        QTest::addColumn<QRect>("area");
        QTest::newRow("1024x768, a dock of 60 at the left") << QRect(60, 0, 964, 768);
        QTest::newRow("1024x768, a task bar of 40 at the foot") << QRect(0, 0, 1024, 728);
        QTest::newRow("1366x768, a task bar of 40 at the foot") << QRect(0, 0, 1366, 728);
        QTest::newRow("1920x1080, a bar of 32 at the top and a dock of 72 at the left") << QRect(72, 32, 1848, 1048);
        QTest::newRow("1280x1024, a dock of 64 at the right") << QRect(0, 0, 1216, 1024);
    }
    void theWindowsAndTheCharacterShareOneArea()
    {
        QFETCH(QRect, area);
        Screen::setWorkAreaOverride(area);
        const auto wholeScreen = qScopeGuard([] { Screen::setWorkAreaOverride(std::nullopt); });
        QVERIFY(QFile::copy(QStringLiteral(LQ_SOURCE_DIR "/assets/LQ.ACS"),
                            QDir(program->folder()).filePath(QStringLiteral("LQ.ACS"))));
        frmMain main;
        QVERIFY(main.Character);
        main.Character->setManualTiming(true);
        const QRect character = main.Character->window()->geometry();
        QCOMPARE(character.topLeft(), frmMain::characterStart(area, character.size()));
        QVERIFY(area.contains(character));

        MainRoadDialogs mainRoad;
        frmHp chooser(&main);
        const Windows dialogs = mainRoad.all() + Windows{{"the chooser", &chooser}};
        main.show();
        for (const auto &[name, window] : dialogs)
            window->show();
        for (const auto &[name, window] : dialogs + Windows{{"the main window", &main}}) {
            const QRect frame = window->frameGeometry();
            QVERIFY2(area.contains(frame), name);
            if (window != &chooser) {
                const QPoint off = frame.center() - area.center();
                QVERIFY2(std::abs(off.x()) <= 1 && std::abs(off.y()) <= 1, name);
            }
            if (window != &main)
                QVERIFY2(!frame.marginsAdded(kWindowFrame).intersects(character), name);
        }
    }

    // On an area too small for the point, the character moves in as little
    // as it takes to lie on it, its top left corner first.
    void theCharacterStaysOnSmallScreens_data()
    {
        QTest::addColumn<QRect>("area");
        QTest::addColumn<QPoint>("start");
        QTest::newRow("narrower than the point needs") << QRect(0, 0, 600, 400) << QPoint(472, 216);
        QTest::newRow("lower than the point needs") << QRect(0, 0, 1024, 250) << QPoint(700, 122);
        QTest::newRow("right of a dock, narrower") << QRect(100, 0, 500, 400) << QPoint(472, 216);
        QTest::newRow("smaller than the character") << QRect(0, 0, 100, 100) << QPoint(0, 0);
        QTest::newRow("smaller than the character, right of a dock") << QRect(100, 20, 100, 100) << QPoint(100, 20);
    }
    void theCharacterStaysOnSmallScreens()
    {
        QFETCH(QRect, area);
        QFETCH(QPoint, start);
        QCOMPARE(frmMain::characterStart(area, QSize(128, 128)), start);
    }

    void hoverRestartsTheButtonsAnimation_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("animation");
        QTest::newRow("添加记录") << 1 << "write";
        QTest::newRow("用户管理") << 2 << "pleased";
        QTest::newRow("历史查询") << 3 << "search";
        QTest::newRow("类别管理") << 4 << "congratulate";
        QTest::newRow("退出系统") << 5 << "alert";
        QTest::newRow("删除记录") << 6 << "process";
        QTest::newRow("帮助") << 7 << "think";
    }
    void hoverRestartsTheButtonsAnimation()
    {
        QFETCH(int, button);
        QFETCH(QString, animation);
        frmMain main;
        RecordingCharacter character;
        main.Character = &character;
        auto *b = main.findChild<xpcmdbutton *>(QStringLiteral("xpcmdbutton%1").arg(button));
        QVERIFY(b);
        short mb = 0, shift = 0;
        float x = 3, y = 3;
        emit b->MouseMove(mb, shift, x, y);
        emit b->MouseMove(mb, shift, x, y);
        QCOMPARE(character.requests, (QStringList{"StopAll", "Play " + animation, "StopAll", "Play " + animation}));
    }

    // Every control of the chooser where the design puts it (options in their
    // frame's coordinates), with its text and font; an empty control name
    // stands for the window's client area.
    void chooserAsDesigned_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<QString>("text");
        struct Row {
            const char *control;
            QRect geometry;
            const char *text;
        };
        const Row rows[] = {
            {"", {0, 0, 234, 188}, ""},
            {"Frame1", {24, 32, 185, 105}, "请问您要作什么？"},
            {"Option1", {8, 16, 97, 17}, "添加收支记录"},
            {"Option2", {8, 32, 97, 17}, "添加收支类别"},
            {"Option3", {8, 48, 97, 17}, "查询历史信息"},
            {"Option4", {8, 64, 97, 17}, "查看帮助文件"},
            {"Option5", {8, 80, 97, 17}, "退出理财软件"},
            {"Label1", {24, 8, 185, 17}, "澜栖理财助手帮助您提高使用效率"},
            {"xpcmdbutton1", {24, 152, 65, 25}, "确定"},
            {"xpcmdbutton2", {144, 152, 65, 25}, "取消"},
        };
        for (const Row &r : rows)
            QTest::addRow("%s", *r.control ? r.control : "client area")
                << QString::fromLatin1(r.control) << r.geometry << QString::fromUtf8(r.text);
    }
    void chooserAsDesigned()
    {
        QFETCH(QString, control);
        QFETCH(QRect, geometry);
        QFETCH(QString, text);
        frmHp chooser;
        QWidget *widget = control.isEmpty() ? &chooser : chooser.findChild<QWidget *>(control);
        QVERIFY(widget);
        QCOMPARE(control.isEmpty() ? QRect(QPoint(), widget->size()) : widget->geometry(), geometry);
        QFont font = widget->font();
        QString shown;
        if (auto *button = qobject_cast<xpcmdbutton *>(widget)) {
            font = button->Font();
            shown = button->Caption();
        } else if (auto *frame = qobject_cast<QGroupBox *>(widget)) {
            shown = frame->title();
        } else if (auto *option = qobject_cast<QRadioButton *>(widget)) {
            QCOMPARE(option->parentWidget(), chooser.Frame1);
            shown = option->text();
        } else if (auto *label = qobject_cast<QLabel *>(widget)) {
            QCOMPARE(label->palette().color(QPalette::WindowText), QColor(255, 0, 0));
            QCOMPARE(label->focusPolicy(), Qt::NoFocus);
            shown = label->text();
        }
        QCOMPARE(shown, text);
        QCOMPARE(font.family(), QStringLiteral("宋体"));
        QCOMPARE(font.pointSizeF(), 9.0);
    }

    // The window has no border or title bar, and Tab takes the options in
    // order, then OK and Cancel.
    void chooserFrameAndTabOrder()
    {
        frmHp chooser;
        QVERIFY(chooser.windowFlags() & Qt::FramelessWindowHint);
        const QStringList order{"Option1", "Option2", "Option3", "Option4", "Option5", "xpcmdbutton1", "xpcmdbutton2"};
        QStringList chain;
        for (QWidget *w = chooser.nextInFocusChain(); w != &chooser; w = w->nextInFocusChain()) {
            if (order.contains(w->objectName()))
                chain << w->objectName();
        }
        QCOMPARE(chain, order);
    }

    void chooserResults_data()
    {
        QTest::addColumn<int>("option"); // 0 none
        QTest::addColumn<QString>("close"); // "ok", "cancel", "close request" or "Esc"
        QTest::addColumn<int>("choice");
        QTest::newRow("OK without option") << 0 << "ok" << 0;
        QTest::newRow("OK with 添加收支类别") << 2 << "ok" << 2;
        QTest::newRow("OK with 退出理财软件") << 5 << "ok" << 5;
        QTest::newRow("Cancel") << 3 << "cancel" << 0;
        QTest::newRow("close request") << 4 << "close request" << 0;
        QTest::newRow("Esc does nothing, then OK") << 4 << "Esc" << 4;
    }
    void chooserResults()
    {
        QFETCH(int, option);
        QFETCH(QString, close);
        QFETCH(int, choice);
        gAssistantChoice = 3; // left from an earlier opening
        frmHp chooser;
        const QList<QRadioButton *> options = chooser.Frame1->findChildren<QRadioButton *>();
        QCOMPARE(options.size(), 5);
        for (QRadioButton *o : options)
            QVERIFY(!o->isChecked());
        chooser.show();
        QVERIFY(QTest::qWaitForWindowExposed(&chooser));
        if (option)
            QTest::mouseClick(options[option - 1], Qt::LeftButton);
        if (close == QLatin1String("ok")) {
            clickButton(chooser.xpcmdbutton1);
        } else if (close == QLatin1String("cancel")) {
            clickButton(chooser.xpcmdbutton2);
        } else if (close == QLatin1String("close request")) {
            // What the window system sends for the close box or Alt+F4.
            chooser.windowHandle()->close();
        } else {
            QTest::keyClick(options[option - 1], Qt::Key_Escape);
            QTest::keyClick(&chooser, Qt::Key_Escape);
            QVERIFY(chooser.isVisible());
            QVERIFY(options[option - 1]->isChecked());
            clickButton(chooser.xpcmdbutton1); // still up, with its option
        }
        QVERIFY(!chooser.isVisible());
        QCOMPARE(int(gAssistantChoice), choice);
    }

    void eachChoiceOpensWhatItsButtonOpens_data()
    {
        QTest::addColumn<int>("option");
        QTest::addColumn<QStringList>("windows");
        QTest::newRow("添加收支记录") << 1 << QStringList{"frmInput"};
        QTest::newRow("添加收支类别") << 2 << QStringList{"frmTypedo"};
        QTest::newRow("查询历史信息") << 3 << QStringList{"frmtongji"};
        QTest::newRow("查看帮助文件") << 4 << QStringList{"frmSplash", "frmHelp"};
    }
    void eachChoiceOpensWhatItsButtonOpens()
    {
        QFETCH(int, option);
        QFETCH(QStringList, windows);
        frmMain main;
        pushModalScript([option](QDialog *d) {
            auto *chooser = qobject_cast<frmHp *>(d);
            chooser->Frame1->findChildren<QRadioButton *>().at(option - 1)->setChecked(true);
            clickButton(chooser->xpcmdbutton1);
        });
        QStringList opened;
        for (int i = 0; i < windows.size(); ++i)
            pushModalScript([&opened](QDialog *d) {
                opened << QString::fromLatin1(d->metaObject()->className());
                d->reject();
            });
        main.Agent1_Click();
        QCOMPARE(opened, windows);
        QCOMPARE(pendingModalScripts(), 0);
        QVERIFY(boxes->calls().isEmpty());
    }

    void clickingTheCharacterRunsTheChosenTask()
    {
        frmMain main;
        // 5: the exit question, answered No; 0: nothing at all.
        pushModalScript([](QDialog *d) {
            auto *chooser = qobject_cast<frmHp *>(d);
            chooser->Option5->setChecked(true);
            clickButton(chooser->xpcmdbutton1);
        });
        boxes->answerNext(vbNo);
        main.Agent1_Click();
        QCOMPARE(boxes->calls().size(), 1);
        QCOMPARE(boxes->last().prompt, QStringLiteral("确定退出本软件吗？"));

        pushModalScript([](QDialog *d) { clickButton(qobject_cast<frmHp *>(d)->xpcmdbutton1); });
        main.Agent1_Click();
        QCOMPARE(boxes->calls().size(), 1);
        QCOMPARE(pendingModalScripts(), 0);
    }
};

QTEST_MAIN(TestAssistant)
#include "tst_assistant.moc"
