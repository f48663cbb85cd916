// The help window: its text line by line, the look of its text box, and the
// main window's help button that shows the splash and then the help.
#include "app/Module1.h"
#include "app/frmHelp.h"
#include "app/frmMain.h"
#include "app/frmSplash.h"
#include "controls/xpcmdbutton.h"
#include "platform/forms/Application.h"
#include "platform/forms/Modal.h"
#include "tests/support/Pasting.h"
#include "tests/support/Fixtures.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

namespace {
QString blanks(int n) { return QString(n, QLatin1Char(' ')); }

// The help text as it must read, written out independently of the window.
QStringList expectedLines()
{
    return {
        blanks(30) + QStringLiteral("澜栖软件系列－－个人理财系统简介"),
        blanks(31) + QString(16, QChar(0xFF1D)),
        blanks(3) + QStringLiteral("澜栖软件工作室为您奉献更高质量的澜栖个人理财系统！欢迎您使用！"),
        blanks(3) + QStringLiteral("本产品秉承澜栖软件系列产品的技术优势，针对个人理财管理进行全面优化，为个人理财管理提供简洁高效的工作平台。"),
        QStringLiteral("使用简介"),
        blanks(3) + QStringLiteral("本软件用于记录用户帐务收入支出使用，可根据不同用户分别进行记帐工作。"),
        blanks(3) + QStringLiteral("您可以使用添加记录功能记录您的最新收支信息，亦可使用删除功能删除错误的收支信息，还可使用查询统计功能查询帐目明细和使用用户管理功能添加新的用户。总之我们希望此软件能为您的工作生活带来方便。"),
        QStringLiteral("使用提示"),
        blanks(3) + QStringLiteral("1.本软件缺省状态下显示的是本月收支情况，要查看其它日期收支情况请使用查询功能。"),
        blanks(3) + QStringLiteral("2.本软件的添加功能一次仅能添加一条收入/支出信息，若您发生若干笔费用信息，请多次使用添加记录功能。"),
        blanks(3) + QStringLiteral("3.本软件缺省状态仅对常用的收入支出进行了8种分类(工资收入，兼职收入，其他收入，用餐支出，通讯支出，交通支出，购物支出，其他支出)，当您的费用不在此8种范围时您可采用添加新的收入/支出类别这一功能后再进行录入。"),
        blanks(3) + QStringLiteral("4.要删除错误的录入信息，请先查询后在列表中选中相应的记录再点击删除按钮。"),
        blanks(3) + QStringLiteral("5.本软件记录的收支信息为登陆用户的收支信息，您可以在主界面标题栏看到当前正在使用的用户，要录入其它用户的收支信息，请在用户管理中选择切换用户选项。"),
        QStringLiteral("技术支持"),
        blanks(3) + QStringLiteral("欢迎您在使用澜栖软件时将所遇到的问题及时用 E-mail 反馈给我们，以便我们为您提供最优质的产品。为了保证我们能及时为您解决问题，为您提供优质的服务，请您在反馈问题时务必注明:"),
        QStringLiteral(".问题的详细描述"),
        QStringLiteral(".可能引发该问题的软件名称和版本"),
        QStringLiteral(".重复出现该问题的详细步骤"),
        QStringLiteral(".澜栖软件主程序的版本"),
        QStringLiteral(".Windows/DOS 的版本"),
        QStringLiteral(".机器/主板、硬盘、内存等有关的硬件设备的详细配置"),
        QString(22, QLatin1Char('*')) + blanks(6) + QStringLiteral("澜栖软件的日益完善有您的一份努力和功劳！") + blanks(5)
            + QString(21, QLatin1Char('*')),
    };
}

void compareLines(const QStringList &actual, const QStringList &expected)
{
    QCOMPARE(actual.size(), expected.size());
    for (int i = 0; i < expected.size(); ++i)
        QVERIFY2(actual.at(i) == expected.at(i), qPrintable(QStringLiteral("line %1").arg(i + 1)));
}
} // namespace

class TestHelp : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { installFormsStyle(); }

    void textReadsLineByLine()
    {
        const QString text = frmHelp::helpText();
        QVERIFY(!text.endsWith(QLatin1Char('\n')));
        QCOMPARE(text.count(QStringLiteral("\r\n")), 21);
        QCOMPARE(text.count(QLatin1Char('\n')), 21);
        compareLines(text.split(QStringLiteral("\r\n")), expectedLines());

        frmHelp help;
        compareLines(help.Text2->toPlainText().split(QLatin1Char('\n')), expectedLines());
    }

    void textBoxWrapsWithoutScrollBars()
    {
        frmHelp help;
        QCOMPARE(help.size(), QSize(715, 518));
        QCOMPARE(help.windowTitle(), QStringLiteral("帮助"));
        QCOMPARE(help.Text2->geometry(), QRect(0, 0, 713, 473));
        QCOMPARE(help.Text2->font().pointSizeF(), 10.5);
        QCOMPARE(help.Text2->palette().color(QPalette::Text), QColor(192, 0, 0));
        QCOMPARE(help.Text2->lineWrapMode(), QPlainTextEdit::WidgetWidth);
        QCOMPARE(help.Text2->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(help.Text2->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QVERIFY(!help.Text2->isReadOnly());
        help.show();
        QVERIFY(QTest::qWaitForWindowExposed(&help));
        QCOMPARE(help.focusWidget(), help.Text2);
        // The long lines wrap: the document is taller than its 22 lines.
        QVERIFY(help.Text2->document()->lineCount() > 22);
    }

    // A paste into the help's text box reads the clipboard once: from an owner
    // that answers one request, the first paste puts in its text without what
    // typing could not put in, and the second finds the clipboard empty, puts
    // in nothing, and the window stays.
    void aPasteFromAnOwnerThatAnswersOnce_data()
    {
        QTest::addColumn<PasteBy>("how");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("pasted");
        for (const auto &[name, how] : {std::pair{"Ctrl+V", PasteBy::CtrlV}, std::pair{"Shift+Insert", PasteBy::ShiftInsert},
                                        std::pair{"the menu", PasteBy::Menu}}) {
            QTest::addRow("%s", name) << how << "abc" << "abc";
            QTest::addRow("%s, control characters", name) << how << QString(QChar(0)) + "a\x01\tb\x1b\r\nc" << "ab\nc";
        }
    }
    void aPasteFromAnOwnerThatAnswersOnce()
    {
        QFETCH(PasteBy, how);
        QFETCH(QString, answer);
        QFETCH(QString, pasted);
        frmHelp help;
        help.show();
        QPlainTextEdit *box = help.Text2;
        box->moveCursor(QTextCursor::Start);
        const QString before = box->toPlainText();

        pasteBy(box, how, QStringList{answer});
        QCOMPARE(box->toPlainText(), pasted + before);
        pasteBy(box, how, QStringList()); // the owner has gone
        QCOMPARE(box->toPlainText(), pasted + before);
        QVERIFY(help.isVisible());
    }

    // The help button shows the splash, then the help; what was typed into the
    // help is gone at the next showing.
    void helpButtonShowsSplashThenHelp()
    {
        TempProgram program;
        gVersionText = kVersionText;
        gCurrentUser = QStringLiteral("administrator");
        gSplashAutoClose = false;
        MsgBoxRecorder boxes;
        frmMain main;

        for (int showing = 0; showing < 2; ++showing) {
            pushModalScript([](QDialog *d) {
                QVERIFY(qobject_cast<frmSplash *>(d));
                QVERIFY(gSplashAutoClose);
                d->reject();
            });
            pushModalScript([](QDialog *d) {
                auto *help = qobject_cast<frmHelp *>(d);
                QVERIFY(help);
                QCOMPARE(help->Text2->toPlainText().split(QLatin1Char('\n')), expectedLines());
                help->Text2->insertPlainText(QStringLiteral("typed"));
                QSignalSpy closed(help, &QDialog::finished);
                emit help->xpcmdbutton1->Click();
                QCOMPARE(closed.count(), 1);
            });
            emit main.xpcmdbutton7->Click();
            QCOMPARE(pendingModalScripts(), 0);
        }
        QVERIFY(boxes.calls().isEmpty());
    }
};

QTEST_MAIN(TestHelp)
#include "tst_help.moc"
