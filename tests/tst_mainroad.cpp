// The main road through the real windows and a real database file: start the
// program, sign in, see the month list, add records, look at one, delete one,
// leave through the confirmation.
#include "app/Module1.h"
#include "app/frmInput.h"
#include "app/frmLogin.h"
#include "app/frmMain.h"
#include "app/frmSplash.h"
#include "app/frmTypedo.h"
#include "app/frmtongji.h"
#include "controls/xpcmdbutton.h"
#include "platform/forms/ListView.h"
#include "platform/forms/Modal.h"
#include "tests/support/Fixtures.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QWindow>

namespace {
// The ids of the record rows that show their category in a column (2 income, 3 expense).
QStringList idsShownIn(const ListView &list, int column)
{
    QStringList ids;
    for (const QStringList &row : listRows(list)) {
        if (!row[0].isEmpty() && !row[column].isEmpty())
            ids << row[0];
    }
    return ids;
}

// Lists one choice of the history dialog over its preset dates, through the main window.
void listHistory(frmMain &main, const QString &choice)
{
    whenShown<frmtongji>([choice](frmtongji &history) {
        history.Combo2->setCurrentIndex(history.Combo2->findText(choice));
        clickButton(history.xpcmdbutton1);
    });
    clickButton(main.xpcmdbutton3);
    QCOMPARE(pendingModalScripts(), 0);
}

int recordRows(const ListView &list)
{
    int count = 0;
    for (const QStringList &row : listRows(list))
        count += row[0].isEmpty() ? 0 : 1;
    return count;
}
} // namespace

class TestMainRoad : public QObject
{
    Q_OBJECT
private slots:
    void signInListAddLookDeleteAndLeave()
    {
        TempProgram program(false);
        MsgBoxRecorder boxes;
        QStringList seen;

        pushModalScript([&](QDialog *d) {
            auto *login = qobject_cast<frmLogin *>(d);
            QVERIFY(login);
            seen << login->windowTitle();
            login->txtPwd->setText(QStringLiteral("wrong"));
            clickButton(login->xpcmdbutton1); // refused
            QCOMPARE(boxes.last().prompt, QStringLiteral("密码错误，请重新输入!"));
            login->txtPwd->clear();
            clickButton(login->xpcmdbutton1);
        });
        pushModalScript([&](QDialog *d) {
            auto *splash = qobject_cast<frmSplash *>(d);
            QVERIFY(splash);
            seen << QStringLiteral("splash");
            QVERIFY(splash->Timer1->isActive());
            splash->Timer1_Timer();
        });
        pushModalScript([&](QDialog *d) {
            auto *main = qobject_cast<frmMain *>(d);
            QVERIFY(main);
            QCOMPARE(gMainForm, main);
            seen << main->windowTitle();
            QCOMPARE(main->ListView1->count(), 0); // an empty month: no totals rows

            const QString u = QStringLiteral("administrator");
            const qint64 keep = program.addRecord("2003-12-01", "工资收入", "0.1", "工资", u);
            const qint64 gone = program.addRecord("2003-12-02", "用餐支出", "0.2", "", u);
            // The third record through the add-record dialog, which refreshes the list.
            pushModalScript([](QDialog *d) {
                auto *input = qobject_cast<frmInput *>(d);
                QVERIFY(input);
                input->Combo1->setCurrentIndex(input->Combo1->findText(QStringLiteral("其他收入")));
                input->Combo4->setCurrentIndex(input->Combo4->findText(QStringLiteral("31")));
                QTest::keyClicks(input->txtMoney1, QStringLiteral("0.3"));
                clickButton(input->xpcmdbutton1);
            });
            boxes.answerNext(vbNo); // "add another?"
            clickButton(main->xpcmdbutton1);
            QCOMPARE(boxes.last().prompt, QStringLiteral("操作完毕！是否添加下一条？"));
            QCOMPARE(main->ListView1->count(), 3 + 7);
            QCOMPARE(main->ListView1->subItem(2, 1), QStringLiteral("2003-12-31"));
            QCOMPARE(main->ListView1->subItem(2, 2), QStringLiteral("其他收入"));
            QCOMPARE(main->ListView1->subItem(6, 1), QStringLiteral("最终合计收入：0.4"));
            QCOMPARE(main->ListView1->subItem(6, 2), QStringLiteral("最终合计支出：0.2"));
            QCOMPARE(main->ListView1->subItem(6, 3), QStringLiteral("最终合计金额：0.2"));

            // Details of the second record, then of a totals row (nothing).
            boxes.clear();
            const QRect second = main->ListView1->visualRect(main->ListView1->model()->index(1, 1));
            QTest::mouseDClick(main->ListView1->viewport(), Qt::LeftButton, {}, second.center());
            QCOMPARE(main->ListView1->selectedRow(), 1);
            QCOMPARE(boxes.calls().size(), 1);
            QCOMPARE(boxes.last().prompt, QStringLiteral("此记录的相关信息为：\r\n 记录时间：2003-12-02\r\n 财务类别：用餐支出"
                                                         "\r\n 财务金额：0.2\r\n 财务明细：您没有输入."));
            QCOMPARE(boxes.last().icon, int(vbInformation));
            main->ListView1->setSelectedRow(5);
            main->ListView1_DblClick();
            QCOMPARE(boxes.calls().size(), 1);

            // Delete: No keeps the record, Yes removes exactly that one.
            main->ListView1->setSelectedRow(1);
            boxes.answerNext(vbNo);
            clickButton(main->xpcmdbutton6);
            QCOMPARE(main->ListView1->count(), 10);
            QCOMPARE(boxes.last().prompt,
                     QStringLiteral("是否要删除日期为：2003-12-02，金额为:0.2的记录?\r\n如果您想删除其它的记录，请先在主界面\r\n"
                                    "选中要删除的记录，再点击删除按钮即可。"));
            main->ListView1->setSelectedRow(1);
            clickButton(main->xpcmdbutton6);
            QCOMPARE(boxes.last().prompt, QStringLiteral("删除记录完成！"));
            QCOMPARE(main->ListView1->count(), 2 + 7);
            QCOMPARE(main->ListView1->itemText(0), QString::number(keep));
            QVERIFY(!program.column({QStringLiteral("select id from data1 where id=?"), {gone}}, "id").size());

            // Leave: No stays, Yes ends the program.
            boxes.answerNext(vbNo);
            clickButton(main->xpcmdbutton5);
            QVERIFY(main->isVisible());
            clickButton(main->xpcmdbutton5);
            QCOMPARE(boxes.last().prompt, QStringLiteral("确定退出本软件吗？"));
        });

        QCOMPARE(Main(), 0);
        QCOMPARE(pendingModalScripts(), 0);
        QCOMPARE(seen, (QStringList{"登陆", "splash",
                                    kVersionText + QStringLiteral("  当前用户：administrator")}));
        QCOMPARE(gCurrentUser, QStringLiteral("administrator"));
    }

    // Two members of a family each make an own income category of one name
    // and a record of it, through the windows. Each one's income in the month
    // list is what the history query's 所有收入 finds over the same month.
    void ownCategoriesOfOneNameKeepEachUsersRecordsIncome()
    {
        TempProgram program;
        MsgBoxRecorder boxes;
        const QString bonus = QStringLiteral("奖金");
        const QStringList family{QStringLiteral("妈妈"), QStringLiteral("爸爸")};
        const QStringList amounts{QStringLiteral("500"), QStringLiteral("88.5")};
        for (const QString &user : family)
            program.addUser(user, QString());
        for (int u = 0; u < family.size(); ++u) {
            gCurrentUser = family[u];
            program.addRecord(QStringLiteral("2003-12-03"), QStringLiteral("工资收入"), QStringLiteral("1000"), {},
                              family[u], 1);
            frmMain main;
            whenShown<frmTypedo>([&](frmTypedo &types) {
                types.Combo1->setCurrentIndex(0); // 收入类别
                types.Text1->setText(bonus);
                clickButton(types.xpcmdbutton1);
                QCOMPARE(boxes.last().prompt, QStringLiteral("添加完毕！"));
            });
            clickButton(main.xpcmdbutton4);
            whenShown<frmInput>([&](frmInput &input) {
                input.Combo1->setCurrentIndex(input.Combo1->findText(bonus));
                QTest::keyClicks(input.txtMoney1, amounts[u]);
                clickButton(input.xpcmdbutton1);
            });
            boxes.answerNext(vbNo); // no further record
            clickButton(main.xpcmdbutton1);
            QCOMPARE(pendingModalScripts(), 0);
            QCOMPARE(recordRows(*main.ListView1), 2);
            const QString monthIncome = totalsCell(*main.ListView1, QStringLiteral("最终合计收入："));
            QCOMPARE(monthIncome, QStringLiteral("最终合计收入：") + QString::number(1000 + amounts[u].toDouble()));

            listHistory(main, QStringLiteral("所有收入"));
            QCOMPARE(recordRows(*main.ListView1), 2);
            QCOMPARE(totalsCell(*main.ListView1, QStringLiteral("最终合计收入：")), monthIncome);
        }
    }

    // An older file holds own categories whose names differ only in a blank
    // or in letter case, and entries of one text (an own 工资收入 beside the
    // built-in one, 红包 both ways). Records added now by picking each entry
    // keep the kind of the entry, and the history's 所有收入 and 所有支出 list
    // exactly what the month list counts as income and as expense.
    void recordsAddedNowCountAlikeInTheMonthAndTheHistory()
    {
        TempProgram program;
        MsgBoxRecorder boxes;
        const QString u = QStringLiteral("administrator");
        gCurrentUser = u;
        const QStringList own{"红包 |1", "Tip|1", "TIP|2", "工资收入|2", "红包|1", "红包|2"};
        for (const QString &category : own)
            program.addOwnCategory(category.section('|', 0, 0), category.section('|', 1).toInt(), u);
        frmMain main;
        whenShown<frmInput>([&](frmInput &input) {
            const QStringList amounts{"88.8", "10", "3", "3000", "200", "500", "5000"};
            for (int i = 0; i < amounts.size(); ++i) {
                const int entry = i < own.size() ? 8 + i : 0; // each own entry, then the built-in 工资收入
                QCOMPARE(input.Combo1->itemText(entry), i < own.size() ? own[i].section('|', 0, 0) : QStringLiteral("工资收入"));
                input.Combo1->setCurrentIndex(entry);
                QTest::keyClicks(input.txtMoney1, amounts[i]);
                if (i == amounts.size() - 1)
                    boxes.answerNext(vbNo); // no further record
                clickButton(input.xpcmdbutton1);
            }
        });
        clickButton(main.xpcmdbutton1);
        QCOMPARE(pendingModalScripts(), 0);
        QCOMPARE(program.column({QStringLiteral("select typeflag from data1 order by id"), {}}, QStringLiteral("typeflag")),
                 (QVariantList{1, 1, 2, 2, 1, 2, 1}));

        QCOMPARE(recordRows(*main.ListView1), 7);
        QCOMPARE(totalsCell(*main.ListView1, QStringLiteral("最终合计收入：")), QStringLiteral("最终合计收入：5298.8"));
        QCOMPARE(totalsCell(*main.ListView1, QStringLiteral("最终合计支出：")), QStringLiteral("最终合计支出：3503"));
        const struct {
            QString choice;
            int column; // of the record rows that count in the kind
            QString total;
        } kinds[] = {{QStringLiteral("所有收入"), 2, QStringLiteral("最终合计收入：")},
                     {QStringLiteral("所有支出"), 3, QStringLiteral("最终合计支出：")}};
        QList<QPair<QStringList, QString>> month; // ids and total of each kind
        for (const auto &kind : kinds)
            month.append({idsShownIn(*main.ListView1, kind.column), totalsCell(*main.ListView1, kind.total)});
        QCOMPARE(month[0].first.size() + month[1].first.size(), 7);
        for (int k = 0; k < 2; ++k) {
            listHistory(main, kinds[k].choice);
            QCOMPARE(idsShownIn(*main.ListView1, kinds[k].column), month[k].first);
            QCOMPARE(recordRows(*main.ListView1), month[k].first.size());
            QCOMPARE(totalsCell(*main.ListView1, kinds[k].total), month[k].second);
        }
    }

    // A family's month in an older file, for a user with an own expense
    // category 工资收入 and 红包 both ways: the month list and the history
    // count each record once, in the kind it was stored with.
    void aMonthOfOneNameInTwoKindsCountsEachRecordOnce()
    {
        TempProgram program;
        MsgBoxRecorder boxes;
        const QString u = QStringLiteral("administrator");
        gCurrentUser = u;
        program.addOwnCategory(QStringLiteral("工资收入"), 2, u);
        program.addOwnCategory(QStringLiteral("红包"), 1, u);
        program.addOwnCategory(QStringLiteral("红包"), 2, u);
        program.addRecord(QStringLiteral("2003-12-01"), QStringLiteral("工资收入"), QStringLiteral("5000"), {}, u, 1);
        program.addRecord(QStringLiteral("2003-12-02"), QStringLiteral("工资收入"), QStringLiteral("3000"), {}, u, 2);
        program.addRecord(QStringLiteral("2003-12-03"), QStringLiteral("红包"), QStringLiteral("200"), {}, u, 1);
        program.addRecord(QStringLiteral("2003-12-04"), QStringLiteral("红包"), QStringLiteral("500"), {}, u, 2);
        program.addRecord(QStringLiteral("2003-12-05"), QStringLiteral("购物支出"), QStringLiteral("12.5"), {}, u, 2);
        frmMain main;
        const auto totals = [&main] {
            return QStringList{totalsCell(*main.ListView1, QStringLiteral("最终合计收入：")),
                               totalsCell(*main.ListView1, QStringLiteral("最终合计支出：")),
                               totalsCell(*main.ListView1, QStringLiteral("最终合计金额："))};
        };
        QCOMPARE(totals(), (QStringList{"最终合计收入：5200", "最终合计支出：3512.5", "最终合计金额：1687.5"}));
        listHistory(main, QStringLiteral("所有收入"));
        QCOMPARE(totals(), (QStringList{"最终合计收入：5200", "最终合计支出：0", "最终合计金额：5200"}));
        listHistory(main, QStringLiteral("所有支出"));
        QCOMPARE(totals(), (QStringList{"最终合计收入：0", "最终合计支出：3512.5", "最终合计金额：-3512.5"}));
    }

    // mama keeps Gift as an expense category, adds a Gift record, then deletes
    // Gift and adds it again as an income category: the month list now counts
    // the record as income, and the history's 所有收入, 所有支出 and Gift list
    // what the month list counts there, with its totals.
    void aCategoryAddedAgainAsTheOtherKindCountsAlikeInTheHistory()
    {
        TempProgram program;
        MsgBoxRecorder boxes;
        const QString mama = QStringLiteral("妈妈");
        const QString gift = QStringLiteral("Gift");
        program.addUser(mama, QString());
        gCurrentUser = mama;
        frmMain main;
        const auto addCategory = [&](int kind) {
            whenShown<frmTypedo>([&](frmTypedo &types) {
                types.Combo1->setCurrentIndex(kind); // 0 收入类别, 1 支出类别
                types.Text1->setText(gift);
                clickButton(types.xpcmdbutton1);
                QCOMPARE(boxes.last().prompt, QStringLiteral("添加完毕！"));
            });
            clickButton(main.xpcmdbutton4);
        };
        addCategory(1);
        whenShown<frmInput>([&](frmInput &input) {
            const QStringList picks{gift, QStringLiteral("用餐支出")};
            const QStringList amounts{QStringLiteral("66.6"), QStringLiteral("12.5")};
            for (int i = 0; i < picks.size(); ++i) {
                input.Combo1->setCurrentIndex(input.Combo1->findText(picks[i]));
                QTest::keyClicks(input.txtMoney1, amounts[i]);
                if (i == picks.size() - 1)
                    boxes.answerNext(vbNo); // no further record
                clickButton(input.xpcmdbutton1);
            }
        });
        clickButton(main.xpcmdbutton1);
        whenShown<frmTypedo>([&](frmTypedo &types) {
            types.Combo2->setCurrentIndex(types.Combo2->findText(gift));
            clickButton(types.xpcmdbutton2);
            QCOMPARE(boxes.last().prompt, QStringLiteral("删除完毕！"));
        });
        clickButton(main.xpcmdbutton4);
        addCategory(0);
        QCOMPARE(pendingModalScripts(), 0);
        QCOMPARE(program.column({QStringLiteral("select typeflag from data1 order by id"), {}}, QStringLiteral("typeflag")),
                 (QVariantList{2, 2}));

        const auto shown = [&main] {
            return QStringList{idsShownIn(*main.ListView1, 2).join(' '), idsShownIn(*main.ListView1, 3).join(' '),
                               totalsCell(*main.ListView1, QStringLiteral("最终合计收入：")),
                               totalsCell(*main.ListView1, QStringLiteral("最终合计支出："))};
        };
        main.ShowList(frmMain::monthQuery(), 0);
        QCOMPARE(shown(), (QStringList{"1", "2", "最终合计收入：66.6", "最终合计支出：12.5"}));
        listHistory(main, QStringLiteral("所有收入"));
        QCOMPARE(shown(), (QStringList{"1", "", "最终合计收入：66.6", "最终合计支出：0"}));
        listHistory(main, QStringLiteral("所有支出"));
        QCOMPARE(shown(), (QStringList{"", "2", "最终合计收入：0", "最终合计支出：12.5"}));
        listHistory(main, gift);
        QCOMPARE(shown(), (QStringList{"1", "", "最终合计收入：66.6", "最终合计支出：0"}));
    }

    void cancelAtSignInEndsTheProgram_data()
    {
        QTest::addColumn<bool>("closeBox");
        QTest::newRow("取消") << false;
        QTest::newRow("close box") << true;
    }
    void cancelAtSignInEndsTheProgram()
    {
        QFETCH(bool, closeBox);
        TempProgram program(false);
        pushModalScript([closeBox](QDialog *d) {
            auto *login = qobject_cast<frmLogin *>(d);
            QVERIFY(login);
            if (closeBox)
                login->windowHandle()->close();
            else
                clickButton(login->xpcmdbutton2);
        });
        QCOMPARE(Main(), 0);
        // Nothing is shown after the sign-in: no splash, no main window.
        QCOMPARE(shownModalDialogs(), QStringList{QStringLiteral("frmLogin")});
        QCOMPARE(pendingModalScripts(), 0);
    }

    // With no record to delete, the delete says so: in an empty list, and in
    // a list whose selected row a Ctrl+click has deselected. The details box
    // says nothing then.
    void deleteWithNothingSelected_data()
    {
        QTest::addColumn<bool>("listed");
        QTest::newRow("empty list") << false;
        QTest::newRow("rows listed, none selected") << true;
    }
    void deleteWithNothingSelected()
    {
        QFETCH(bool, listed);
        TempProgram program;
        gCurrentUser = QStringLiteral("administrator");
        if (listed)
            program.addRecord(QStringLiteral("2003-12-01"), QStringLiteral("工资收入"), QStringLiteral("100"), {},
                              gCurrentUser, 1);
        MsgBoxRecorder boxes;
        frmMain main;
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        ListView *list = main.ListView1;
        if (listed) {
            QCOMPARE(recordRows(*list), 1);
            QCOMPARE(list->selectedRow(), 0);
            const QRect row = list->visualRect(list->model()->index(0, 1));
            QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier, row.center());
            QCOMPARE(list->selectedRow(), -1);
        }

        clickButton(main.xpcmdbutton6);

        QCOMPARE(boxes.calls().size(), 1);
        QCOMPARE(boxes.last().prompt, QStringLiteral("请选则好一条记录后再点此按钮！"));
        QCOMPARE(boxes.last().buttons, int(vbOKOnly));
        QCOMPARE(boxes.last().icon, int(vbExclamation));
        QCOMPARE(boxes.last().title, QStringLiteral("澜栖软件提示您"));
        QCOMPARE(program.column({QStringLiteral("select id from data1"), {}}, "id").size(), listed ? 1 : 0);
        QCOMPARE(recordRows(*list), listed ? 1 : 0);
        main.ListView1_DblClick();
        QCOMPARE(boxes.calls().size(), 1);
    }

    void deleteTakesTheWholeRecordNumber()
    {
        TempProgram program;
        MsgBoxRecorder boxes;
        gCurrentUser = QStringLiteral("administrator");
        program.exec({QStringLiteral("insert into data1(id,dtime,type,money,name) values (70000,'2003-12-01','x','1',"
                                     "'administrator')"), {}});
        program.exec({QStringLiteral("insert into data1(id,dtime,type,money,name) values (4464,'2003-12-01','x','1',"
                                     "'administrator')"), {}}); // 70000 as a 16-bit number
        frmMain main;
        main.ListView1->setSelectedRow(1);
        QCOMPARE(main.ListView1->itemText(1), QStringLiteral("70000"));
        emit main.xpcmdbutton6->Click();
        QCOMPARE(program.column({QStringLiteral("select id from data1"), {}}, "id"), QVariantList{4464});
    }

    void resizeMovesListAndHint()
    {
        TempProgram program;
        gCurrentUser = QStringLiteral("administrator");
        frmMain main;
        main.show();
        main.resize(813, 557);
        QTRY_COMPARE(main.ListView1->geometry(), QRect(8, 40, 797, 485));
        QCOMPARE(main.lblInfo->y(), 40 + 485 + 10);
        QCOMPARE(main.xpcmdbutton5->geometry(), QRect(616, 8, 89, 25));
        main.resize(10, 10); // too small: the failing sizes stay
        QTRY_COMPARE(main.height(), 10);
        QCOMPARE(main.ListView1->size(), QSize(797, 485));
        QCOMPARE(main.ListView1->header()->sectionSize(0), 42);
    }
};

QTEST_MAIN(TestMainRoad)
#include "tst_mainroad.moc"
