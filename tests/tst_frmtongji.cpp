// The history query dialog and the main window listing its query.
#include "app/Module1.h"
#include "app/frmMain.h"
#include "app/frmtongji.h"
#include "controls/xpcmdbutton.h"
#include "platform/forms/Application.h"
#include "platform/forms/Clock.h"
#include "platform/forms/ListView.h"
#include "platform/forms/Modal.h"
#include "tests/support/Fixtures.h"

#include <QComboBox>
#include <QTest>

namespace {
const QString kAdmin = QStringLiteral("administrator");

// The memos of the record rows of the list (the totals rows have no number),
// sorted: without "order by" the rows come in the engine's order.
QStringList listedMemos(const ListView &list)
{
    QStringList memos;
    for (const QStringList &row : listRows(list)) {
        if (!row[0].isEmpty())
            memos << row[5];
    }
    memos.sort();
    return memos;
}

// Lists one entry of the history dialog over its preset dates, through the main window.
void listHistory(frmMain &main, int choice)
{
    pushModalScript([choice](QDialog *d) {
        auto *dialog = qobject_cast<frmtongji *>(d);
        // QVERIFY fails by returning from the enclosing function, so inside this lambda it leaves
        // only the script. The failure is still recorded and fails the test, but the caller goes
        // on to the click.
        QVERIFY(dialog);
        // The index follows the Combo2 order checked in designAndPresets. Indices 0 to 2 are the
        // kinds, 3 to 10 are the built-in categories, and 11 onward are the user's own categories
        // in the order they were added.
        dialog->Combo2->setCurrentIndex(choice);
        emit dialog->xpcmdbutton1->Click();
    });
    // The script is queued before this click, so it is waiting when the button opens the dialog
    // modally. By the time the call returns, the dialog's query has been listed in ListView1.
    main.xpcmdbutton3_Click();
}

// These are the six date combo texts exactly as the combos show them, with zero-padded months and
// days such as "01".
struct Range {
    QString fromYear, fromMonth, fromDay, toYear, toMonth, toDay;
};

// The category is chosen first and the dates after it. On a non-editable QComboBox, a text that is
// not among the items leaves that combo's selection unchanged.
void choose(frmtongji &dialog, int choice, const Range &range)
{
    dialog.Combo2->setCurrentIndex(choice);
    dialog.Cn1->setCurrentText(range.fromYear);
    dialog.Cy1->setCurrentText(range.fromMonth);
    dialog.Cr1->setCurrentText(range.fromDay);
    dialog.Cn2->setCurrentText(range.toYear);
    dialog.Cy2->setCurrentText(range.toMonth);
    dialog.Cr2->setCurrentText(range.toDay);
}
} // namespace

// Registering Range as a metatype lets QTest::addColumn<Range> and QFETCH carry it through the
// data table.
Q_DECLARE_METATYPE(Range)

class TestFrmtongji : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { installFormsStyle(); }

    void designAndPresets()
    {
        TempProgram program;
        gCurrentUser = kAdmin;
        // Flag 2 puts "书费" among the expense categories. It belongs to the current user, so it
        // becomes item 11. "红包" belongs to another user and must not appear.
        program.addOwnCategory(QStringLiteral("书费"), 2, kAdmin);
        program.addOwnCategory(QStringLiteral("红包"), 1, QStringLiteral("someone else"));
        frmtongji dialog;
        QCOMPARE(dialog.windowTitle(), QStringLiteral("历史查询"));
        QCOMPARE(dialog.size(), QSize(291, 153));
        QCOMPARE(dialog.xpcmdbutton2->geometry(), QRect(184, 120, 65, 25));
        QCOMPARE(listItems(*dialog.Combo2), QStringList({"所有项目", "所有支出", "所有收入", "工资收入", "兼职收入", "其他收入", "用餐支出",
                                       "通讯支出", "交通支出", "购物支出", "其他支出", "书费"}));
        QCOMPARE(dialog.Combo2->currentIndex(), 0);
        const QStringList range = {dialog.Cn1->currentText(), dialog.Cy1->currentText(), dialog.Cr1->currentText(),
                                   dialog.Cn2->currentText(), dialog.Cy2->currentText(), dialog.Cr2->currentText()};
        QCOMPARE(range, QStringList({"2003", "01", "01", "2010", "12", "31"}));
        // Nothing is built until "确定" is clicked.
        QVERIFY(dialog.QuerySql.isEmpty());
    }

    // The year lists run from 2003 to 2010 or to the current year when that is
    // later; "确定" with the preset range then lists a record of today.
    void presetRangeReachesTheCurrentYear_data()
    {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QString>("lastYear");
        QTest::addColumn<QStringList>("memos");
        const QStringList fixedYears = {"2003", "2010"};
        QTest::newRow("inside the fixed years") << QDate(2005, 6, 15) << "2010" << (fixedYears + QStringList{"today"});
        QTest::newRow("a later year") << QDate(2026, 12, 14) << "2026" << (fixedYears + QStringList{"2026", "today"});
        const QDate now = QDate::currentDate();
        QStringList reached = fixedYears;
        // The last year is qMax(2010, current year), so the record dated 2026-12-14 falls inside
        // the preset range only once the real year reaches 2026.
        if (now.year() >= 2026)
            reached << "2026";
        QTest::newRow("this year") << now << QString::number(qMax(2010, now.year())) << (reached << "today");
        // A "today" of 2001 lies before the 2003-01-01 start. Its record is therefore outside the
        // range, and the year lists keep 2003 to 2010.
        QTest::newRow("before the first year") << QDate(2001, 3, 1) << "2010" << fixedYears;
    }
    void presetRangeReachesTheCurrentYear()
    {
        QFETCH(QDate, today);
        QFETCH(QString, lastYear);
        QFETCH(QStringList, memos);
        TempProgram program;
        Clock::setTodayOverride(today);
        gCurrentUser = kAdmin;
        program.addRecord("2003-01-01", "工资收入", "1", "2003", kAdmin, 1);
        program.addRecord("2010-12-31", "工资收入", "1", "2010", kAdmin, 1);
        program.addRecord("2026-12-14", "工资收入", "1", "2026", kAdmin, 1);
        program.addRecord(today.toString(QStringLiteral("yyyy-MM-dd")), "工资收入", "1", "today", kAdmin, 1);
        // boxes.calls() is checked in other tests to assert that no message box appeared.
        MsgBoxRecorder boxes;
        frmMain main;

        QStringList range;
        QStringList fromYears;
        QStringList toYears;
        // The values are captured by reference and read while the dialog is still open. They are
        // compared only after the click returns.
        pushModalScript([&](QDialog *d) {
            auto *dialog = qobject_cast<frmtongji *>(d);
            QVERIFY(dialog);
            fromYears = listItems(*dialog->Cn1);
            toYears = listItems(*dialog->Cn2);
            range = QStringList{dialog->Cn1->currentText(), dialog->Cy1->currentText(), dialog->Cr1->currentText(),
                                dialog->Cn2->currentText(), dialog->Cy2->currentText(), dialog->Cr2->currentText()};
            emit dialog->xpcmdbutton1->Click();
        });
        main.xpcmdbutton3_Click();

        QStringList years;
        // For example, a lastYear of "2026" gives the 24 entries "2003" through "2026".
        for (int year = 2003; year <= lastYear.toInt(); ++year)
            years << QString::number(year);
        QCOMPARE(fromYears, years);
        QCOMPARE(toYears, years);
        QCOMPARE(range, QStringList({"2003", "01", "01", lastYear, "12", "31"}));
        memos.sort();
        QCOMPARE(listedMemos(*main.ListView1), memos);
    }

    void query_data()
    {
        QTest::addColumn<int>("choice");
        QTest::addColumn<Range>("range");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QVariantList>("values");
        QTest::addColumn<QStringList>("memos");
        const Range all{"2003", "01", "01", "2010", "12", "31"};
        // The apostrophe would break the statement if the name were spliced into its text. Every
        // case expects the name as a bound value instead.
        const QString user = QStringLiteral("o'neil");
        // The 2011 record is past 2010-12-31, and the "o'neil " record's name ends in a space, so
        // neither matches. The other five records of this user are listed.
        QTest::newRow("everything, both ends included")
            << 0 << all << "select * from data1 where (dtime>=? collate nocase and dtime<=? collate nocase and name=? collate nocase)"
            << QVariantList{"2003-01-01", "2010-12-31", user}
            << QStringList{"first day", "last day", "kind 0", "quoted", "like wildcard"};
        // The statement carries no kind condition, so kind filtering happens after the query.
        // "last day" and "quoted" have typeflag 2. "kind 0" (旅游) is dropped.
        QTest::newRow("expense: every record of the dates, those counted as expense listed")
            << 1 << all << "select * from data1 where (dtime>=? collate nocase and dtime<=? collate nocase and name=? collate nocase)"
            << QVariantList{"2003-01-01", "2010-12-31", user} << QStringList{"last day", "quoted"};
        QTest::newRow("income: every record of the dates, those counted as income listed")
            << 2 << all << "select * from data1 where (dtime>=? collate nocase and dtime<=? collate nocase and name=? collate nocase)"
            << QVariantList{"2003-01-01", "2010-12-31", user} << QStringList{"first day"};
        // Item 10 is "其他支出". Moving the ends in by one day, to 2003-01-02 and 2010-12-30, drops
        // the 2010-12-31 "last day" record, which is the only 其他支出 one. The text has two spaces
        // before "and name".
        QTest::newRow("one category, two blanks")
            << 10 << Range{"2003", "01", "02", "2010", "12", "30"}
            << "select * from data1 where (dtime>=? collate nocase and dtime<=? collate nocase and type=? collate nocase  and name=? collate nocase)"
            << QVariantList{"2003-01-02", "2010-12-30", "其他支出", user} << QStringList{};
        // The type is bound and compared with "=", so "it's 50" is not matched even though its
        // text shares the "it's 5" prefix.
        QTest::newRow("category with quote and % found exactly")
            << 11 << all << "select * from data1 where (dtime>=? collate nocase and dtime<=? collate nocase and type=? collate nocase  and name=? collate nocase)"
            << QVariantList{"2003-01-01", "2010-12-31", "it's 5%", user} << QStringList{"quoted"};
        // Item 12 is the user's own category named "所有收入". The expected statement has no type
        // condition, and only the income record "first day" is listed.
        QTest::newRow("own category named as a fixed choice")
            << 12 << all << "select * from data1 where (dtime>=? collate nocase and dtime<=? collate nocase and name=? collate nocase)"
            << QVariantList{"2003-01-01", "2010-12-31", user} << QStringList{"first day"};
        // The ends are bound as chosen without swapping, so dtime>=2010-12-31 and
        // dtime<=2003-01-01 match no row.
        QTest::newRow("from after to")
            << 0 << Range{"2010", "12", "31", "2003", "01", "01"}
            << "select * from data1 where (dtime>=? collate nocase and dtime<=? collate nocase and name=? collate nocase)"
            << QVariantList{"2010-12-31", "2003-01-01", user} << QStringList{};
    }
    // "确定" leaves the statement and its values; the main window lists its rows.
    void query()
    {
        QFETCH(int, choice);
        QFETCH(Range, range);
        QFETCH(QString, text);
        QFETCH(QVariantList, values);
        QFETCH(QStringList, memos);
        TempProgram program;
        const QString user = QStringLiteral("o'neil");
        gCurrentUser = user;
        // The order of these two calls fixes their Combo2 indices at 11 and 12.
        program.addOwnCategory(QStringLiteral("it's 5%"), 2, user);
        program.addOwnCategory(QStringLiteral("所有收入"), 2, user);
        program.addRecord("2003-01-01", "工资收入", "1", "first day", user, 1);
        program.addRecord("2010-12-31", "其他支出", "2", "last day", user, 2);
        program.addRecord("2005-06-15", "旅游", "3", "kind 0", user, 0);
        program.addRecord("2005-06-16", "it's 5%", "4", "quoted", user, 2);
        program.addRecord("2005-06-17", "it's 50", "5", "like wildcard", user, 0);
        program.addRecord("2011-01-01", "工资收入", "6", "outside the years", user, 1);
        // This record's owner differs from user only by a trailing space. It must stay out of
        // every case.
        program.addRecord("2005-06-15", "工资收入", "7", "another user", "o'neil ", 1);
        MsgBoxRecorder boxes;
        frmMain main;

        BoundSql built;
        pushModalScript([&](QDialog *d) {
            auto *dialog = qobject_cast<frmtongji *>(d);
            QVERIFY(dialog);
            choose(*dialog, choice, range);
            emit dialog->xpcmdbutton1->Click();
            // "确定" must hide the dialog. The statement is copied while the dialog object still
            // exists.
            QVERIFY(!dialog->isVisible());
            built = dialog->QuerySql;
        });
        main.xpcmdbutton3_Click();

        QCOMPARE(built.text, text);
        QCOMPARE(built.values, values);
        memos.sort();
        QCOMPARE(listedMemos(*main.ListView1), memos);
        // No case may raise a message box, including the empty results.
        QVERIFY(boxes.calls().isEmpty());
    }

    // The kind lists and each category list show exactly what the month list
    // counts there, in an older file whose records carry every stored kind:
    // 0, none, a text, the other kind, and a name of both kinds. A record
    // whose category is gone is listed only among all records.
    void kindAndCategoryListsShowWhatTheMonthListCounts_data()
    {
        QTest::addColumn<int>("choice");
        QTest::addColumn<QStringList>("memos");
        QTest::addColumn<QString>("income");
        QTest::addColumn<QString>("expense");
        const QStringList everything{"Gift as 2", "salary as 0", "meal as none", "meal as text", "红包 as 1",
                                     "红包 as 2", "红包 as none", "gone", "Tip as 1", "奖金 as 0", "gift",
                                     "TIP as 2"};
        // Income is 373.6 = 66.6 + 100 + 200 + 7 (Gift, salary, 红包 as 1 and 红包 as none). Expense
        // is 90 = 20 + 5 + 50 + 3 + 8 + 4. "gone" and "gift" count toward neither.
        QTest::newRow("所有项目") << 0 << everything << "373.6" << "90";
        QTest::newRow("所有支出") << 1
                              << QStringList{"meal as none", "meal as text", "红包 as 2", "Tip as 1", "奖金 as 0", "TIP as 2"}
                              << "0" << "90";
        QTest::newRow("所有收入") << 2 << QStringList{"Gift as 2", "salary as 0", "红包 as 1", "红包 as none"} << "373.6"
                              << "0";
        QTest::newRow("built-in 工资收入") << 3 << QStringList{"salary as 0"} << "100" << "0";
        QTest::newRow("built-in 用餐支出") << 6 << QStringList{"meal as none", "meal as text"} << "0" << "25";
        QTest::newRow("Gift, stored as expense, now income") << 11 << QStringList{"Gift as 2"} << "66.6" << "0";
        QTest::newRow("红包 as income") << 12 << QStringList{"红包 as 1", "红包 as none"} << "207" << "0";
        QTest::newRow("红包 as expense") << 13 << QStringList{"红包 as 2"} << "0" << "50";
        QTest::newRow("own 工资收入 beside the built-in") << 14 << QStringList{} << "" << "";
        QTest::newRow("Tip") << 15 << QStringList{"Tip as 1"} << "0" << "3";
        QTest::newRow("Tip again") << 16 << QStringList{} << "" << "";
        QTest::newRow("奖金 without a flag") << 17 << QStringList{"奖金 as 0"} << "0" << "8";
        QTest::newRow("TIP, beside Tip") << 18 << QStringList{"TIP as 2"} << "0" << "4";
    }
    void kindAndCategoryListsShowWhatTheMonthListCounts()
    {
        QFETCH(int, choice);
        QFETCH(QStringList, memos);
        QFETCH(QString, income);
        QFETCH(QString, expense);
        TempProgram program;
        Clock::setTodayOverride(QDate(2003, 12, 10));
        gCurrentUser = kAdmin;
        // The rows are inserted straight into mytype so that a null flag and repeated names can be
        // stored. Insertion order gives Combo2 items 11 to 18: Gift, 红包, 红包, 工资收入, Tip, Tip, 奖金,
        // TIP.
        for (const auto &[name, flag] : std::initializer_list<std::pair<const char *, QVariant>>{
                 {"Gift", 1}, {"红包", 1}, {"红包", 2}, {"工资收入", 1}, {"Tip", 2}, {"Tip", 2}, {"奖金", QVariant()}, {"TIP", 2}})
            program.exec({QStringLiteral("insert into mytype(type,flag,name) values (?,?,?)"),
                          {QString::fromUtf8(name), flag, kAdmin}});
        const struct {
            const char *type;
            const char *money;
            const char *memo;
            QVariant kind;
        } records[] = {{"Gift", "66.6", "Gift as 2", 2},        {"工资收入", "100", "salary as 0", 0},
                       {"用餐支出", "20", "meal as none", {}},  {"用餐支出", "5", "meal as text", "x"},
                       {"红包", "200", "红包 as 1", 1},         {"红包", "50", "红包 as 2", 2},
                       {"红包", "7", "红包 as none", {}},       {"旧类别", "9", "gone", 1},
                       {"Tip", "3", "Tip as 1", 1},             {"奖金", "8", "奖金 as 0", 0},
                       {"gift", "1", "gift", 1},                {"TIP", "4", "TIP as 2", 2}};
        for (const auto &r : records) {
            const qint64 id = program.addRecord(QStringLiteral("2003-12-05"), QString::fromUtf8(r.type),
                                                QString::fromUtf8(r.money), QString::fromUtf8(r.memo), kAdmin);
            // typeflag is overwritten after addRecord so the record can hold 0, null, the text
            // "x", or a kind that disagrees with its category's flag.
            program.exec({QStringLiteral("update data1 set typeflag=? where id=?"), {r.kind, id}});
        }
        MsgBoxRecorder boxes;
        frmMain main;
        QCOMPARE(totalsCell(*main.ListView1, QStringLiteral("最终合计收入：")), QStringLiteral("最终合计收入：373.6"));
        QCOMPARE(totalsCell(*main.ListView1, QStringLiteral("最终合计支出：")), QStringLiteral("最终合计支出：90"));

        // listHistory confirms the preset 2003 to 2010 range, which covers 2003-12-05 along with
        // the chosen entry.
        listHistory(main, choice);
        memos.sort();
        QCOMPARE(listedMemos(*main.ListView1), memos);
        const auto total = [](const QString &label, const QString &value) {
            return value.isEmpty() ? QString() : label + value;
        };
        QCOMPARE(totalsCell(*main.ListView1, QStringLiteral("最终合计收入：")), total(QStringLiteral("最终合计收入："), income));
        QCOMPARE(totalsCell(*main.ListView1, QStringLiteral("最终合计支出：")), total(QStringLiteral("最终合计支出："), expense));
        QVERIFY(boxes.calls().isEmpty());
    }

    void cancelLeavesTheList_data()
    {
        QTest::addColumn<bool>("closeBox");
        QTest::newRow("取消") << false;
        QTest::newRow("close box") << true;
    }
    void cancelLeavesTheList()
    {
        QFETCH(bool, closeBox);
        TempProgram program;
        gCurrentUser = kAdmin;
        program.addRecord("2003-12-01", "工资收入", "1", "this month", kAdmin, 1);
        program.addRecord("2004-01-01", "工资收入", "1", "next year", kAdmin, 1);
        frmMain main;
        // This snapshot is taken before the dialog opens, and the list must match it exactly after
        // cancelling.
        const QList<QStringList> before = listRows(*main.ListView1);

        bool emptyAfter = false;
        pushModalScript([&](QDialog *d) {
            auto *dialog = qobject_cast<frmtongji *>(d);
            QVERIFY(dialog);
            // If confirmed, a from-year of 2004 would leave only "next year". Cancelling must
            // discard the change.
            dialog->Cn1->setCurrentText(QStringLiteral("2004"));
            if (closeBox)
                dialog->close();
            else
                emit dialog->xpcmdbutton2->Click();
            // Both "取消" and the close box must leave QuerySql unset. The main window then has
            // nothing to list.
            emptyAfter = dialog->QuerySql.isEmpty();
        });
        main.xpcmdbutton3_Click();

        QVERIFY(emptyAfter);
        QCOMPARE(listRows(*main.ListView1), before);
        QCOMPARE(listedMemos(*main.ListView1), QStringList{"this month"});
    }
};

QTEST_MAIN(TestFrmtongji)
#include "tst_frmtongji.moc"
