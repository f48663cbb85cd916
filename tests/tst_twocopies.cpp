// Two copies of the program on one database file. The other copy writes while
// a dialog or message box of this copy is open, after this copy has checked
// and before it writes: every rule still holds when this copy writes, and a
// change that did not happen is never reported as done. A file the other copy
// keeps locked past the wait is reported in words a user can act on, and the
// same write succeeds once the lock has gone.
#include "app/Module1.h"
#include "app/Passwords.h"
#include "app/Statements.h"
#include "app/frmChgPwd.h"
#include "app/frmInput.h"
#include "app/frmMain.h"
#include "app/frmUserAdd.h"
#include "app/frmUserDel.h"
#include "app/frmZginput.h"
#include "controls/xpcmdbutton.h"
#include "platform/forms/Application.h"
#include "platform/forms/ListView.h"
#include "tests/support/EngineWaits.h"
#include "tests/support/Fixtures.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>

namespace {
const QString kNotice = QStringLiteral("澜栖软件提示您");
const QString kBusy = QStringLiteral("数据文件正被另一个运行中的本程序使用，请稍后再试！");

long recordCount(const TempProgram &program)
{
    return program.column({QStringLiteral("select count(*) as n from data1"), {}}, QStringLiteral("n"))
        .value(0)
        .toLongLong();
}

// An administrator without a password, the initial one unless named,
// consents in the next administrator dialog; then the step runs, with the
// dialog gone.
void consentThen(const std::function<void()> &step, const QString &administrator = QStringLiteral("administrator"))
{
    whenShown<frmZginput>([step, administrator](frmZginput &admin) {
        admin.Combo1->setEditText(administrator);
        emit admin.xpcmdbutton1->Click();
        QVERIFY(admin.AdminOK);
        step();
    });
}

BoundSql deleteUserNamed(const QString &name)
{
    return {QStringLiteral("delete from user1 where name=?"), {name}};
}

// One write of the program, ready to click: its window, the box holding what
// was typed (none for the main window's delete, which deletes the selected
// record), and the button that writes.
struct PreparedWrite {
    std::unique_ptr<Form> form;
    QLineEdit *typed = nullptr;
    xpcmdbutton *button = nullptr;
};

PreparedWrite prepareWrite(const QString &window)
{
    PreparedWrite w;
    if (window == QLatin1String("frmInput")) {
        auto dialog = std::make_unique<frmInput>();
        w.typed = dialog->txtMoney1;
        w.typed->setText(QStringLiteral("12"));
        w.button = dialog->xpcmdbutton1;
        w.form = std::move(dialog);
    } else if (window == QLatin1String("frmMain")) {
        auto main = std::make_unique<frmMain>();
        main->ListView1->setSelectedRow(0);
        w.button = main->xpcmdbutton6;
        w.form = std::move(main);
    } else if (window == QLatin1String("frmUserAdd")) {
        auto add = std::make_unique<frmUserAdd>();
        w.typed = add->txtUserName;
        w.typed->setText(QStringLiteral("carol"));
        w.button = add->xpcmdbutton1;
        w.form = std::move(add);
    } else if (window == QLatin1String("frmUserDel")) {
        auto del = std::make_unique<frmUserDel>();
        del->Combo1->setCurrentIndex(del->Combo1->findText(QStringLiteral("bob")));
        w.button = del->xpcmdbutton1;
        w.form = std::move(del);
    } else {
        auto change = std::make_unique<frmChgPwd>();
        w.typed = change->Text1;
        w.typed->setText(QStringLiteral("new"));
        change->Text2->setText(QStringLiteral("new"));
        w.button = change->xpcmdbutton1;
        w.form = std::move(change);
    }
    w.form->show();
    return w;
}

// A row of a table of writes: the row's name, the window that writes (as
// prepareWrite names it), the title of the box that refuses the write (none:
// the application title) and the prompt of the box that says it is done.
struct WriteCase {
    const char *name;
    const char *write;
    const char *title;
    const char *done;
};
} // namespace

class TestTwoCopies : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        installFormsStyle();
        setApplicationTitle(kApplicationTitle);
    }

    // Two copies re-add the deleted bob, who still owns a record, each with
    // an administrator's consent: the copy that writes second finds the name
    // taken, says so as for any existing name and writes nothing.
    void reAddingANameTakenMeanwhileLeavesOneRow_data()
    {
        QTest::addColumn<QString>("otherName");
        QTest::newRow("the same name") << "bob";
        QTest::newRow("the name in capitals") << "BOB";
    }
    void reAddingANameTakenMeanwhileLeavesOneRow()
    {
        QFETCH(QString, otherName);
        TempProgram program;
        OtherCopy other(program);
        program.addRecord(QStringLiteral("2003-12-05"), QStringLiteral("工资收入"), QStringLiteral("100"), {},
                          QStringLiteral("bob"), 1);
        gCurrentUser = QStringLiteral("administrator");
        MsgBoxRecorder boxes;
        frmUserAdd add;
        QSignalSpy closed(&add, &QDialog::finished);
        add.txtUserName->setText(QStringLiteral("bob"));
        add.txtp1->setText(QStringLiteral("pw"));
        add.txtp2->setText(QStringLiteral("pw"));
        bool unlockedWhileShown = false;
        consentThen([&] {
            other.exec(Sql::insertUser(otherName, QString()));
            checkNoTransactionWhileNextOpen(boxes, unlockedWhileShown);
        });

        emit add.xpcmdbutton1->Click();

        QCOMPARE(pendingModalScripts(), 0);
        QCOMPARE(program.userNames(), (QStringList{QStringLiteral("administrator"), otherName}));
        QCOMPARE(boxes.prompts(), QStringList{QStringLiteral("错误，该用户已经存在了！")});
        QCOMPARE(boxes.last().icon, int(vbExclamation));
        QCOMPARE(boxes.last().title, kNotice);
        QCOMPARE(closed.count(), 0);
        QCOMPARE(add.txtUserName->text(), QStringLiteral("bob"));
        QCOMPARE(gCurrentUser, QStringLiteral("administrator"));
        QVERIFY(unlockedWhileShown);
        QVERIFY(noTransactionLeftOpen());
    }

    // This copy deletes the administrator boss, with boss's own consent or
    // the initial administrator's; while its administrator dialog is open,
    // the other copy deletes the other administrator, or boss himself. The
    // last administrator stays, and a user already gone is not reported as
    // deleted.
    void deletingAUserChecksAgainAtTheDelete_data()
    {
        QTest::addColumn<QString>("consenter");
        QTest::addColumn<QString>("otherDeletes");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("left");
        QTest::newRow("the other administrator") << "boss" << "administrator" << "不能删除最后一个管理员！" << kNotice
                                                 << QStringList{"boss", "bob"};
        QTest::newRow("the same user") << "administrator" << "boss" << "错误，该用户已经不存在了！" << "错误"
                                       << QStringList{"administrator", "bob"};
    }
    void deletingAUserChecksAgainAtTheDelete()
    {
        QFETCH(QString, consenter);
        QFETCH(QString, otherDeletes);
        QFETCH(QString, message);
        QFETCH(QString, title);
        QFETCH(QStringList, left);
        TempProgram program;
        OtherCopy other(program);
        program.addUser(QStringLiteral("boss"), QString(), QStringLiteral("1"));
        program.addUser(QStringLiteral("bob"), QString());
        gCurrentUser = QStringLiteral("bob");
        MsgBoxRecorder boxes;
        frmUserDel del;
        QSignalSpy closed(&del, &QDialog::finished);
        del.Combo1->setCurrentIndex(del.Combo1->findText(QStringLiteral("boss")));
        bool unlockedWhileShown = false;
        consentThen(
            [&] {
                other.exec(deleteUserNamed(otherDeletes));
                checkNoTransactionWhileNextOpen(boxes, unlockedWhileShown);
            },
            consenter);

        emit del.xpcmdbutton1->Click();

        QCOMPARE(pendingModalScripts(), 0);
        QCOMPARE(program.userNames(), left);
        QCOMPARE(boxes.prompts(), (QStringList{QStringLiteral("是否确定删除 boss 用户?"), message}));
        QCOMPARE(boxes.last().icon, int(vbExclamation));
        QCOMPARE(boxes.last().title, title);
        QCOMPARE(closed.count(), 0);
        QVERIFY(unlockedWhileShown);
        QVERIFY(noTransactionLeftOpen());
    }

    // The administrator chief consents to deleting bob, or to adding carol,
    // under whose name a record is left; as the administrator dialog closes,
    // the other copy deletes chief's account, takes its administrator mark,
    // or only changes its password. A consent stands while its account is
    // there as an administrator: otherwise nothing is written, the user is
    // told so, and what was typed stays.
    void aConsentIsCheckedAgainAtTheWrite_data()
    {
        QTest::addColumn<QString>("write");
        QTest::addColumn<QString>("otherCopy");
        QTest::addColumn<bool>("stands");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("done");
        const WriteCase writes[] = {
            {"delete a user", "frmUserDel", "错误", "删除成功!"},
            {"re-add a name", "frmUserAdd", "澜栖软件提示您", "添加成功!是否现在就切换用户为：carol?"},
        };
        const struct {
            const char *name;
            const char *statement;
            bool stands;
        } changes[] = {
            {"administrator deleted", "delete from user1 where name='chief'", false},
            {"no longer an administrator", "update user1 set type='0' where name='chief'", false},
            {"password changed", "update user1 set pwd='new' where name='chief'", true},
        };
        for (const auto &w : writes) {
            for (const auto &change : changes) {
                QTest::addRow("%s, %s", w.name, change.name)
                    << QString::fromLatin1(w.write) << QString::fromLatin1(change.statement) << change.stands
                    << QString::fromUtf8(w.title) << QString::fromUtf8(w.done);
            }
        }
    }
    void aConsentIsCheckedAgainAtTheWrite()
    {
        QFETCH(QString, write);
        QFETCH(QString, otherCopy);
        QFETCH(bool, stands);
        QFETCH(QString, title);
        QFETCH(QString, done);
        TempProgram program;
        OtherCopy other(program);
        program.addUser(QStringLiteral("chief"), QString(), QStringLiteral("1"));
        program.addUser(QStringLiteral("bob"), QString());
        program.addRecord(QStringLiteral("2003-12-05"), QStringLiteral("工资收入"), QStringLiteral("100"), {},
                          QStringLiteral("carol"), 1);
        gCurrentUser = QStringLiteral("administrator");
        MsgBoxRecorder boxes;
        const PreparedWrite w = prepareWrite(write);
        QSignalSpy closed(w.form.get(), &QDialog::finished);
        const QString typed = w.typed ? w.typed->text() : QString();
        QStringList left;
        bool unlockedWhileShown = false;
        consentThen(
            [&] {
                other.exec({otherCopy, {}});
                left = program.userNames();
                checkNoTransactionWhileNextOpen(boxes, unlockedWhileShown);
            },
            QStringLiteral("chief"));

        clickButton(w.button);

        QCOMPARE(pendingModalScripts(), 0);
        if (stands) {
            if (write == QLatin1String("frmUserDel"))
                left.removeAll(QStringLiteral("bob"));
            else
                left.append(QStringLiteral("carol"));
        }
        QCOMPARE(program.userNames(), left);
        QCOMPARE(closed.count(), stands ? 1 : 0);
        if (stands) {
            QCOMPARE(boxes.last().prompt, done);
        } else {
            QCOMPARE(boxes.last().prompt, QStringLiteral("错误，授权的管理员已经不存在了，操作没有完成！"));
            QCOMPARE(boxes.last().buttons, int(vbOKOnly));
            QCOMPARE(boxes.last().icon, int(vbExclamation));
            QCOMPARE(boxes.last().title, title);
        }
        if (w.typed)
            QCOMPARE(w.typed->text(), typed);
        QVERIFY(unlockedWhileShown);
        QVERIFY(noTransactionLeftOpen());
    }

    // The other copy deletes bob's account while bob has a dialog open that
    // writes for him: nothing is stored for the account that is gone, bob is
    // told so, and what he typed stays.
    void writingForAnAccountDeletedMeanwhile_data()
    {
        QTest::addColumn<QString>("write");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("title");
        QTest::newRow("change the password") << "frmChgPwd" << "错误，当前用户已经不存在了，密码没有更改！" << "错误";
        QTest::newRow("add a record") << "frmInput" << "错误，当前用户已经不存在了，记录没有添加！" << kNotice;
    }
    void writingForAnAccountDeletedMeanwhile()
    {
        QFETCH(QString, write);
        QFETCH(QString, message);
        QFETCH(QString, title);
        TempProgram program;
        OtherCopy other(program);
        program.addUser(QStringLiteral("bob"), QString());
        gCurrentUser = QStringLiteral("bob");
        MsgBoxRecorder boxes;
        const PreparedWrite w = prepareWrite(write);
        QSignalSpy closed(w.form.get(), &QDialog::finished);
        const QString typed = w.typed->text();
        other.exec(deleteUserNamed(QStringLiteral("bob")));
        bool unlockedWhileShown = false;
        checkNoTransactionWhileNextOpen(boxes, unlockedWhileShown);

        clickButton(w.button);

        QCOMPARE(boxes.prompts(), QStringList{message});
        QCOMPARE(boxes.last().icon, int(vbExclamation));
        QCOMPARE(boxes.last().title, title);
        QCOMPARE(program.userNames(), QStringList{QStringLiteral("administrator")});
        QCOMPARE(recordCount(program), 0L);
        QCOMPARE(closed.count(), 0);
        QCOMPARE(w.typed->text(), typed);
        QVERIFY(unlockedWhileShown);
        QVERIFY(noTransactionLeftOpen());
    }

    // The other copy deletes the record while this copy asks whether to
    // delete it: this copy says it is gone, and its list shows that.
    void deletingARecordDeletedMeanwhile()
    {
        TempProgram program;
        OtherCopy other(program);
        gCurrentUser = QStringLiteral("administrator");
        const qint64 id = program.addRecord(QStringLiteral("2003-12-05"), QStringLiteral("用餐支出"),
                                            QStringLiteral("9"), {}, gCurrentUser, 2);
        MsgBoxRecorder boxes;
        frmMain main;
        QCOMPARE(main.ListView1->itemText(0), QString::number(id));
        main.ListView1->setSelectedRow(0);
        boxes.whileNextOpen([&] { other.exec(Sql::deleteRecord(id)); });

        emit main.xpcmdbutton6->Click();

        QCOMPARE(boxes.calls().size(), 2);
        QVERIFY(boxes.calls().at(0).prompt.startsWith(QStringLiteral("是否要删除日期为：2003-12-05")));
        QCOMPARE(boxes.last().prompt, QStringLiteral("错误，该记录已经不存在了！"));
        QCOMPARE(boxes.last().icon, int(vbExclamation));
        QCOMPARE(boxes.last().title, kNotice);
        QVERIFY(main.ListView1->itemText(0) != QString::number(id));
    }

    // Every write of the program meets a file that the other copy keeps
    // locked past the busy timeout (five seconds by the engine's count, not
    // waited here): for its own write, which this copy cannot begin beside
    // it, or for a long read, which this copy's write cannot end beside. The
    // user reads why in Chinese, in the box of the handler (titled 失败 where
    // the handler traps errors, with the application title where it does
    // not); nothing is written and what was typed stays. Once the lock has
    // gone, the same click writes.
    void aWriteOnALockedFileSaysSoAndTheRetryWrites_data()
    {
        QTest::addColumn<QString>("write");
        QTest::addColumn<QByteArray>("lock");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("done");
        const WriteCase writes[] = {
            {"add a record", "frmInput", nullptr, "操作完毕！是否添加下一条？"},
            {"delete a record", "frmMain", nullptr, "删除记录完成！"},
            {"add a user", "frmUserAdd", "失败", "添加成功!是否现在就切换用户为：carol?"},
            {"delete a user", "frmUserDel", "失败", "删除成功!"},
            {"change the password", "frmChgPwd", nullptr, "更改密码完毕，下次登陆时生效！"},
        };
        const struct {
            const char *name;
            const char *statements;
        } locks[] = {
            {"other copy writing", "begin immediate"},
            {"other copy reading", "begin; select count(*) from user1"},
        };
        for (const auto &lock : locks) {
            for (const auto &w : writes) {
                QTest::addRow("%s, %s", w.name, lock.name)
                    << QString::fromLatin1(w.write) << QByteArray(lock.statements)
                    << (w.title ? QString::fromUtf8(w.title) : kApplicationTitle) << QString::fromUtf8(w.done);
            }
        }
    }
    void aWriteOnALockedFileSaysSoAndTheRetryWrites()
    {
        QFETCH(QString, write);
        QFETCH(QByteArray, lock);
        QFETCH(QString, title);
        QFETCH(QString, done);
        EngineWaits waits;
        TempProgram program;
        gCurrentUser = QStringLiteral("administrator");
        program.addUser(QStringLiteral("bob"), QString());
        program.addRecord(QStringLiteral("2003-12-05"), QStringLiteral("用餐支出"), QStringLiteral("9"), {},
                          gCurrentUser, 2);
        const auto fileState = [&] {
            return QStringList{program.userNames().join(QLatin1Char(',')), QString::number(recordCount(program)),
                               program.column({QStringLiteral("select pwd from user1 where name='administrator'"), {}},
                                              QStringLiteral("pwd"))
                                   .value(0)
                                   .toString()};
        };
        MsgBoxRecorder boxes;

        const PreparedWrite w = prepareWrite(write);
        QSignalSpy closed(w.form.get(), &QDialog::finished);
        const QString typed = w.typed ? w.typed->text() : QString();
        const bool asksAnAdministrator = write == QLatin1String("frmUserDel");
        const QStringList before = fileState();

        {
            LockingProgram other(program.databasePath(), lock.constData());
            QVERIFY(other.locked());
            if (asksAnAdministrator)
                consentThen([] {});
            clickButton(w.button);
            QCOMPARE(pendingModalScripts(), 0);
            QCOMPARE(waits.waitedMs(), qint64(5000));
            QCOMPARE(boxes.last().prompt, kBusy);
            QCOMPARE(boxes.last().buttons, int(vbOKOnly));
            QCOMPARE(boxes.last().icon, 0);
            QCOMPARE(boxes.last().title, title);
            QCOMPARE(closed.count(), 0);
            if (w.typed)
                QCOMPARE(w.typed->text(), typed);
            QVERIFY(noTransactionLeftOpen());
        }
        QCOMPARE(fileState(), before);

        boxes.clear();
        if (asksAnAdministrator)
            consentThen([] {});
        clickButton(w.button);
        QCOMPARE(pendingModalScripts(), 0);
        QCOMPARE(waits.waitedMs(), qint64(5000));
        QVERIFY2(boxes.prompts().contains(done), qPrintable(boxes.prompts().join(QLatin1Char('|'))));
        QVERIFY(!boxes.prompts().contains(kBusy));
        QVERIFY(fileState() != before);
    }
};

QTEST_MAIN(TestTwoCopies)
#include "tst_twocopies.moc"
