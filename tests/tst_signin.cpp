// The sign-in dialog and the splash.
#include "app/Module1.h"
#include "app/Passwords.h"
#include "app/frmLogin.h"
#include "app/frmSplash.h"
#include "controls/xpcmdbutton.h"
#include "tests/support/Fixtures.h"

#include <QComboBox>
#include <QLabel>
#include <QTimer>
#include <QLineEdit>
#include <QTest>

// Tests of the sign-in dialog and the splash. Each test builds its own program and dialog, fills
// the widgets directly, and fires the OK or Cancel button's Click signal.
class TestSignIn : public QObject
{
    Q_OBJECT
private slots:
    // The rows show the rule. Blanks around a plain stored password and around the typed text are
    // ignored, and a blank or empty stored value accepts blanks. A blank inside the text still
    // counts. A hash accepts " 12" for "12", but not a tab in front.
    void signIn_data()
    {
        QTest::addColumn<QVariant>("storedPwd");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("ok");
        QTest::newRow("no password") << QVariant(QString()) << "" << true;
        QTest::newRow("null password") << QVariant() << "" << true;
        QTest::newRow("blanks only count as none") << QVariant(QStringLiteral("  ")) << "" << true;
        QTest::newRow("stored value trimmed") << QVariant(QStringLiteral(" pw ")) << "pw" << true;
        QTest::newRow("typed value trimmed as the stored one") << QVariant(QStringLiteral("pw")) << "pw " << true;
        QTest::newRow("stored and typed with blanks") << QVariant(QStringLiteral(" pw ")) << " pw " << true;
        QTest::newRow("blanks typed, none stored") << QVariant(QString()) << "  " << true;
        QTest::newRow("a blank inside counts") << QVariant(QStringLiteral("pw")) << "p w" << false;
        QTest::newRow("hash") << QVariant(Passwords::hashForStorage(QStringLiteral("s3cret"))) << "s3cret" << true;
        QTest::newRow("hash, wrong") << QVariant(Passwords::hashForStorage(QStringLiteral("s3cret"))) << "s3cre" << false;
        QTest::newRow("hash of blanks around, typed as set")
            << QVariant(Passwords::hashForStorage(QStringLiteral(" 12 "))) << " 12 " << true;
        QTest::newRow("hash, blank typed in front") << QVariant(Passwords::hashForStorage(QStringLiteral("12"))) << " 12"
                                                    << true;
        QTest::newRow("hash, tab typed in front") << QVariant(Passwords::hashForStorage(QStringLiteral("12"))) << "\t12"
                                                  << false;
    }
    void signIn()
    {
        QFETCH(QVariant, storedPwd);
        QFETCH(QString, typed);
        QFETCH(bool, ok);
        TempProgram program;
        MsgBoxRecorder boxes;
        program.addUser(QStringLiteral("ann"), storedPwd);
        gCurrentUser = QStringLiteral("before");

        frmLogin login;
        // The list holds the administrator first and ann second, so index 1 picks ann.
        QCOMPARE(login.ComboUser->count(), 2);
        QCOMPARE(login.ComboUser->currentText(), QStringLiteral("administrator"));
        login.ComboUser->setCurrentIndex(1);
        login.txtPwd->setText(typed);
        // Emitting Click runs the OK handler at once, without any mouse event.
        emit login.xpcmdbutton1->Click();
        QCOMPARE(login.LoginOK, ok);
        QCOMPARE(gCurrentUser, ok ? QStringLiteral("ann") : QStringLiteral("before"));
        // A refusal shows exactly one exclamation box, and the typed password stays selected so
        // the next keystroke replaces it.
        if (!ok) {
            QCOMPARE(boxes.calls().size(), 1);
            QCOMPARE(boxes.last().prompt, QStringLiteral("密码错误，请重新输入!"));
            QCOMPARE(boxes.last().title, QStringLiteral("澜栖软件提示您"));
            QCOMPARE(boxes.last().icon, int(vbExclamation));
            QCOMPARE(login.txtPwd->selectedText(), typed);
        }
    }

    // Each row leaves no row, or more than one, for the chosen name. A name stored with blanks
    // around it is refused as well.
    void namesThatMatchNotExactlyOneRowAreRefused_data()
    {
        QTest::addColumn<QStringList>("users");
        QTest::addColumn<QString>("chosen");
        QTest::newRow("empty user table") << QStringList{} << "";
        QTest::newRow("stored name with blanks") << QStringList{" bob "} << " bob ";
        QTest::newRow("two rows of one name") << QStringList{"tw", "tw"} << "tw";
    }
    void namesThatMatchNotExactlyOneRowAreRefused()
    {
        QFETCH(QStringList, users);
        QFETCH(QString, chosen);
        TempProgram program;
        MsgBoxRecorder boxes;
        // Emptying the table first leaves only the row's names, so the list count equals
        // users.size().
        program.exec({QStringLiteral("delete from user1"), {}});
        for (const QString &u : users)
            program.addUser(u, QString());
        frmLogin login;
        QCOMPARE(login.ComboUser->count(), users.size());
        // findText gives -1 when the name is absent, as in the empty table, so no entry is
        // selected.
        login.ComboUser->setCurrentIndex(login.ComboUser->findText(chosen));
        emit login.xpcmdbutton1->Click();
        QVERIFY(!login.LoginOK);
        QCOMPARE(boxes.calls().size(), 1);
        QCOMPARE(boxes.last().prompt, QStringLiteral("发生错误,该用户不存在,请重试!若仍有此问题请与工程师联系。"));
        QCOMPARE(boxes.last().title, QStringLiteral("Warning!"));
        QCOMPARE(boxes.last().icon, int(vbExclamation));
    }

    // A name matches only itself, letter case aside: pattern characters are
    // plain characters, and a NUL inside an older name is part of it, so no
    // name added beside another locks that one out.
    void aNameSignsInBesideNamesItWouldMatchAsAPattern_data()
    {
        QTest::addColumn<QStringList>("others");
        QTest::addColumn<QString>("chosen");
        QTest::newRow("underscore beside a dash") << QStringList{"li-ming"} << "li_ming";
        QTest::newRow("dash beside an underscore") << QStringList{"li_ming"} << "li-ming";
        QTest::newRow("percent") << QStringList{"50%off", "50"} << "50%";
        QTest::newRow("NUL and more after the name")
            << QStringList{QStringLiteral("ann") + QChar(0) + QStringLiteral("x")} << "ann";
        QTest::newRow("names differing after a NUL")
            << QStringList{QStringLiteral("n") + QChar(0) + QStringLiteral("a")} << QStringLiteral("n") + QChar(0) + "b";
    }
    // Every other name gets the password "secret", so an empty password signs in without a box
    // only if the chosen row alone is found.
    void aNameSignsInBesideNamesItWouldMatchAsAPattern()
    {
        QFETCH(QStringList, others);
        QFETCH(QString, chosen);
        TempProgram program;
        MsgBoxRecorder boxes;
        program.addUser(chosen, QString());
        for (const QString &other : others)
            program.addUser(other, QStringLiteral("secret"));
        frmLogin login;
        login.ComboUser->setCurrentIndex(login.ComboUser->findText(chosen));
        QCOMPARE(login.ComboUser->currentText(), chosen);
        emit login.xpcmdbutton1->Click();
        QVERIFY(boxes.calls().isEmpty());
        QVERIFY(login.LoginOK);
        QCOMPARE(gCurrentUser, chosen);
    }

    void enterMovesTheFocusAndDoesNotSignIn()
    {
        TempProgram program;
        MsgBoxRecorder boxes;
        frmLogin login;
        login.show();
        // Focus is only reported in an active window, so the test waits before checking hasFocus.
        QVERIFY(QTest::qWaitForWindowActive(&login));
        QVERIFY(login.ComboUser->hasFocus());
        // Enter moves from the list to the password box and then to the OK button. Enter on the
        // button shows no box and leaves LoginOK false.
        QTest::keyClick(login.ComboUser, Qt::Key_Return);
        QVERIFY(login.txtPwd->hasFocus());
        QTest::keyClick(login.txtPwd, Qt::Key_Return);
        QVERIFY(login.xpcmdbutton1->hasFocus());
        QTest::keyClick(login.xpcmdbutton1, Qt::Key_Return);
        QVERIFY(!login.LoginOK);
        QVERIFY(boxes.calls().isEmpty());
    }

    // Cancel hides the dialog and never sets LoginOK.
    void cancelLeavesLoginFalse()
    {
        TempProgram program;
        frmLogin login;
        login.show();
        emit login.xpcmdbutton2->Click();
        QVERIFY(!login.isVisible());
        QVERIFY(!login.LoginOK);
    }

    // With gSplashAutoClose set, the constructor starts Timer1 at 1000 ms. Calling Timer1_Timer
    // directly runs the tick without waiting a second.
    void splashClosesOnItsFirstTick()
    {
        gSplashAutoClose = true;
        frmSplash splash;
        QVERIFY(splash.Timer1->isActive());
        QCOMPARE(splash.Timer1->interval(), 1000);
        splash.show();
        splash.Timer1_Timer();
        QVERIFY(!splash.isVisible());
    }

    // Letters, digits, Enter and Escape close the splash, while arrows and F1 do not. A mouse
    // release on the picture closes it only when it is not closing by itself.
    void splashKeysAndMouse_data()
    {
        QTest::addColumn<bool>("autoClose");
        QTest::addColumn<int>("key"); // 0: a mouse release on the picture
        QTest::addColumn<bool>("closes");
        QTest::newRow("letter") << true << int(Qt::Key_A) << true;
        QTest::newRow("digit") << true << int(Qt::Key_5) << true;
        QTest::newRow("enter") << true << int(Qt::Key_Return) << true;
        QTest::newRow("escape") << true << int(Qt::Key_Escape) << true;
        QTest::newRow("arrow") << true << int(Qt::Key_Left) << false;
        QTest::newRow("function key") << true << int(Qt::Key_F1) << false;
        QTest::newRow("mouse while auto-closing") << true << 0 << false;
        QTest::newRow("mouse otherwise") << false << 0 << true;
    }
    void splashKeysAndMouse()
    {
        QFETCH(bool, autoClose);
        QFETCH(int, key);
        QFETCH(bool, closes);
        gSplashAutoClose = autoClose;
        frmSplash splash;
        // The timer runs only when the splash closes by itself.
        QCOMPARE(splash.Timer1->isActive(), autoClose);
        splash.show();
        // The window must be exposed before key and mouse events reach it.
        QVERIFY(QTest::qWaitForWindowExposed(&splash));
        if (key)
            QTest::keyClick(&splash, Qt::Key(key));
        else
            QTest::mouseClick(splash.Picture1, Qt::LeftButton, {}, QPoint(100, 100));
        QCOMPARE(!splash.isVisible(), closes);
    }
};

// Creates the application and runs every private slot, each data function feeding its test row by
// row.
QTEST_MAIN(TestSignIn)
#include "tst_signin.moc"
