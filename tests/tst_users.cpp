// User management through the real dialogs on a real database: adding users,
// switching, changing passwords, deleting with an administrator's consent,
// browsing, and the administrator dialog itself.
#include "app/Module1.h"
#include "app/Passwords.h"
#include "app/frmChgPwd.h"
#include "app/frmLogin.h"
#include "app/frmMain.h"
#include "app/frmUserAdd.h"
#include "app/frmUserBrowse.h"
#include "app/frmUserDel.h"
#include "app/frmUserMain.h"
#include "app/frmZginput.h"
#include "controls/xpcmdbutton.h"
#include "platform/forms/Application.h"
#include "platform/forms/ListView.h"
#include "platform/forms/Modal.h"
#include "tests/support/Fixtures.h"
#include "tests/support/WindowSystemKeys.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

namespace {
const QString kNotice = QStringLiteral("澜栖软件提示您");
const QString kNotThere = QStringLiteral("发生错误,该用户不存在,请重试!若仍有此问题请与工程师联系。");
const QString kWrongPassword = QStringLiteral("密码错误，请重新输入!");
constexpr quint32 kEnterScanCode = 36, kEnterKeySym = 0xff0d; // as X11 gives them

// The characters of the Unicode White_Space property, all in the basic plane.
constexpr char16_t kWhiteSpace[] = {0x0009, 0x000A, 0x000B, 0x000C, 0x000D, 0x0020, 0x0085, 0x00A0, 0x1680,
                                    0x2000, 0x2001, 0x2002, 0x2003, 0x2004, 0x2005, 0x2006, 0x2007, 0x2008,
                                    0x2009, 0x200A, 0x2028, 0x2029, 0x202F, 0x205F, 0x3000};

QStringList userNames(const TempProgram &program)
{
    QStringList names;
    for (const QVariant &v : program.column({QStringLiteral("select name from user1 order by rowid"), {}},
                                            QStringLiteral("name")))
        names << v.toString();
    return names;
}

QVariant storedPassword(const TempProgram &program, const QString &name)
{
    return program.column({QStringLiteral("select pwd from user1 where name=?"), {name}}, QStringLiteral("pwd")).value(0);
}

QStringList prompts(const MsgBoxRecorder &boxes)
{
    QStringList out;
    for (const MsgBoxCall &call : boxes.calls())
        out << call.prompt;
    return out;
}

void signIn(frmLogin &login, const QString &name, const QString &password)
{
    login.ComboUser->setCurrentIndex(login.ComboUser->findText(name));
    login.txtPwd->setText(password);
    emit login.xpcmdbutton1->Click();
}

// The next administrator dialog is answered by the initial administrator
// (no password), or cancelled.
void whenAdministratorAsked(bool consent)
{
    whenShown<frmZginput>([consent](frmZginput &admin) {
        if (!consent) {
            emit admin.xpcmdbutton2->Click();
            return;
        }
        admin.Combo1->setEditText(QStringLiteral("administrator"));
        admin.Text1->clear();
        emit admin.xpcmdbutton1->Click();
        QVERIFY(admin.AdminOK);
    });
}

void fillAddUser(frmUserAdd &add, const QString &name, const QString &p1, const QString &p2)
{
    add.txtUserName->setText(name);
    add.txtp1->setText(p1);
    add.txtp2->setText(p2);
}

// Runs a step that shows a real message box and closes the box with an Enter
// press, as a user does; the release of that Enter is left to the caller, for
// it reaches whatever has the focus once the box has gone. Returns the box's
// text, empty when no box showed.
QString closeBoxWithEnterPress(const std::function<void()> &step)
{
    QString text;
    QTimer closer;
    closer.setSingleShot(true);
    QObject::connect(&closer, &QTimer::timeout, [&text] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        text = box->text();
        if (QTest::qWaitForWindowActive(box))
            QTest::keyPress(box->windowHandle(), Qt::Key_Return);
        if (box->isVisible())
            box->done(-1); // so that the test goes on and fails
    });
    closer.start(0);
    step();
    return text;
}

// Gives the activation back to a window once a box over it has gone, as a
// window manager does (the offscreen platform leaves no window active then).
bool reactivate(QWidget &window)
{
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window);
}

// Holds Enter down after its press: the window system repeats its release
// and press to whatever has the focus in the window, both with the time of
// the repeat and the key's scan code. Qt marks them as repeats, or, when it
// handles the release before it has read the press, leaves both unmarked (as
// it often does under X11).
void repeatHeldEnter(QWindow *window, int repeats, bool marked)
{
    for (int repeat = 0; repeat < repeats; ++repeat) {
        const quint64 time = windowSystemTime();
        for (const QEvent::Type type : {QEvent::KeyRelease, QEvent::KeyPress}) {
            QKeyEvent key(type, Qt::Key_Return, Qt::NoModifier, kEnterScanCode, kEnterKeySym, 0, QStringLiteral("\r"),
                          marked);
            key.setTimestamp(time);
            QApplication::sendEvent(window, &key);
        }
    }
}

// Types into whatever has the focus in the window, key by key.
void typeInto(QWidget &window, const QString &text)
{
    for (const QChar c : text)
        QTest::keyClick(window.windowHandle(), c.toLatin1());
}

// Types a wrong password into a sign-in box, clicks OK, closes "密码错误，请重新
// 输入!" with Enter, whose repeats (when held) and release then reach the box,
// types the right password and clicks OK again: the second click signs in.
void retypeAfterWrongPassword(QWidget &dialog, QLineEdit *box, QWidget *ok, const QString &right, int repeats,
                              bool marked)
{
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    box->setFocus();
    typeInto(dialog, QStringLiteral("wrong"));
    QCOMPARE(closeBoxWithEnterPress([ok] { clickButton(ok); }), kWrongPassword);
    QVERIFY(reactivate(dialog));
    repeatHeldEnter(dialog.windowHandle(), repeats, marked);
    QTest::keyRelease(dialog.windowHandle(), Qt::Key_Return);
    QCOMPARE(dialog.focusWidget(), box);
    typeInto(dialog, right);
    QCOMPARE(box->text(), right);
    MsgBoxRecorder boxes;
    clickButton(ok);
    QCOMPARE(prompts(boxes), QStringList());
}
} // namespace

class TestUsers : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { installFormsStyle(); }

    void init()
    {
        gVersionText = kVersionText;
        gCurrentUser = QStringLiteral("administrator");
    }

    void addUserRefusesInOrder_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("p1");
        QTest::addColumn<QString>("p2");
        QTest::addColumn<QString>("message");
        const QString empty = QStringLiteral("请在姓名处输入姓名！");
        const QString exists = QStringLiteral("错误，该用户已经存在了！");
        const QString differ = QStringLiteral("错误，两次输入的密码不一致！");
        QTest::newRow("empty name") << "" << "a" << "a" << empty;
        QTest::newRow("empty name before differing passwords") << "" << "a" << "b" << empty;
        QTest::newRow("name of blanks only") << "   " << "a" << "a" << empty;
        QTest::newRow("existing name") << "administrator" << "" << "" << exists;
        QTest::newRow("existing name with blanks around") << "  administrator " << "" << "" << exists;
        QTest::newRow("existing before differing passwords") << "bob" << "a" << "b" << exists;
        QTest::newRow("passwords differ by a trailing blank") << "carol" << "pw" << "pw " << differ;
        QTest::newRow("passwords differ in case") << "carol" << "pw" << "PW" << differ;
        // Every white-space character (the Unicode White_Space property) is
        // trimmed from the ends of a new name: a name of them only is empty,
        // one that only looks like an existing name is that name.
        QTest::newRow("two ideographic spaces") << "\u3000\u3000" << "a" << "a" << empty;
        QTest::newRow("existing name and a no-break space") << "妈妈\u00a0" << "" << "" << exists;
        for (const char16_t c : kWhiteSpace) {
            const QString space(QChar{c});
            QTest::addRow("U+%04X only", unsigned(c)) << space + space << "" << "" << empty;
            QTest::addRow("U+%04X around an existing name", unsigned(c)) << space + "bob" + space << "" << "" << exists;
        }
    }
    void addUserRefusesInOrder()
    {
        QFETCH(QString, name);
        QFETCH(QString, p1);
        QFETCH(QString, p2);
        QFETCH(QString, message);
        TempProgram program;
        const QStringList users{QStringLiteral("administrator"), QStringLiteral("bob"), QStringLiteral("妈妈")};
        for (const QString &user : users.mid(1))
            program.addUser(user, QString());
        MsgBoxRecorder boxes;
        frmUserAdd add;
        QSignalSpy closed(&add, &QDialog::finished);
        fillAddUser(add, name, p1, p2);

        emit add.xpcmdbutton1->Click();

        QCOMPARE(prompts(boxes), QStringList{message});
        QCOMPARE(boxes.last().buttons, int(vbOKOnly));
        QCOMPARE(boxes.last().icon, int(vbExclamation));
        QCOMPARE(boxes.last().title, kNotice);
        QCOMPARE(userNames(program), users);
        QCOMPARE(closed.count(), 0);
        QCOMPARE(add.txtUserName->text(), name);
        QCOMPARE(add.txtp2->text(), p2);
        QCOMPARE(gCurrentUser, QStringLiteral("administrator"));
    }

    void addUserStoresAHashAndOffersTheSwitch_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("password");
        QTest::addColumn<int>("answer");
        QTest::newRow("switch declined") << "bob" << "bob" << "s3cret!" << int(vbNo);
        QTest::newRow("switch accepted") << "bob" << "bob" << "s3cret!" << int(vbYes);
        QTest::newRow("blank in front") << " carol" << "carol" << "c!" << int(vbYes);
        QTest::newRow("blanks behind") << "dave  " << "dave" << "d!" << int(vbNo);
        QTest::newRow("ideographic and no-break spaces around") << "\u3000eve\u00a0" << "eve" << "e!" << int(vbYes);
        QTest::newRow("white space inside stays") << "\u3000li\u3000ming " << "li\u3000ming" << "l!" << int(vbYes);
        QTest::newRow("no password") << "carol" << "carol" << "" << int(vbYes);
    }
    // The name is stored without blanks at its ends, the password as its hash,
    // and the new user signs in by that name and password.
    void addUserStoresAHashAndOffersTheSwitch()
    {
        QFETCH(QString, name);
        QFETCH(QString, stored);
        QFETCH(QString, password);
        QFETCH(int, answer);
        TempProgram program;
        MsgBoxRecorder boxes;
        boxes.answerNext(answer);
        frmUserAdd add;
        QSignalSpy closed(&add, &QDialog::finished);
        fillAddUser(add, name, password, password);

        emit add.xpcmdbutton1->Click();

        QCOMPARE(boxes.calls().size(), 1);
        QCOMPARE(boxes.last().prompt, QStringLiteral("添加成功!是否现在就切换用户为：") + stored + QStringLiteral("?"));
        QCOMPARE(boxes.last().buttons, int(vbYesNo));
        QCOMPARE(boxes.last().icon, int(vbQuestion));
        QCOMPARE(boxes.last().title, kNotice);
        QCOMPARE(userNames(program), (QStringList{QStringLiteral("administrator"), stored}));
        const QVariant hash = storedPassword(program, stored);
        if (!password.isEmpty()) {
            QVERIFY(Passwords::isHash(hash.toString()));
            QVERIFY(!hash.toString().contains(password)); // '!' is no character of a hash
        }
        QVERIFY(Passwords::matches(hash, password));
        QVERIFY(!Passwords::matches(hash, password + QStringLiteral("x")));
        QVERIFY(program.column({QStringLiteral("select type from user1 where name=?"), {stored}}, QStringLiteral("type"))
                    .value(0)
                    .isNull());
        QCOMPARE(gCurrentUser, answer == vbYes ? stored : QStringLiteral("administrator"));
        QCOMPARE(closed.count(), 1);

        gCurrentUser = QStringLiteral("administrator");
        frmLogin login;
        signIn(login, stored, password);
        QVERIFY(login.LoginOK);
        QCOMPARE(gCurrentUser, stored);
    }

    // Deleting a user leaves their records and own categories. Adding that
    // name again hands them to the new user, so it takes an administrator's
    // consent; a name that owns nothing is added as any other.
    void addingANameThatStillOwnsRecordsNeedsAnAdministrator_data()
    {
        QTest::addColumn<QString>("left"); // what bob leaves behind
        QTest::addColumn<QString>("added"); // the name added again
        QTest::addColumn<int>("consent"); // -1: not asked
        QTest::newRow("records, consent") << "record" << "bob" << 1;
        QTest::newRow("records, cancelled") << "record" << "bob" << 0;
        QTest::newRow("records, in other letter case") << "record" << "BOB" << 0;
        QTest::newRow("own category, cancelled") << "category" << "bob" << 0;
        QTest::newRow("own category, consent") << "category" << "bob" << 1;
        QTest::newRow("nothing") << "" << "bob" << -1;
    }
    void addingANameThatStillOwnsRecordsNeedsAnAdministrator()
    {
        QFETCH(QString, left);
        QFETCH(QString, added);
        QFETCH(int, consent);
        TempProgram program;
        const QString bob = QStringLiteral("bob");
        program.addUser(bob, QString());
        if (left == QLatin1String("record"))
            program.addRecord(QStringLiteral("2003-12-05"), QStringLiteral("工资收入"), QStringLiteral("100"), {}, bob, 1);
        if (left == QLatin1String("category"))
            program.addOwnCategory(QStringLiteral("书费"), 2, bob);
        MsgBoxRecorder boxes;
        {
            frmUserDel del;
            del.Combo1->setCurrentIndex(del.Combo1->findText(bob));
            whenAdministratorAsked(true);
            emit del.xpcmdbutton1->Click();
            QCOMPARE(userNames(program), QStringList{QStringLiteral("administrator")});
        }
        boxes.clear();
        boxes.answerNext(vbNo); // no switch

        frmUserAdd add;
        QSignalSpy closed(&add, &QDialog::finished);
        fillAddUser(add, added, QStringLiteral("pw"), QStringLiteral("pw"));
        if (consent >= 0)
            whenAdministratorAsked(consent == 1);
        emit add.xpcmdbutton1->Click();

        QCOMPARE(pendingModalScripts(), 0);
        const bool isAdded = consent != 0;
        QCOMPARE(shownModalDialogs().count(QStringLiteral("frmZginput")), consent >= 0 ? 2 : 1);
        QCOMPARE(userNames(program), QStringList{QStringLiteral("administrator")} + (isAdded ? QStringList{added} : QStringList{}));
        QCOMPARE(prompts(boxes), isAdded ? QStringList{QStringLiteral("添加成功!是否现在就切换用户为：") + added + QStringLiteral("?")}
                                         : QStringList{});
        QCOMPARE(closed.count(), isAdded ? 1 : 0);
        QCOMPARE(add.txtUserName->text(), added);
        QCOMPARE(gCurrentUser, QStringLiteral("administrator"));
    }

    // The administrator dialog says in its info area what it is asked to
    // consent to; everything else of it stays as designed.
    void administratorDialogSaysWhatNeedsTheConsent_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("reason");
        const QString takeOver = QStringLiteral("该姓名下仍有收支记录或类别，\n添加后归新用户所有，\n需经管理员审核授权。");
        QTest::newRow("deleting another user") << "delete" << QStringLiteral("删除其他用户的帐户，\n需经管理员审核授权。");
        QTest::newRow("adding a name that owns records") << "add over records" << takeOver;
        QTest::newRow("adding a name that owns categories") << "add over categories" << takeOver;
    }
    void administratorDialogSaysWhatNeedsTheConsent()
    {
        QFETCH(QString, operation);
        QFETCH(QString, reason);
        TempProgram program;
        const QString bob = QStringLiteral("bob");
        if (operation == QLatin1String("delete"))
            program.addUser(bob, QString());
        else if (operation == QLatin1String("add over records"))
            program.addRecord(QStringLiteral("2003-12-05"), QStringLiteral("工资收入"), QStringLiteral("100"), {}, bob, 1);
        else
            program.addOwnCategory(QStringLiteral("书费"), 2, bob);
        MsgBoxRecorder boxes;
        boxes.answerNext(vbYes); // the delete's confirmation
        bool asked = false;
        whenShown<frmZginput>([&](frmZginput &admin) {
            asked = true;
            QCOMPARE(admin.lblinfo->text(), reason);
            QVERIFY(admin.lblinfo->wordWrap());
            QCOMPARE(admin.lblinfo->geometry(), QRect(32, 40, 193, 49));
            QCOMPARE(admin.size(), QSize(250, 209));
            QCOMPARE(admin.Combo1->geometry(), QRect(120, 104, 105, 20));
            emit admin.xpcmdbutton2->Click();
        });
        if (operation == QLatin1String("delete")) {
            frmUserDel del;
            del.Combo1->setCurrentIndex(del.Combo1->findText(bob));
            emit del.xpcmdbutton1->Click();
        } else {
            frmUserAdd add;
            fillAddUser(add, bob, QString(), QString());
            emit add.xpcmdbutton1->Click();
        }
        QVERIFY(asked);
        QCOMPARE(pendingModalScripts(), 0);
        // Cancelled: nothing changed.
        QCOMPARE(userNames(program).contains(bob), operation == QLatin1String("delete"));
        // Shown for no operation, the area stays empty.
        frmZginput plain;
        QCOMPARE(plain.lblinfo->text(), QString());
    }

    // Keys typed through the window reach the box that has the focus, as a
    // user's do.
    void enterMovesTheFocusOn()
    {
        TempProgram program;
        frmUserAdd add;
        add.show();
        QVERIFY(QTest::qWaitForWindowActive(&add));
        QWindow *window = add.windowHandle();
        QCOMPARE(add.focusWidget(), add.txtUserName);
        QTest::keyClick(window, Qt::Key_A);
        QCOMPARE(add.focusWidget(), add.txtUserName);
        QTest::keyClick(window, Qt::Key_Return);
        QCOMPARE(add.focusWidget(), add.txtp1);
        QTest::keyClick(window, Qt::Key_Enter);
        QCOMPARE(add.focusWidget(), add.txtp2);
        QTest::keyClick(window, Qt::Key_Return);
        QCOMPARE(add.focusWidget(), static_cast<QWidget *>(add.xpcmdbutton1));
        QCOMPARE(userNames(program), QStringList{QStringLiteral("administrator")});

        frmZginput admin;
        admin.show();
        QVERIFY(QTest::qWaitForWindowActive(&admin));
        window = admin.windowHandle();
        QCOMPARE(admin.focusWidget(), static_cast<QWidget *>(admin.xpcmdbutton2));
        admin.Combo1->setFocus();
        QTest::keyClick(window, Qt::Key_Return);
        QCOMPARE(admin.focusWidget(), admin.Text1);
        QTest::keyClick(window, Qt::Key_Return);
        QCOMPARE(admin.focusWidget(), static_cast<QWidget *>(admin.xpcmdbutton1));
        QVERIFY(!admin.AdminOK);
    }

    // Enter struck in a box of the sign-in, as the window system delivers it
    // (scan code, key symbol, a time to each event), moves the focus on once:
    // from the list of names to the password, and on to OK.
    void enterFromTheWindowSystemMovesTheFocusOn()
    {
        TempProgram program;
        frmLogin login;
        login.show();
        QVERIFY(QTest::qWaitForWindowActive(&login));
        QCOMPARE(login.focusWidget(), login.ComboUser);
        strikeKey(login.windowHandle(), Qt::Key_Return, QStringLiteral("\r"), kEnterScanCode, kEnterKeySym);
        QCOMPARE(login.focusWidget(), login.txtPwd);
        strikeKey(login.windowHandle(), Qt::Key_Return, QStringLiteral("\r"), kEnterScanCode, kEnterKeySym);
        QCOMPARE(login.focusWidget(), static_cast<QWidget *>(login.xpcmdbutton1));
    }

    void wrongPasswordClosedWithEnterThenRightPasswordSignsIn_data()
    {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<int>("repeats"); // of an Enter held down
        QTest::addColumn<bool>("marked");  // as repeats, by Qt
        for (const char *dialog : {"frmLogin", "frmUserMain", "frmZginput"}) {
            QTest::addRow("%s", dialog) << dialog << 0 << true;
            QTest::addRow("%s, Enter held", dialog) << dialog << 3 << true;
            QTest::addRow("%s, Enter held, repeats unmarked", dialog) << dialog << 3 << false;
        }
    }
    void wrongPasswordClosedWithEnterThenRightPasswordSignsIn()
    {
        QFETCH(QString, dialog);
        QFETCH(int, repeats);
        QFETCH(bool, marked);
        TempProgram program;
        const QString right = QStringLiteral("right");
        program.exec({QStringLiteral("update user1 set pwd=? where name='administrator'"),
                      {Passwords::hashForStorage(right)}});
        gCurrentUser = QStringLiteral("bob");
        if (dialog == QLatin1String("frmZginput")) {
            frmZginput admin;
            admin.show();
            retypeAfterWrongPassword(admin, admin.Text1, admin.xpcmdbutton1, right, repeats, marked);
            QVERIFY(admin.AdminOK);
            return;
        }
        const auto signIn = [&right, repeats, marked](frmLogin &login) {
            retypeAfterWrongPassword(login, login.txtPwd, login.xpcmdbutton1, right, repeats, marked);
            QVERIFY(login.LoginOK);
        };
        if (dialog == QLatin1String("frmLogin")) {
            frmLogin login;
            login.show();
            signIn(login);
        } else {
            frmUserMain menu;
            menu.show();
            whenShown<frmLogin>(signIn);
            emit menu.xpcmdbutton5->Click();
            QCOMPARE(pendingModalScripts(), 0);
        }
        QCOMPARE(gCurrentUser, QStringLiteral("administrator"));
    }

    // The Enter rules of the boxes answer an Enter pressed in the box: the
    // release of an Enter that closed a message box does nothing, even when it
    // was held and its repeats came to the box, and an Enter held in the box
    // moves the focus on once: when let go, or at its first repeat when the
    // repeats are not marked as such (and never on from the next box).
    void enterRulesAnswerOnlyAnEnterPressedInTheBox_data()
    {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("next");
        QTest::newRow("sign-in, user") << "frmLogin" << "ComboUser" << "txtPwd";
        QTest::newRow("sign-in, password") << "frmLogin" << "txtPwd" << "xpcmdbutton1";
        QTest::newRow("administrator, name") << "frmZginput" << "Combo1" << "Text1";
        QTest::newRow("administrator, password") << "frmZginput" << "Text1" << "xpcmdbutton1";
        QTest::newRow("add user, name") << "frmUserAdd" << "txtUserName" << "txtp1";
        QTest::newRow("add user, password") << "frmUserAdd" << "txtp1" << "txtp2";
        QTest::newRow("add user, confirmation") << "frmUserAdd" << "txtp2" << "xpcmdbutton1";
    }
    void enterRulesAnswerOnlyAnEnterPressedInTheBox()
    {
        QFETCH(QString, dialog);
        QFETCH(QString, box);
        QFETCH(QString, next);
        TempProgram program;
        const std::unique_ptr<QWidget> form = userWindow(dialog);
        form->show();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        QWidget *start = form->findChild<QWidget *>(box);
        QVERIFY(start);
        QWindow *window = form->windowHandle();

        start->setFocus();
        QCOMPARE(closeBoxWithEnterPress([] { MsgBox(QStringLiteral("删除成功!"), vbOKOnly, QStringLiteral("提示")); }),
                 QStringLiteral("删除成功!"));
        QVERIFY(reactivate(*form));
        QCOMPARE(form->focusWidget(), start);
        QTest::keyRelease(window, Qt::Key_Return);
        QCOMPARE(form->focusWidget(), start);

        for (const bool marked : {true, false}) {
            QCOMPARE(
                closeBoxWithEnterPress([] { MsgBox(QStringLiteral("删除成功!"), vbOKOnly, QStringLiteral("提示")); }),
                QStringLiteral("删除成功!"));
            QVERIFY(reactivate(*form));
            repeatHeldEnter(window, 3, marked);
            QTest::keyRelease(window, Qt::Key_Return);
            QCOMPARE(form->focusWidget(), start);
        }

        QTest::keyPress(window, Qt::Key_Return);
        repeatHeldEnter(window, 3, true);
        QCOMPARE(form->focusWidget(), start);
        QTest::keyRelease(window, Qt::Key_Return);
        QCOMPARE(form->focusWidget()->objectName(), next);

        start->setFocus();
        QTest::keyPress(window, Qt::Key_Return);
        repeatHeldEnter(window, 3, false);
        QTest::keyRelease(window, Qt::Key_Return);
        QCOMPARE(form->focusWidget()->objectName(), next);
    }

    // Enter in the open list of names picks the name, closes the list and moves
    // the focus on, as Enter in the closed list does. The keys go to the open
    // list's own window, which has the keyboard while it is open.
    void enterInTheOpenListOfNamesMovesTheFocusOn_data()
    {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("next");
        QTest::newRow("sign-in") << "frmLogin" << "ComboUser" << "txtPwd";
        QTest::newRow("administrator") << "frmZginput" << "Combo1" << "Text1";
    }
    void enterInTheOpenListOfNamesMovesTheFocusOn()
    {
        QFETCH(QString, dialog);
        QFETCH(QString, list);
        QFETCH(QString, next);
        TempProgram program;
        program.addUser(QStringLiteral("boss"), QString(), QStringLiteral("1"));
        const std::unique_ptr<QWidget> form = userWindow(dialog);
        form->show();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        auto *names = form->findChild<QComboBox *>(list);
        QVERIFY(names);
        names->setFocus();
        names->showPopup();
        QWindow *open = names->view()->window()->windowHandle();
        QVERIFY(QTest::qWaitForWindowExposed(open));
        QTest::keyClick(open, Qt::Key_Down);
        QTest::keyPress(open, Qt::Key_Return);
        QVERIFY(!names->view()->isVisible());
        QTest::keyRelease(form->windowHandle(), Qt::Key_Return);
        QCOMPARE(names->currentText(), QStringLiteral("boss"));
        QCOMPARE(form->focusWidget()->objectName(), next);
    }

    // Yes after adding makes the new user current; the main window's caption
    // and month list follow once the menu has closed.
    void acceptedSwitchAfterAddingReachesTheMainWindow()
    {
        TempProgram program;
        const qint64 bobsRecord = program.addRecord(QStringLiteral("2003-12-05"), QStringLiteral("工资收入"),
                                                    QStringLiteral("100"), QString(), QStringLiteral("bob"), 1);
        program.addRecord(QStringLiteral("2003-12-06"), QStringLiteral("用餐支出"), QStringLiteral("9"), QString(),
                          QStringLiteral("administrator"), 2);
        MsgBoxRecorder boxes;
        frmMain main;
        const QString adminFirst = main.ListView1->itemText(0);

        whenShown<frmUserMain>([](frmUserMain &menu) {
            emit menu.xpcmdbutton1->Click();
            QCOMPARE(gCurrentUser, QStringLiteral("bob"));
            emit menu.xpcmdbutton4->Click();
        });
        whenShown<frmUserAdd>([](frmUserAdd &add) {
            fillAddUser(add, QStringLiteral("bob"), QStringLiteral("pw"), QStringLiteral("pw"));
            emit add.xpcmdbutton1->Click();
        });
        whenAdministratorAsked(true); // bob's records are handed over
        emit main.xpcmdbutton2->Click();

        QCOMPARE(pendingModalScripts(), 0);
        QCOMPARE(gCurrentUser, QStringLiteral("bob"));
        QCOMPARE(main.windowTitle(), kVersionText + QStringLiteral("  当前用户：bob"));
        QVERIFY(main.ListView1->itemText(0) != adminFirst);
        QCOMPARE(main.ListView1->itemText(0), QString::number(bobsRecord));
    }

    // A switch lists the users of the moment; a sign-in makes the chosen user
    // current, Cancel keeps the user and ends nothing.
    void switchThroughTheSignInDialog_data()
    {
        QTest::addColumn<bool>("cancel");
        QTest::newRow("signed in") << false;
        QTest::newRow("cancelled") << true;
    }
    void switchThroughTheSignInDialog()
    {
        QFETCH(bool, cancel);
        TempProgram program;
        program.addRecord(QStringLiteral("2003-12-01"), QStringLiteral("其他收入"), QStringLiteral("5"), QString(),
                          QStringLiteral("carol"), 1);
        MsgBoxRecorder boxes;
        boxes.answerNext(vbNo); // no switch after adding
        frmMain main;
        main.setWindowTitle(QString()); // so the rebuilt caption shows

        whenShown<frmUserMain>([](frmUserMain &menu) {
            emit menu.xpcmdbutton1->Click();
            emit menu.xpcmdbutton5->Click();
            emit menu.xpcmdbutton4->Click();
        });
        whenShown<frmUserAdd>([](frmUserAdd &add) {
            fillAddUser(add, QStringLiteral("carol"), QStringLiteral("c"), QStringLiteral("c"));
            emit add.xpcmdbutton1->Click();
        });
        whenAdministratorAsked(true); // carol's record is handed over
        whenShown<frmLogin>([cancel](frmLogin &login) {
            QCOMPARE(login.ComboUser->count(), 2);
            QCOMPARE(login.ComboUser->itemText(1), QStringLiteral("carol"));
            QCOMPARE(login.ComboUser->currentIndex(), 0);
            QVERIFY(login.txtPwd->text().isEmpty());
            if (cancel)
                emit login.xpcmdbutton2->Click();
            else
                signIn(login, QStringLiteral("carol"), QStringLiteral("c"));
        });
        emit main.xpcmdbutton2->Click();

        QCOMPARE(pendingModalScripts(), 0);
        QVERIFY(!programEnding());
        const QString user = cancel ? QStringLiteral("administrator") : QStringLiteral("carol");
        QCOMPARE(gCurrentUser, user);
        QCOMPARE(main.windowTitle(), kVersionText + QStringLiteral("  当前用户：") + user);
        QCOMPARE(main.ListView1->itemText(0).isEmpty(), cancel);
    }

    // The new password is stored as a hash of what was typed and is the one the
    // next sign-in wants; the label names the user current at the click.
    void changedPasswordSignsIn()
    {
        TempProgram program;
        program.addUser(QStringLiteral("bob"), Passwords::hashForStorage(QStringLiteral("old")));
        MsgBoxRecorder boxes;
        frmUserMain menu;

        whenShown<frmLogin>([](frmLogin &login) { signIn(login, QStringLiteral("bob"), QStringLiteral("old")); });
        emit menu.xpcmdbutton5->Click();
        QCOMPARE(gCurrentUser, QStringLiteral("bob"));

        whenShown<frmChgPwd>([](frmChgPwd &change) {
            QCOMPARE(change.Label1->text(), QStringLiteral("现在更改 bob 的密码！"));
            change.Text1->setText(QStringLiteral("new1!"));
            change.Text2->setText(QStringLiteral("new1! "));
            emit change.xpcmdbutton1->Click();
            QVERIFY(change.isVisible());
            change.Text2->setText(QStringLiteral("new1!"));
            emit change.xpcmdbutton1->Click();
        });
        emit menu.xpcmdbutton6->Click();

        QCOMPARE(boxes.calls().size(), 2);
        QCOMPARE(boxes.calls().at(0).prompt, QStringLiteral("两次输入的密码不一致！"));
        QCOMPARE(boxes.calls().at(0).icon, int(vbExclamation));
        QCOMPARE(boxes.calls().at(0).title, QStringLiteral("错误"));
        QCOMPARE(boxes.calls().at(1).prompt, QStringLiteral("更改密码完毕，下次登陆时生效！"));
        QCOMPARE(boxes.calls().at(1).icon, int(vbInformation));
        QCOMPARE(boxes.calls().at(1).title, kNotice);
        const QString stored = storedPassword(program, QStringLiteral("bob")).toString();
        QVERIFY(Passwords::isHash(stored));
        QVERIFY(!stored.contains(QStringLiteral("new1!")));
        QVERIFY(storedPassword(program, QStringLiteral("administrator")).toString().isEmpty());

        boxes.clear();
        gCurrentUser = QStringLiteral("administrator");
        whenShown<frmLogin>([](frmLogin &login) {
            signIn(login, QStringLiteral("bob"), QStringLiteral("old"));
            QVERIFY(!login.LoginOK);
            signIn(login, QStringLiteral("bob"), QStringLiteral("new1!"));
        });
        emit menu.xpcmdbutton5->Click();
        QCOMPARE(prompts(boxes), QStringList{kWrongPassword});
        QCOMPARE(gCurrentUser, QStringLiteral("bob"));
        QCOMPARE(pendingModalScripts(), 0);
    }

    // A password is trimmed of blanks when it is stored and again when it is
    // typed: one set with blanks at its ends signs in typed as it was set, at
    // the switch of user and in the administrator dialog alike.
    void aPasswordSignsInAsItWasTyped_data()
    {
        QTest::addColumn<QString>("set"); // through 更改密码
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("passes");
        QTest::newRow("blanks at both ends, typed as set") << " 12 " << " 12 " << true;
        QTest::newRow("blanks at both ends, typed without") << " 12 " << "12" << true;
        QTest::newRow("set without blanks, typed with one") << "12" << "12 " << true;
        QTest::newRow("a blank inside counts") << " 12 " << "1 2" << false;
        QTest::newRow("only blanks are trimmed") << " 12 " << "\t12" << false;
        QTest::newRow("wrong password with blanks") << " 12 " << " 13 " << false;
        QTest::newRow("set to blanks only, typed as set") << "   " << "   " << true;
        QTest::newRow("set to blanks only, typed empty") << "   " << "" << true;
    }
    void aPasswordSignsInAsItWasTyped()
    {
        QFETCH(QString, set);
        QFETCH(QString, typed);
        QFETCH(bool, passes);
        TempProgram program;
        MsgBoxRecorder boxes;
        frmUserMain menu;
        whenShown<frmChgPwd>([set](frmChgPwd &change) {
            change.Text1->setText(set);
            change.Text2->setText(set);
            emit change.xpcmdbutton1->Click();
        });
        emit menu.xpcmdbutton6->Click();
        QCOMPARE(prompts(boxes), QStringList{QStringLiteral("更改密码完毕，下次登陆时生效！")});
        boxes.clear();
        const QStringList refused = passes ? QStringList() : QStringList{kWrongPassword};

        // The switch of user, as another user is signed in.
        gCurrentUser = QStringLiteral("bob");
        whenShown<frmLogin>([typed, passes](frmLogin &login) {
            signIn(login, QStringLiteral("administrator"), typed);
            QCOMPARE(login.LoginOK, passes);
            if (!passes)
                emit login.xpcmdbutton2->Click();
        });
        emit menu.xpcmdbutton5->Click();
        QCOMPARE(pendingModalScripts(), 0);
        QCOMPARE(gCurrentUser, passes ? QStringLiteral("administrator") : QStringLiteral("bob"));
        QCOMPARE(prompts(boxes), refused);
        boxes.clear();

        // The administrator's consent.
        frmZginput admin;
        admin.Combo1->setEditText(QStringLiteral("administrator"));
        admin.Text1->setText(typed);
        emit admin.xpcmdbutton1->Click();
        QCOMPARE(admin.AdminOK, passes);
        QCOMPARE(prompts(boxes), refused);
    }

    // The label names any user whole, up to the longest name a user can have
    // (20 places): it runs on to the window's edge and, when even that is too
    // narrow, takes a second line above the first box; nothing else moves.
    void changePasswordLabelShowsTheWholeName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("short") << QStringLiteral("bob");
        QTest::newRow("20 letters") << QStringLiteral("abcdefghijklmnopqrXY");
        QTest::newRow("20 wide letters") << QStringLiteral("WWWWWWWWWWMMMMMMMMMM");
        QTest::newRow("20 CJK characters") << QStringLiteral("甲乙丙丁戊己庚辛壬癸甲乙丙丁戊己庚辛壬癸");
        QTest::newRow("10 emoji") << QString::fromUtf8("\xF0\x9F\x98\x80").repeated(10);
    }
    void changePasswordLabelShowsTheWholeName()
    {
        QFETCH(QString, name);
        TempProgram program;
        program.addUser(name, QString());
        gCurrentUser = name;
        frmUserMain menu;
        bool shown = false;
        whenShown<frmChgPwd>([&](frmChgPwd &change) {
            shown = true;
            const QLabel *label = change.Label1;
            QCOMPARE(label->text(), QStringLiteral("现在更改 ") + name + QStringLiteral(" 的密码！"));
            const QRect box = label->geometry();
            QCOMPARE(box.topLeft(), QPoint(24, 8));
            QVERIFY(box.width() >= 217 && box.height() >= 17);
            QVERIFY2(box.right() < change.width(), qPrintable(QString::number(box.right())));
            QVERIFY2(box.bottom() < change.Text1->y(), qPrintable(QString::number(box.bottom())));
            if (label->wordWrap())
                QVERIFY(label->heightForWidth(box.width()) <= box.height());
            else
                QVERIFY(label->fontMetrics().horizontalAdvance(label->text()) <= box.width());
            QCOMPARE(change.Text1->geometry(), QRect(112, 48, 129, 19));
        });
        emit menu.xpcmdbutton6->Click();
        QVERIFY(shown);
    }

    void changePasswordCancelWritesNothing()
    {
        TempProgram program;
        MsgBoxRecorder boxes;
        frmChgPwd change;
        QSignalSpy closed(&change, &QDialog::finished);
        change.Text1->setText(QStringLiteral("x"));
        change.Text2->setText(QStringLiteral("x"));
        emit change.xpcmdbutton2->Click();
        QCOMPARE(closed.count(), 1);
        QVERIFY(boxes.calls().isEmpty());
        QVERIFY(storedPassword(program, QStringLiteral("administrator")).toString().isEmpty());
    }

    // A name is one name whatever the case of its letters: an ordinary user
    // cannot add "ADMINISTRATOR" beside "administrator" and so lock the
    // administrator out of signing in and authorising.
    void namesDifferingOnlyInCaseAreOneName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("capitals") << "ADMINISTRATOR";
        QTest::newRow("capital first") << "Administrator";
        QTest::newRow("mixed, with blanks around") << " aDMINistratoR ";
    }
    void namesDifferingOnlyInCaseAreOneName()
    {
        QFETCH(QString, name);
        TempProgram program;
        program.exec({QStringLiteral("update user1 set pwd=? where name='administrator'"),
                      {Passwords::hashForStorage(QStringLiteral("root"))}});
        program.addUser(QStringLiteral("bob"), Passwords::hashForStorage(QStringLiteral("b")));
        program.addUser(QStringLiteral("carol"), QString());
        gCurrentUser = QStringLiteral("bob");
        MsgBoxRecorder boxes;
        {
            frmUserAdd add;
            QSignalSpy closed(&add, &QDialog::finished);
            fillAddUser(add, name, QString(), QString());
            emit add.xpcmdbutton1->Click();
            QCOMPARE(closed.count(), 0);
        }
        QCOMPARE(prompts(boxes), QStringList{QStringLiteral("错误，该用户已经存在了！")});
        QCOMPARE(userNames(program), (QStringList{"administrator", "bob", "carol"}));

        // The administrator still signs in ...
        frmLogin login;
        signIn(login, QStringLiteral("administrator"), QStringLiteral("root"));
        QVERIFY(login.LoginOK);
        QCOMPARE(gCurrentUser, QStringLiteral("administrator"));

        // ... and still authorises deleting a user.
        gCurrentUser = QStringLiteral("bob");
        boxes.answerNext(vbYes);
        frmUserDel del;
        del.Combo1->setCurrentIndex(del.Combo1->findText(QStringLiteral("carol")));
        whenShown<frmZginput>([](frmZginput &admin) {
            admin.Combo1->setEditText(QStringLiteral("administrator"));
            admin.Text1->setText(QStringLiteral("root"));
            emit admin.xpcmdbutton1->Click();
        });
        emit del.xpcmdbutton1->Click();
        QCOMPARE(pendingModalScripts(), 0);
        QCOMPARE(boxes.last().prompt, QStringLiteral("删除成功!"));
        QCOMPARE(userNames(program), (QStringList{"administrator", "bob"}));
    }

    // A file that already holds two names differing only in case has two rows
    // of one name: neither signs in, and the name exists.
    void aFileWithNamesDifferingInCaseTreatsThemAsDuplicates()
    {
        TempProgram program;
        program.addUser(QStringLiteral("Bob"), QString());
        program.addUser(QStringLiteral("BOB"), QString());
        MsgBoxRecorder boxes;
        QVERIFY(UserExists(QStringLiteral("bob")));
        for (const QString &name : {QStringLiteral("Bob"), QStringLiteral("BOB")}) {
            frmLogin login;
            signIn(login, name, QString());
            QVERIFY(!login.LoginOK);
            QCOMPARE(boxes.last().prompt, kNotThere);
        }
        frmLogin login;
        signIn(login, QStringLiteral("administrator"), QString());
        QVERIFY(login.LoginOK);
    }

    // An older file holds bob and Bob. A third spelling is refused as
    // existing; deleting Bob removes that row only, after which bob signs in
    // again with his own password.
    void caseTwinsInAnOlderFile()
    {
        TempProgram program;
        program.addUser(QStringLiteral("bob"), Passwords::hashForStorage(QStringLiteral("b1")));
        program.addUser(QStringLiteral("Bob"), Passwords::hashForStorage(QStringLiteral("b2")));
        MsgBoxRecorder boxes;
        {
            frmUserAdd add;
            fillAddUser(add, QStringLiteral("BOB"), QString(), QString());
            emit add.xpcmdbutton1->Click();
        }
        QCOMPARE(prompts(boxes), QStringList{QStringLiteral("错误，该用户已经存在了！")});
        {
            frmLogin login;
            signIn(login, QStringLiteral("bob"), QStringLiteral("b1"));
            QVERIFY(!login.LoginOK);
            QCOMPARE(boxes.last().prompt, kNotThere);
        }

        gCurrentUser = QStringLiteral("administrator");
        boxes.clear();
        frmUserDel del;
        QCOMPARE(listItems(*del.Combo1), (QStringList{"administrator", "bob", "Bob"}));
        del.Combo1->setCurrentIndex(2);
        whenShown<frmZginput>([](frmZginput &admin) { emit admin.xpcmdbutton1->Click(); });
        emit del.xpcmdbutton1->Click();
        QCOMPARE(pendingModalScripts(), 0);
        QCOMPARE(prompts(boxes), (QStringList{QStringLiteral("是否确定删除 Bob 用户?"), QStringLiteral("删除成功!")}));
        QCOMPARE(userNames(program), (QStringList{"administrator", "bob"}));

        frmLogin login;
        signIn(login, QStringLiteral("bob"), QStringLiteral("b1"));
        QVERIFY(login.LoginOK);
        QCOMPARE(gCurrentUser, QStringLiteral("bob"));
    }

    // Deleting needs an administrator's consent, so the last administrator
    // cannot be deleted; any other user, and an administrator who is not the
    // last, can, even with that administrator's own consent: the consent is
    // checked while the consenting row is still there.
    void theLastAdministratorIsNotDeleted_data()
    {
        QTest::addColumn<QStringList>("administrators");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("consenter"); // empty: refused before anyone is asked
        QTest::newRow("the only administrator") << QStringList{} << "administrator" << "";
        QTest::newRow("another administrator remains") << QStringList{"root"} << "administrator" << "root";
        QTest::newRow("another administrator remains, the chosen one consents")
            << QStringList{"root"} << "administrator" << "administrator";
        QTest::newRow("the other one is the same name in capitals")
            << QStringList{"ADMINISTRATOR"} << "administrator" << "";
        QTest::newRow("an ordinary user") << QStringList{} << "carol" << "administrator";
    }
    void theLastAdministratorIsNotDeleted()
    {
        QFETCH(QStringList, administrators);
        QFETCH(QString, chosen);
        QFETCH(QString, consenter);
        const bool refused = consenter.isEmpty();
        TempProgram program;
        program.exec({QStringLiteral("update user1 set pwd=? where name='administrator'"),
                      {Passwords::hashForStorage(QStringLiteral("root"))}});
        for (const QString &admin : administrators)
            program.addUser(admin, Passwords::hashForStorage(QStringLiteral("root")), QStringLiteral("1"));
        program.addUser(QStringLiteral("bob"), QString());
        program.addUser(QStringLiteral("carol"), QString());
        gCurrentUser = QStringLiteral("bob");
        const QStringList before = userNames(program);
        MsgBoxRecorder boxes;
        frmUserDel del;
        QSignalSpy closed(&del, &QDialog::finished);
        del.Combo1->setCurrentIndex(del.Combo1->findText(chosen));
        if (!refused) {
            boxes.answerNext(vbYes);
            whenShown<frmZginput>([consenter](frmZginput &admin) {
                admin.Combo1->setEditText(consenter);
                admin.Text1->setText(QStringLiteral("root"));
                emit admin.xpcmdbutton1->Click();
                QVERIFY(admin.AdminOK);
            });
        }

        emit del.xpcmdbutton1->Click();

        QCOMPARE(pendingModalScripts(), 0);
        if (refused) {
            QCOMPARE(prompts(boxes), QStringList{QStringLiteral("不能删除最后一个管理员！")});
            QCOMPARE(boxes.last().buttons, int(vbOKOnly));
            QCOMPARE(boxes.last().icon, int(vbExclamation));
            QCOMPARE(boxes.last().title, kNotice);
            QCOMPARE(userNames(program), before);
            QCOMPARE(closed.count(), 0);
        } else {
            QCOMPARE(boxes.last().prompt, QStringLiteral("删除成功!"));
            QStringList left = before;
            left.removeOne(chosen);
            QCOMPARE(userNames(program), left);
            QCOMPARE(closed.count(), 1);
        }
    }

    // The signed-in user's own account is refused in whatever spelling the
    // statements take for that name: ASCII letter case and blanks around
    // aside. Other letters keep their case there, so such a name is another
    // user's, and its delete goes on to the question.
    void deleteRefusesTheSignedInUser_data()
    {
        QTest::addColumn<QString>("signedIn");
        QTest::addColumn<QString>("picked");
        QTest::addColumn<bool>("refused");
        QTest::newRow("the name itself") << "bob" << "bob" << true;
        QTest::newRow("a case twin") << "bob" << "Bob" << true;
        QTest::newRow("a twin with blanks around") << "bob" << " BOB " << true;
        QTest::newRow("signed in under a name with a blank") << " bob" << "bob" << true;
        QTest::newRow("another user: a letter beyond ASCII in capitals") << "äbc" << "Äbc" << false;
    }
    void deleteRefusesTheSignedInUser()
    {
        QFETCH(QString, signedIn);
        QFETCH(QString, picked);
        QFETCH(bool, refused);
        TempProgram program;
        program.addUser(signedIn, QString());
        if (picked != signedIn)
            program.addUser(picked, QString());
        gCurrentUser = signedIn;
        const QStringList before = userNames(program);
        MsgBoxRecorder boxes;
        frmUserDel del;
        QSignalSpy closed(&del, &QDialog::finished);
        QCOMPARE(del.Combo1->currentText(), QStringLiteral("administrator"));
        del.Combo1->setCurrentIndex(del.Combo1->findText(picked));
        QCOMPARE(del.Combo1->currentText(), picked);
        boxes.answerNext(vbNo);

        emit del.xpcmdbutton1->Click();

        if (!refused) {
            QCOMPARE(prompts(boxes), QStringList{QStringLiteral("是否确定删除 ") + picked + QStringLiteral(" 用户?")});
            QCOMPARE(userNames(program), before);
            return;
        }
        QCOMPARE(prompts(boxes), QStringList{QStringLiteral("不能自己删除自己！")});
        QCOMPARE(boxes.last().icon, int(vbExclamation));
        QCOMPARE(boxes.last().title, QStringLiteral("错误"));
        QCOMPARE(userNames(program), before);
        QCOMPARE(closed.count(), 0);
    }

    // Another user's row goes only with an administrator's name and password;
    // that user's records and own categories stay.
    void deleteAnotherUserNeedsAnAdministrator_data()
    {
        QTest::addColumn<int>("confirm");
        QTest::addColumn<QString>("adminName");
        QTest::addColumn<QString>("adminPassword");
        QTest::addColumn<bool>("deleted");
        QTest::newRow("authorised") << int(vbYes) << "administrator" << "root" << true;
        QTest::newRow("authorisation cancelled") << int(vbYes) << "" << "" << false;
        QTest::newRow("a non-administrator cannot authorise") << int(vbYes) << "bob" << "b" << false;
        QTest::newRow("confirmation declined") << int(vbNo) << "" << "" << false;
    }
    void deleteAnotherUserNeedsAnAdministrator()
    {
        QFETCH(int, confirm);
        QFETCH(QString, adminName);
        QFETCH(QString, adminPassword);
        QFETCH(bool, deleted);
        TempProgram program;
        program.exec({QStringLiteral("update user1 set pwd=? where name='administrator'"),
                      {Passwords::hashForStorage(QStringLiteral("root"))}});
        program.addUser(QStringLiteral("bob"), Passwords::hashForStorage(QStringLiteral("b")));
        program.addUser(QStringLiteral("carol"), QString());
        const qint64 record = program.addRecord(QStringLiteral("2003-12-02"), QStringLiteral("书费"),
                                                QStringLiteral("12"), QString(), QStringLiteral("carol"), 2);
        program.addOwnCategory(QStringLiteral("书费"), 2, QStringLiteral("carol"));
        gCurrentUser = QStringLiteral("bob");
        MsgBoxRecorder boxes;
        boxes.answerNext(confirm);
        frmUserDel del;
        QSignalSpy closed(&del, &QDialog::finished);
        del.Combo1->setCurrentIndex(del.Combo1->findText(QStringLiteral("carol")));

        if (confirm == vbYes) {
            whenShown<frmZginput>([adminName, adminPassword](frmZginput &admin) {
                QCOMPARE(admin.Combo1->count(), 1);
                if (adminName.isEmpty()) {
                    emit admin.xpcmdbutton2->Click();
                    return;
                }
                admin.Combo1->setEditText(adminName);
                admin.Text1->setText(adminPassword);
                emit admin.xpcmdbutton1->Click();
                QCOMPARE(admin.isVisible(), !admin.AdminOK);
            });
        }
        emit del.xpcmdbutton1->Click();

        QCOMPARE(pendingModalScripts(), 0);
        QStringList expected{QStringLiteral("是否确定删除 carol 用户?")};
        if (adminName == QStringLiteral("bob"))
            expected << kNotThere;
        if (deleted)
            expected << QStringLiteral("删除成功!");
        QCOMPARE(prompts(boxes), expected);
        QCOMPARE(boxes.calls().first().buttons, int(vbYesNo));
        QCOMPARE(boxes.calls().first().icon, int(vbQuestion));
        QCOMPARE(boxes.calls().first().title, QStringLiteral("提示"));
        if (deleted) {
            QCOMPARE(boxes.last().icon, int(vbInformation));
            QCOMPARE(boxes.last().title, QStringLiteral("提示"));
        }
        QCOMPARE(userNames(program).contains(QStringLiteral("carol")), !deleted);
        QCOMPARE(closed.count(), deleted ? 1 : 0);
        QCOMPARE(gCurrentUser, QStringLiteral("bob"));
        QCOMPARE(program.column({QStringLiteral("select id from data1 where name='carol'"), {}}, QStringLiteral("id")),
                 QVariantList{record});
        QCOMPARE(program.column({QStringLiteral("select type from mytype where name='carol'"), {}},
                                QStringLiteral("type")),
                 QVariantList{QStringLiteral("书费")});
    }

    // The delete removes exactly the row picked in the list: not a row whose
    // name is the picked one trimmed, nor its case twin, nor its exact twin.
    void deleteRemovesExactlyThePickedRow_data()
    {
        QTest::addColumn<QStringList>("users");
        QTest::addColumn<int>("picked"); // index in the list
        QTest::addColumn<QStringList>("left");
        QTest::newRow("blank in front") << QStringList{" dave"} << 1 << QStringList{};
        QTest::newRow("blank in front, the trimmed name stays") << QStringList{" dave", "dave"} << 1 << QStringList{"dave"};
        QTest::newRow("the trimmed name, the one with a blank stays")
            << QStringList{" dave", "dave"} << 2 << QStringList{" dave"};
        QTest::newRow("case twin stays") << QStringList{"dave", "Dave"} << 1 << QStringList{"Dave"};
        QTest::newRow("exact twin stays") << QStringList{"dave", "dave"} << 2 << QStringList{"dave"};
        QTest::newRow("pattern characters") << QStringList{"d_ve", "dave"} << 1 << QStringList{"dave"};
    }
    void deleteRemovesExactlyThePickedRow()
    {
        QFETCH(QStringList, users);
        QFETCH(int, picked);
        QFETCH(QStringList, left);
        TempProgram program;
        program.exec({QStringLiteral("update user1 set pwd=? where name='administrator'"),
                      {Passwords::hashForStorage(QStringLiteral("root"))}});
        for (const QString &name : users)
            program.addUser(name, QString());
        gCurrentUser = QStringLiteral("administrator");
        MsgBoxRecorder boxes;
        frmUserDel del;
        del.Combo1->setCurrentIndex(picked);
        const QString name = del.Combo1->currentText();
        whenShown<frmZginput>([](frmZginput &admin) {
            admin.Combo1->setEditText(QStringLiteral("administrator"));
            admin.Text1->setText(QStringLiteral("root"));
            emit admin.xpcmdbutton1->Click();
        });
        emit del.xpcmdbutton1->Click();
        QCOMPARE(pendingModalScripts(), 0);
        QCOMPARE(prompts(boxes),
                 (QStringList{QStringLiteral("是否确定删除 ") + name + QStringLiteral(" 用户?"), QStringLiteral("删除成功!")}));
        QCOMPARE(userNames(program), QStringList{QStringLiteral("administrator")} + left);
    }

    // Another copy of the program deletes bob and adds carol, who takes bob's
    // row number, while this copy's delete dialog still offers bob: OK here
    // deletes nobody, least of all carol.
    void aRowNumberTakenOverMeanwhileIsNotDeleted()
    {
        TempProgram program;
        program.addUser(QStringLiteral("bob"), QString());
        const auto rowOf = [&](const QString &name) {
            return program.column({QStringLiteral("select rowid as id from user1 where name=?"), {name}},
                                  QStringLiteral("id"));
        };
        const QVariantList bobsRow = rowOf(QStringLiteral("bob"));
        MsgBoxRecorder boxes;
        frmUserDel del;
        del.Combo1->setCurrentIndex(del.Combo1->findText(QStringLiteral("bob")));

        program.exec({QStringLiteral("delete from user1 where name='bob'"), {}});
        program.addUser(QStringLiteral("carol"), QString());
        QCOMPARE(rowOf(QStringLiteral("carol")), bobsRow);

        whenAdministratorAsked(true);
        emit del.xpcmdbutton1->Click();

        QCOMPARE(pendingModalScripts(), 0);
        QCOMPARE(userNames(program), (QStringList{QStringLiteral("administrator"), QStringLiteral("carol")}));
    }

    void browseListsEveryNameInDatabaseOrder()
    {
        TempProgram program;
        program.addUser(QStringLiteral("zed"), QString());
        program.addUser(QStringLiteral("amy"), QString());
        MsgBoxRecorder boxes;
        frmUserBrowse browse;
        QCOMPARE(browse.ListView1->columnCount(), 1);
        QCOMPARE(browse.ListView1->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("姓名 "));
        QCOMPARE(browse.ListView1->header()->sectionSize(0), 169);
        QCOMPARE(browse.ListView1->count(), 3);
        QCOMPARE(browse.ListView1->itemText(0), QStringLiteral("administrator"));
        QCOMPARE(browse.ListView1->itemText(1), QStringLiteral("zed"));
        QCOMPARE(browse.ListView1->itemText(2), QStringLiteral("amy"));
        QCOMPARE(browse.ListView1->selectedRow(), 0);
        QVERIFY(boxes.calls().isEmpty());
        QSignalSpy closed(&browse, &QDialog::finished);
        emit browse.xpcmdbutton1->Click();
        QCOMPARE(closed.count(), 1);
    }

    void emptyUserTable()
    {
        TempProgram program;
        program.exec({QStringLiteral("delete from user1"), {}});
        MsgBoxRecorder boxes;
        frmUserBrowse browse;
        QCOMPARE(browse.ListView1->count(), 0);
        QCOMPARE(browse.ListView1->columnCount(), 1);
        QCOMPARE(prompts(boxes), QStringList{QStringLiteral("未找到相关记录。")});
        QCOMPARE(boxes.last().icon, int(vbInformation));
        QCOMPARE(boxes.last().title, QStringLiteral("Warning"));

        boxes.clear();
        frmUserDel del;
        QCOMPARE(del.Combo1->count(), 0);
        QCOMPARE(del.Combo1->currentIndex(), -1);
        frmZginput admin;
        QCOMPARE(admin.Combo1->count(), 0);
        QVERIFY(admin.Combo1->currentText().isEmpty());
        QVERIFY(boxes.calls().isEmpty());
    }

    // A statement the database refuses: its description in a plain box, and
    // the dialog stays open.
    void failingStatementsAreReported_data()
    {
        QTest::addColumn<QString>("where");
        QTest::addColumn<QString>("title");
        QTest::newRow("adding a user") << "add" << "失败";
        QTest::newRow("loading the delete dialog") << "delete" << "失败";
        QTest::newRow("loading the user list") << "browse" << "showlist";
    }
    void failingStatementsAreReported()
    {
        QFETCH(QString, where);
        QFETCH(QString, title);
        TempProgram program;
        program.exec({QStringLiteral("drop table user1"), {}});
        MsgBoxRecorder boxes;
        std::unique_ptr<Form> dialog;
        if (where == QLatin1String("add"))
            dialog = std::make_unique<frmUserAdd>();
        else if (where == QLatin1String("delete"))
            dialog = std::make_unique<frmUserDel>();
        else
            dialog = std::make_unique<frmUserBrowse>();
        QSignalSpy closed(dialog.get(), &QDialog::finished);
        if (auto *add = qobject_cast<frmUserAdd *>(dialog.get())) {
            fillAddUser(*add, QStringLiteral("bob"), QString(), QString());
            emit add->xpcmdbutton1->Click();
        }
        if (auto *del = qobject_cast<frmUserDel *>(dialog.get()))
            QCOMPARE(del->Combo1->count(), 0);
        if (auto *list = qobject_cast<frmUserBrowse *>(dialog.get()))
            QCOMPARE(list->ListView1->count(), 0);
        QCOMPARE(boxes.calls().size(), 1);
        QVERIFY(boxes.last().prompt.contains(QStringLiteral("user1")));
        QCOMPARE(boxes.last().buttons, int(vbOKOnly));
        QCOMPARE(boxes.last().icon, 0);
        QCOMPARE(boxes.last().title, title);
        QCOMPARE(closed.count(), 0);
    }

    void administratorDialogChecks_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("adminOK");
        QTest::newRow("administrator") << "administrator" << "root" << "" << true;
        QTest::newRow("second administrator, empty password") << "boss" << "" << "" << true;
        QTest::newRow("name typed with blanks around") << " boss  " << "" << "" << true;
        QTest::newRow("wrong password") << "administrator" << "rooot" << kWrongPassword << false;
        QTest::newRow("typed password trimmed as the stored one") << "administrator" << " root " << "" << true;
        QTest::newRow("a blank inside the password counts") << "administrator" << "ro ot" << kWrongPassword << false;
        QTest::newRow("non-administrator with own password") << "bob" << "b" << kNotThere << false;
        QTest::newRow("unknown name") << "nobody" << "" << kNotThere << false;
        QTest::newRow("pattern matching several") << "%" << "" << kNotThere << false;
        QTest::newRow("pattern matching one administrator") << "bos_" << "" << kNotThere << false;
    }
    void administratorDialogChecks()
    {
        QFETCH(QString, name);
        QFETCH(QString, password);
        QFETCH(QString, message);
        QFETCH(bool, adminOK);
        TempProgram program;
        program.exec({QStringLiteral("update user1 set pwd=? where name='administrator'"),
                      {Passwords::hashForStorage(QStringLiteral("root"))}});
        program.addUser(QStringLiteral("bob"), Passwords::hashForStorage(QStringLiteral("b")));
        program.addUser(QStringLiteral("boss"), QStringLiteral("   "), QStringLiteral("1"));
        gCurrentUser = QStringLiteral("bob");
        MsgBoxRecorder boxes;
        frmZginput admin;
        QCOMPARE(admin.Combo1->count(), 2);
        QCOMPARE(admin.Combo1->itemText(0), QStringLiteral("administrator"));
        QCOMPARE(admin.Combo1->itemText(1), QStringLiteral("boss"));
        QCOMPARE(admin.Combo1->currentText(), QStringLiteral("administrator"));
        admin.show();
        QVERIFY(QTest::qWaitForWindowExposed(&admin));

        admin.Combo1->setEditText(name);
        admin.Text1->setText(password);
        emit admin.xpcmdbutton1->Click();

        QCOMPARE(admin.AdminOK, adminOK);
        QCOMPARE(admin.isVisible(), !adminOK);
        QCOMPARE(gCurrentUser, QStringLiteral("bob"));
        QCOMPARE(prompts(boxes), message.isEmpty() ? QStringList() : QStringList{message});
        if (!message.isEmpty()) {
            QCOMPARE(boxes.last().icon, 0);
            QCOMPARE(boxes.last().title,
                     message == kNotThere ? QStringLiteral("Warning!") : QStringLiteral("澜栖软件提示您"));
        }
        if (message == kWrongPassword) {
            QCOMPARE(admin.focusWidget(), admin.Text1);
            QCOMPARE(admin.Text1->selectedText(), password);
        }
    }

    void administratorDialogCancelAndLook()
    {
        TempProgram program;
        frmZginput admin;
        QCOMPARE(admin.size(), QSize(250, 209));
        QCOMPARE(admin.windowTitle(), QStringLiteral("管理员审核授权"));
        const QImage icon = admin.windowIcon().pixmap(32, 32).toImage();
        QCOMPARE(icon.size(), QSize(32, 32));
        QSet<QRgb> colours;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                if (qAlpha(icon.pixel(x, y)) == 255)
                    colours.insert(icon.pixel(x, y));
        QVERIFY(colours.size() > 2 && colours.size() <= 16);

        admin.AdminOK = true;
        QSignalSpy closed(&admin, &QDialog::finished);
        emit admin.xpcmdbutton2->Click();
        QVERIFY(!admin.AdminOK);
        QCOMPARE(closed.count(), 1);
    }

    // Every control of the five user-management windows where the design puts
    // it, in its font; an empty control name stands for the window's client area.
    void controlsAsDesigned_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<QString>("family");
        QTest::addColumn<double>("points");
        struct Row {
            const char *window;
            const char *control;
            QRect geometry;
            const char *family = "宋体";
            double points = 9;
        };
        const Row rows[] = {
            {"frmUserMain", "", {0, 0, 200, 130}},
            {"frmUserMain", "xpcmdbutton1", {8, 8, 89, 33}},
            {"frmUserMain", "xpcmdbutton2", {8, 48, 89, 33}},
            {"frmUserMain", "xpcmdbutton3", {8, 88, 89, 33}},
            {"frmUserMain", "xpcmdbutton5", {104, 8, 89, 33}},
            {"frmUserMain", "xpcmdbutton6", {104, 48, 89, 33}, "MS Sans Serif", 8.25},
            {"frmUserMain", "xpcmdbutton4", {104, 88, 89, 33}},
            {"frmUserAdd", "", {0, 0, 197, 146}},
            {"frmUserAdd", "txtUserName", {80, 8, 105, 19}},
            {"frmUserAdd", "txtp1", {80, 40, 105, 19}},
            {"frmUserAdd", "txtp2", {80, 72, 105, 19}},
            {"frmUserAdd", "xpcmdbutton1", {24, 112, 57, 25}},
            {"frmUserAdd", "Label1", {8, 8, 65, 17}},
            {"frmUserAdd", "xpcmdbutton2", {112, 112, 57, 25}},
            {"frmUserAdd", "Label3", {8, 40, 65, 17}},
            {"frmUserAdd", "Label4", {8, 72, 65, 17}},
            {"frmChgPwd", "", {0, 0, 267, 175}},
            {"frmChgPwd", "Text1", {112, 48, 129, 19}},
            {"frmChgPwd", "Text2", {112, 80, 129, 19}},
            {"frmChgPwd", "xpcmdbutton1", {24, 136, 89, 25}},
            {"frmChgPwd", "Label3", {24, 80, 89, 17}},
            {"frmChgPwd", "xpcmdbutton2", {152, 136, 89, 25}},
            {"frmChgPwd", "Label2", {24, 48, 89, 17}},
            {"frmChgPwd", "Label1", {24, 8, 217, 17}},
            {"frmUserDel", "", {0, 0, 182, 91}},
            {"frmUserDel", "Combo1", {80, 16, 89, 20}},
            {"frmUserDel", "xpcmdbutton1", {16, 56, 65, 25}},
            {"frmUserDel", "Label1", {16, 16, 65, 17}},
            {"frmUserDel", "xpcmdbutton2", {104, 56, 65, 25}},
            {"frmUserBrowse", "", {0, 0, 169, 175}},
            {"frmUserBrowse", "xpcmdbutton1", {48, 144, 81, 25}},
            {"frmUserBrowse", "ListView1", {0, 0, 169, 137}},
        };
        for (const Row &r : rows) {
            QTest::addRow("%s %s", r.window, *r.control ? r.control : "client area")
                << QString::fromLatin1(r.window) << QString::fromLatin1(r.control) << r.geometry
                << QString::fromUtf8(r.family) << r.points;
        }
    }
    void controlsAsDesigned()
    {
        QFETCH(QString, window);
        QFETCH(QString, control);
        QFETCH(QRect, geometry);
        QFETCH(QString, family);
        QFETCH(double, points);
        TempProgram program;
        MsgBoxRecorder boxes;
        const std::unique_ptr<QWidget> form = userWindow(window);
        QWidget *widget = control.isEmpty() ? form.get() : form->findChild<QWidget *>(control);
        QVERIFY(widget);
        QFont font = widget->font();
        if (auto *button = qobject_cast<xpcmdbutton *>(widget))
            font = button->Font();
        else if (qobject_cast<QLabel *>(widget))
            QCOMPARE(widget->focusPolicy(), Qt::NoFocus);
        QCOMPARE(control.isEmpty() ? QRect(QPoint(), widget->size()) : widget->geometry(), geometry);
        QCOMPARE(font.family(), family);
        QCOMPARE(font.pointSizeF(), points);
    }

    // The order the Tab key takes through the controls that are not labels.
    void tabOrderAsDesigned_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QStringList>("order");
        QTest::newRow("frmUserMain") << "frmUserMain"
                                     << QStringList{"xpcmdbutton1", "xpcmdbutton2", "xpcmdbutton3", "xpcmdbutton5",
                                                    "xpcmdbutton6", "xpcmdbutton4"};
        QTest::newRow("frmUserAdd") << "frmUserAdd"
                                    << QStringList{"txtUserName", "txtp1", "txtp2", "xpcmdbutton1", "xpcmdbutton2"};
        QTest::newRow("frmChgPwd") << "frmChgPwd" << QStringList{"Text1", "Text2", "xpcmdbutton1", "xpcmdbutton2"};
        QTest::newRow("frmUserDel") << "frmUserDel" << QStringList{"Combo1", "xpcmdbutton1", "xpcmdbutton2"};
        QTest::newRow("frmUserBrowse") << "frmUserBrowse" << QStringList{"xpcmdbutton1", "ListView1"};
    }
    void tabOrderAsDesigned()
    {
        QFETCH(QString, window);
        QFETCH(QStringList, order);
        TempProgram program;
        MsgBoxRecorder boxes;
        const std::unique_ptr<QWidget> form = userWindow(window);
        QStringList chain;
        for (QWidget *w = form->nextInFocusChain(); w != form.get(); w = w->nextInFocusChain()) {
            if (w->parentWidget() == form.get() && order.contains(w->objectName()))
                chain << w->objectName();
        }
        QCOMPARE(chain, order);
    }

private:
    static std::unique_ptr<QWidget> userWindow(const QString &name)
    {
        if (name == QLatin1String("frmLogin"))
            return std::make_unique<frmLogin>();
        if (name == QLatin1String("frmZginput"))
            return std::make_unique<frmZginput>();
        if (name == QLatin1String("frmUserMain"))
            return std::make_unique<frmUserMain>();
        if (name == QLatin1String("frmUserAdd"))
            return std::make_unique<frmUserAdd>();
        if (name == QLatin1String("frmChgPwd"))
            return std::make_unique<frmChgPwd>();
        if (name == QLatin1String("frmUserDel"))
            return std::make_unique<frmUserDel>();
        return std::make_unique<frmUserBrowse>();
    }
};

QTEST_MAIN(TestUsers)
#include "tst_users.moc"
