// The record list and its totals, filled by the main window from real queries.
#include "app/Module1.h"
#include "app/Statements.h"
#include "app/frmMain.h"
#include "platform/forms/Clock.h"
#include "platform/forms/ListView.h"
#include "tests/support/Fixtures.h"

#include <QLocale>
#include <QScopeGuard>
#include <QTest>

namespace {
// The user every record in these tests belongs to, unless a test names another. gCurrentUser is
// set to it in init, so the month list shows this user's records.
const QString U = QStringLiteral("ann");
// The date records get by default. recordsThenTheBuiltInTotals shows that records of this date are
// listed while 2003-11-30 is not.
const QString Month = QStringLiteral("2003-12-05");

// The totals rows a listing of records without own categories ends with.
QList<QStringList> builtInTotals(const QString &income, const QString &expense, const QString &net,
                                 const QStringList &salary3, const QStringList &expense4, const QString &other)
{
    // Seven rows, six cells each, with the id cell always empty: two blank rows, a heading, the
    // final totals, then the built-in income categories, the first four built-in expense
    // categories and the other-expense category. For example, income 112.5 and expense 30 give a
    // net of 82.5.
    return {
        {"", "", "", "", "", ""},
        {"", "", "", "", "", ""},
        {"", "以上记录最终统计如下所示", "统计其他日期请用查询功能", "", "", ""},
        {"", "最终合计收入：" + income, "最终合计支出：" + expense, "最终合计金额：" + net, "", ""},
        {"", "合计工资收入：" + salary3[0], "合计兼职收入：" + salary3[1], "合计其他收入：" + salary3[2], "", ""},
        {"", "合计交通支出：" + expense4[0], "合计用餐支出：" + expense4[1], "合计购物支出：" + expense4[2],
         "合计通讯支出：" + expense4[3], ""},
        {"", "合计其他支出：" + other, "", "", "", ""},
    };
}
} // namespace

class TestShowList : public QObject
{
    Q_OBJECT
private:
    // Recreated by init and released by cleanup, so each test starts with its own database file
    // and its own recorder of message boxes.
    std::unique_ptr<TempProgram> program;
    std::unique_ptr<MsgBoxRecorder> boxes;
    std::unique_ptr<frmMain> form;
    // Not recreated between tests, so openMain clears the requests it holds from an earlier test.
    RecordingCharacter character;

    void openMain()
    {
        // Constructing the form lists the month at once: records added before openMain are already
        // in the list when it returns. Character is set only after that, and the boxes are
        // cleared, so the checks see only what later refreshes do.
        form = std::make_unique<frmMain>();
        form->Character = &character;
        character.requests.clear();
        boxes->clear();
    }
    // Flag 0 lists quietly when no rows are found, as noRowsLeavesTheListEmpty shows.
    bool refresh() { return form->ShowList(frmMain::monthQuery(), 0); }
    qint64 add(const QString &type, const QString &money, const QString &memo = QString(), const QString &date = Month)
    {
        return program->addRecord(date, type, money, memo, U);
    }

private slots:
    // Runs before each test.
    void init()
    {
        program = std::make_unique<TempProgram>();
        boxes = std::make_unique<MsgBoxRecorder>();
        gCurrentUser = U;
    }
    // Destroys in the reverse order of creation: the form first, while the recorder and the
    // database it uses still exist.
    void cleanup()
    {
        form.reset();
        boxes.reset();
        program.reset();
    }

    void recordsThenTheBuiltInTotals()
    {
        const qint64 a = add(QStringLiteral("工资收入"), QStringLiteral("12.5"), QStringLiteral("一月"));
        const qint64 b = add(QStringLiteral("工资收入"), QStringLiteral("100"));
        const qint64 c = add(QStringLiteral("通讯支出"), QStringLiteral("30"));
        // This record is of November and bob's is of another user, so neither is listed or
        // counted.
        add(QStringLiteral("工资收入"), QStringLiteral("7"), {}, QStringLiteral("2003-11-30")); // last month
        program->addRecord(Month, QStringLiteral("工资收入"), QStringLiteral("9"), {}, QStringLiteral("bob"));
        openMain();

        // Each record row is id, date, income category, expense category, amount and memo. Income
        // is 12.5 + 100 = 112.5 and expense is 30, so the net is 82.5.
        QList<QStringList> expected = {
            {QString::number(a), Month, "工资收入", "", "12.5", "一月"},
            {QString::number(b), Month, "工资收入", "", "100", ""},
            {QString::number(c), Month, "", "通讯支出", "30", ""},
        };
        expected += builtInTotals("112.5", "30", "82.5", {"112.5", "0", "0"}, {"0", "0", "0", "30"}, "0");
        QCOMPARE(listRows(*form->ListView1), expected);
        QCOMPARE(form->ListView1->selectedRow(), 0);
        QVERIFY(boxes->calls().isEmpty());
    }

    void februaryRunsToDay31AsText()
    {
        Clock::setTodayOverride(QDate(2004, 2, 10));
        // 2004-02-30 and 2004-02-31 are not real dates, but they are listed as December's records
        // are. The March record is not, so the list holds two records and seven totals rows.
        add(QStringLiteral("其他收入"), QStringLiteral("1"), {}, QStringLiteral("2004-02-30"));
        add(QStringLiteral("其他收入"), QStringLiteral("1"), {}, QStringLiteral("2004-02-31"));
        add(QStringLiteral("其他收入"), QStringLiteral("1"), {}, QStringLiteral("2004-03-01"));
        openMain();
        QCOMPARE(form->ListView1->count(), 2 + 7);
    }

    // Every total is the decimal sum of the amounts as typed, so income and
    // expenses that balance to the cent give 0, not a remainder of binary
    // fractions such as 7.105427357601E-15.
    void totalsAreDecimalSumsOfTheAmountsAsTyped_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QStringList>("records"); // category=amount
        QTest::addColumn<QStringList>("cells");   // totals cells, each found by its label
        // Every row but the German one parses the amounts with the C locale.
        const QLocale c(QLocale::C);
        // In binary, 33.3 + 33.3 + 33.4 need not come to exactly 100. The row expects an expense
        // of exactly 100 and a net of exactly 0.
        QTest::newRow("100 split as 33.3, 33.3 and 33.4")
            << c << QStringList{"工资收入=100", "用餐支出=33.3", "用餐支出=33.3", "购物支出=33.4"}
            << QStringList{"最终合计支出：100", "最终合计金额：0"};
        QTest::newRow("0.3 against 0.1 and 0.2")
            << c << QStringList{"用餐支出=0.1", "工资收入=0.3", "用餐支出=0.2"}
            << QStringList{"最终合计收入：0.3", "最终合计支出：0.3", "最终合计金额：0", "合计用餐支出：0.3"};
        QTest::newRow("an exponent form counts by its value")
            << c << QStringList{"工资收入=1e3", "交通支出=999.7", "交通支出=0.3"}
            << QStringList{"合计工资收入：1000", "最终合计金额：0"};
        QTest::newRow("signs and blanks around amounts")
            << c << QStringList{"其他收入= +0.3 ", "其他支出=0.1 ", "其他支出= 0.2"} << QStringList{"最终合计金额：0"};
        QTest::newRow("one category's sum")
            << c << QStringList{"兼职收入=0.3", "兼职收入=-0.1", "兼职收入=-0.2"}
            << QStringList{"合计兼职收入：0", "最终合计收入：0"};
        QTest::newRow("an own category's sum")
            << c << QStringList{"红包=0.3", "红包=-0.1", "红包=-0.2"} << QStringList{"合计红包收入：0"};
        // Amounts typed with a decimal comma are summed by their value, and the totals are shown
        // with a comma too.
        QTest::newRow("German decimal comma")
            << QLocale(QLocale::German, QLocale::Germany) << QStringList{"工资收入=0,3", "通讯支出=0,1", "通讯支出=0,2"}
            << QStringList{"最终合计收入：0,3", "最终合计金额：0"};
    }
    void totalsAreDecimalSumsOfTheAmountsAsTyped()
    {
        QFETCH(QLocale, locale);
        QFETCH(QStringList, records);
        QFETCH(QStringList, cells);
        const QLocale before;
        // Restores the default locale however the test ends, including when a QCOMPARE fails.
        const auto restore = qScopeGuard([&] { QLocale::setDefault(before); });
        QLocale::setDefault(locale);
        // Registered for every row, but only the own-category row has records that use it.
        program->addOwnCategory(QStringLiteral("红包"), 1, U);
        for (const QString &record : records)
            add(record.section('=', 0, 0), record.section('=', 1));
        openMain();
        // The totals rows come right after the record rows, one of which is listed per record.
        const QList<QStringList> totals = listRows(*form->ListView1).mid(int(records.size()));
        for (const QString &cell : cells) {
            // The label keeps the full-width colon, so 最终合计收入： does not match 最终合计金额：. If two
            // cells begin with the label, the last one found is compared.
            const QString label = cell.section(QStringLiteral("："), 0, 0) + QStringLiteral("：");
            QString shown;
            for (const QStringList &row : totals) {
                for (const QString &text : row) {
                    if (text.startsWith(label))
                        shown = text;
                }
            }
            QCOMPARE(shown, cell);
        }
    }

    void ownCategoriesFourToARow()
    {
        const QStringList income = {"奖金", "红包", "利息", "租金", "分红"};
        for (const QString &name : income)
            program->addOwnCategory(name, 1, U);
        program->addOwnCategory(QStringLiteral("书费"), 2, U);
        add(QStringLiteral("红包"), QStringLiteral("5"));
        add(QStringLiteral("分红"), QStringLiteral("2"));
        add(QStringLiteral("书费"), QStringLiteral("3"));
        openMain();
        const QList<QStringList> rows = listRows(*form->ListView1);
        // Own income categories fill four cells to a row, so five of them take two rows. The count
        // is 3 records + 7 built-in rows + 2 own income rows + 1 own expense row = 13.
        QCOMPARE(rows.size(), 3 + 7 + 2 + 1);
        // The own income rows come right after the built-in income row at 3 + 4. The own expense
        // row comes after the other-expense row at 3 + 8.
        QCOMPARE(rows[3 + 5], (QStringList{"", "合计奖金收入：0", "合计红包收入：5", "合计利息收入：0", "合计租金收入：0", ""}));
        QCOMPARE(rows[3 + 6], (QStringList{"", "合计分红收入：2", "", "", "", ""}));
        QCOMPARE(rows[3 + 8][1], QStringLiteral("合计其他支出：0"));
        QCOMPARE(rows[3 + 9], (QStringList{"", "合计书费支出：3", "", "", "", ""}));
        // The net is 5 + 2 income minus 3 expense, which is 4.
        QCOMPARE(rows[3 + 3][3], QStringLiteral("最终合计金额：4"));
        // The 书费 record shows its category in the expense column.
        QCOMPARE(rows[2][3], QStringLiteral("书费"));
    }

    // A record counts once, in one kind: the kind of its name where the name
    // is of one kind among the user's categories, whatever kind is stored with
    // the record; the stored kind where the name is of both kinds, and without
    // one (an older record's 0) the first match: built-in, own income, own expense.
    void eachRecordCountsOnceInOneKind_data()
    {
        // A flag of null is stored as SQL NULL, an empty flag as empty text, and any other flag as
        // an integer.
        QTest::addColumn<QStringList>("own"); // name|flag of the user's own categories; flag "null" for none
        QTest::addColumn<QString>("recordType");
        QTest::addColumn<QVariant>("storedKind");
        QTest::addColumn<QStringList>("categoryCells");
        QTest::addColumn<QStringList>("totals"); // income, expense, net
        const QStringList income{"10", "0", "10"};
        const QStringList expense{"0", "10", "-10"};
        // For example, for 工资收入|2 with a stored 2, the name is built-in income and also own
        // expense, so the stored kind decides. The record lands in the expense column, and the
        // totals are 0, 10 and -10.
        QTest::newRow("own income named as built-in income counts once")
            << QStringList{"工资收入|1"} << "工资收入" << QVariant(1) << QStringList{"工资收入", ""} << income;
        QTest::newRow("built-in name only: a stored 2 does not make it expense")
            << QStringList{} << "工资收入" << QVariant(2) << QStringList{"工资收入", ""} << income;
        QTest::newRow("one own category: its kind, not the stored one")
            << QStringList{"书|2"} << "书" << QVariant(1) << QStringList{"", "书"} << expense;
        QTest::newRow("own expense named as built-in income, stored 1")
            << QStringList{"工资收入|2"} << "工资收入" << QVariant(1) << QStringList{"工资收入", ""} << income;
        QTest::newRow("own expense named as built-in income, stored 2")
            << QStringList{"工资收入|2"} << "工资收入" << QVariant(2) << QStringList{"", "工资收入"} << expense;
        QTest::newRow("own expense named as built-in income, stored 0: built-in first")
            << QStringList{"工资收入|2"} << "工资收入" << QVariant(0) << QStringList{"工资收入", ""} << income;
        QTest::newRow("own income named as built-in expense, stored 0: built-in first")
            << QStringList{"购物支出|1"} << "购物支出" << QVariant(0) << QStringList{"", "购物支出"} << expense;
        QTest::newRow("same name in both kinds, stored 1")
            << QStringList{"杂项|2", "杂项|1"} << "杂项" << QVariant(1) << QStringList{"杂项", ""} << income;
        QTest::newRow("same name in both kinds, stored 2")
            << QStringList{"杂项|1", "杂项|2"} << "杂项" << QVariant(2) << QStringList{"", "杂项"} << expense;
        QTest::newRow("same name in both kinds, stored 0: own income first")
            << QStringList{"杂项|2", "杂项|1"} << "杂项" << QVariant(0) << QStringList{"杂项", ""} << income;
        QTest::newRow("same name in both kinds, stored 7: own income first")
            << QStringList{"杂项|2", "杂项|1"} << "杂项" << QVariant(7) << QStringList{"杂项", ""} << income;
        QTest::newRow("same name in both kinds, no stored kind: own income first")
            << QStringList{"杂项|2", "杂项|1"} << "杂项" << QVariant() << QStringList{"杂项", ""} << income;
        // The category 书 with a trailing blank does not match the record 书, so the record counts
        // nowhere and every total stays 0.
        QTest::newRow("trailing blank matches only itself")
            << QStringList{"书 |2"} << "书" << QVariant(2) << QStringList{"", ""} << QStringList{"0", "0", "0"};
        QTest::newRow("a name stored with a trailing blank counts in its category")
            << QStringList{"书 |2", "书|1"} << "书 " << QVariant(1) << QStringList{"", "书 "} << expense;
        QTest::newRow("letter case counts")
            << QStringList{"Tip|1", "TIP|2"} << "TIP" << QVariant(1) << QStringList{"", "TIP"} << expense;
        QTest::newRow("any flag but 1 is expense")
            << QStringList{"零|0"} << "零" << QVariant(1) << QStringList{"", "零"} << expense;
        QTest::newRow("an empty flag is expense")
            << QStringList{"零|"} << "零" << QVariant(1) << QStringList{"", "零"} << expense;
        QTest::newRow("no flag at all is expense")
            << QStringList{"零|null"} << "零" << QVariant(1) << QStringList{"", "零"} << expense;
    }
    void eachRecordCountsOnceInOneKind()
    {
        QFETCH(QStringList, own);
        QFETCH(QString, recordType);
        QFETCH(QVariant, storedKind);
        QFETCH(QStringList, categoryCells);
        QFETCH(QStringList, totals);
        for (const QString &category : own) {
            const QString flag = category.section('|', 1);
            const QVariant stored = flag == QLatin1String("null") ? QVariant()
                                    : flag.isEmpty()              ? QVariant(QStringLiteral(""))
                                                                  : QVariant(flag.toInt());
            program->exec({QStringLiteral("insert into mytype(type,flag,name) values (?,?,?)"),
                           {category.section('|', 0, 0), stored, U}});
        }
        // The record is first added normally. The next line then overwrites its stored kind, which
        // an invalid QVariant sets to NULL.
        const qint64 id = program->addRecord(Month, recordType, QStringLiteral("10"), {}, U);
        program->exec({QStringLiteral("update data1 set typeflag=? where id=?"), {storedKind, id}});
        openMain();
        // Lists once more, after the load in openMain, and checks that this second listing
        // succeeds too.
        QVERIFY(refresh());
        const QList<QStringList> rows = listRows(*form->ListView1);
        // Cells 2 and 3 of the single record row are its income and expense category cells. At
        // most one of them is filled.
        QCOMPARE(rows[0].mid(2, 2), categoryCells);
        // With one record the totals begin at row 1, so the final totals sit at 1 + 3.
        QCOMPARE(rows[1 + 3][1], "最终合计收入：" + totals[0]);
        QCOMPARE(rows[1 + 3][2], "最终合计支出：" + totals[1]);
        QCOMPARE(rows[1 + 3][3], "最终合计金额：" + totals[2]);
        checkCellsAddUpToTheTotals(rows.mid(1));
    }

    // A family's month in an older file: an own expense category 工资收入
    // beside the built-in one, and 红包 both ways. Each record counts in the
    // kind it was stored with, in one category cell, and the category cells
    // add up to the kind's totals.
    void aMonthOfAmbiguousNamesCountsEachRecordOnce()
    {
        program->addOwnCategory(QStringLiteral("工资收入"), 2, U);
        program->addOwnCategory(QStringLiteral("红包"), 1, U);
        program->addOwnCategory(QStringLiteral("红包"), 2, U);
        program->addRecord(Month, QStringLiteral("工资收入"), QStringLiteral("5000"), {}, U, 1);
        program->addRecord(Month, QStringLiteral("工资收入"), QStringLiteral("3000"), {}, U, 2);
        program->addRecord(Month, QStringLiteral("红包"), QStringLiteral("200"), {}, U, 1);
        program->addRecord(Month, QStringLiteral("红包"), QStringLiteral("500"), {}, U, 2);
        program->addRecord(Month, QStringLiteral("购物支出"), QStringLiteral("12.5"), {}, U, 2);
        openMain();
        const QList<QStringList> rows = listRows(*form->ListView1);
        // Five records, seven built-in rows, one row for the own income 红包 and one for the own
        // expenses 工资收入 and 红包, which makes 14.
        QCOMPARE(rows.size(), 5 + 7 + 1 + 1);
        const QList<QStringList> categories = {{"工资收入", ""}, {"", "工资收入"}, {"红包", ""}, {"", "红包"}, {"", "购物支出"}};
        for (int r = 0; r < 5; ++r)
            QCOMPARE(rows[r].mid(2, 2), categories[r]);
        // Income is 5000 + 200 = 5200, expense is 3000 + 500 + 12.5 = 3512.5, and the net is
        // 1687.5.
        QCOMPARE(rows[5 + 3].mid(1, 3), (QStringList{"最终合计收入：5200", "最终合计支出：3512.5", "最终合计金额：1687.5"}));
        QCOMPARE(rows[5 + 4][1], QStringLiteral("合计工资收入：5000"));
        QCOMPARE(rows[5 + 5][1], QStringLiteral("合计红包收入：200"));
        QCOMPARE(rows[5 + 6][3], QStringLiteral("合计购物支出：12.5"));
        // An own category's label is its name followed by its kind, so the own expense 工资收入 shows
        // as 合计工资收入支出.
        QCOMPARE(rows[5 + 8].mid(1, 2), (QStringList{"合计工资收入支出：3000", "合计红包支出：500"}));
        checkCellsAddUpToTheTotals(rows.mid(5));
    }

    void ownLabelKeepsBuiltInNameAndBlank()
    {
        program->addOwnCategory(QStringLiteral("工资收入"), 1, U);
        program->addOwnCategory(QStringLiteral("书 "), 2, U);
        add(QStringLiteral("工资收入"), QStringLiteral("4"));
        openMain();
        const QList<QStringList> rows = listRows(*form->ListView1);
        // The record counts in the built-in category only.
        QCOMPARE(rows[1 + 4][1], QStringLiteral("合计工资收入：4"));
        // The own income 工资收入 still gets a cell of its own, labelled with the kind added, and
        // stays at 0.
        QCOMPARE(rows[1 + 5][1], QStringLiteral("合计工资收入收入：0"));
        // The label keeps the own category's trailing blank.
        QCOMPARE(rows[1 + 8][1], QStringLiteral("合计书 支出：0"));
    }

    void unmatchedRecordsChangeNothingEvenWithBadAmounts()
    {
        // The category belongs to bob, so for ann the record 旅游 matches no category. Its amount
        // abc is shown but never summed.
        program->addOwnCategory(QStringLiteral("旅游"), 2, QStringLiteral("bob")); // another user's
        const qint64 id = add(QStringLiteral("旅游"), QStringLiteral("abc"), QStringLiteral("游"));
        openMain();
        const QList<QStringList> rows = listRows(*form->ListView1);
        QCOMPARE(rows[0], (QStringList{QString::number(id), Month, "", "", "abc", "游"}));
        QCOMPARE(rows[1 + 3][3], QStringLiteral("最终合计金额：0"));
        QVERIFY(refresh());
        // A listing that succeeds with rows asks the character to stop, then to play explain.
        QCOMPARE(character.requests, (QStringList{"Stop", "Play explain"}));
    }

    void aMatchedRecordWithoutAmountFailsKeepingRowsSoFar()
    {
        add(QStringLiteral("工资收入"), QStringLiteral("1"));
        openMain();
        // Added after openMain, so the load at construction succeeds and only the refresh meets
        // the empty amount.
        const qint64 bad = add(QStringLiteral("工资收入"), QString());
        add(QStringLiteral("工资收入"), QStringLiteral("2"));
        QVERIFY(!refresh());
        QCOMPARE(boxes->calls().size(), 1);
        QCOMPARE(boxes->last().title, QStringLiteral("showlist"));
        QCOMPARE(boxes->last().icon, 0);
        const QList<QStringList> rows = listRows(*form->ListView1);
        QCOMPARE(rows.size(), 2); // the first record, and the failing one with the cells already written
        QCOMPARE(rows[1][0], QString::number(bad));
        // The failing row is already in the list, with its amount cell empty. The record of 2
        // after it is never listed, and no totals are written.
        QCOMPARE(rows[1][4], QString());
        QVERIFY(character.requests.isEmpty());
    }

    // A running sum past the range of a double is an overflow: the listing fails
    // as on any other failure, keeping the rows so far, instead of totalling "INF".
    void sumsPastTheRangeOfADoubleOverflow_data()
    {
        QTest::addColumn<QStringList>("types");
        QTest::addColumn<QStringList>("amounts");
        // Each row overflows a different sum. In the income row, 1e308 + 1e308 exceeds the largest
        // double, about 1.8e308.
        QTest::newRow("income") << QStringList{"工资收入", "兼职收入"} << QStringList{"1e308", "1e308"};
        QTest::newRow("one built-in category") << QStringList{"购物支出", "购物支出"} << QStringList{"-1e308", "-1e308"};
        QTest::newRow("expense") << QStringList{"交通支出", "其他支出"} << QStringList{"1e308", "1.5e308"};
        // Income 1e308 and expense -1e308 each fit, but the net 1e308 - (-1e308) = 2e308 does not.
        QTest::newRow("only the net amount") << QStringList{"工资收入", "用餐支出"} << QStringList{"1e308", "-1e308"};
        // 9e307 + 9e307 = 1.8e308, which is past the largest double, about 1.7977e308, within the
        // own category's sum.
        QTest::newRow("own category") << QStringList{"红包", "红包"} << QStringList{"9e307", "9e307"};
    }
    void sumsPastTheRangeOfADoubleOverflow()
    {
        QFETCH(QStringList, types);
        QFETCH(QStringList, amounts);
        program->addOwnCategory(QStringLiteral("红包"), 1, U);
        // The first record is added before the form opens, so the load succeeds. The overflowing
        // second record comes with the refresh.
        const qint64 first = add(types[0], amounts[0]);
        openMain();
        const qint64 second = add(types[1], amounts[1]);
        add(QStringLiteral("工资收入"), QStringLiteral("1"));
        QVERIFY(!refresh());
        QCOMPARE(boxes->calls().size(), 1);
        QCOMPARE(boxes->last().prompt, QStringLiteral("Overflow"));
        QCOMPARE(boxes->last().title, QStringLiteral("showlist"));
        QCOMPARE(boxes->last().icon, 0);
        const QList<QStringList> rows = listRows(*form->ListView1);
        QCOMPARE(rows.size(), 2); // no totals, no record after the failing one
        QCOMPARE(rows[0][0], QString::number(first));
        QCOMPARE(rows[1][0], QString::number(second));
        QCOMPARE(rows[1][4], amounts[1]);
        // A failed listing makes no request to the character.
        QVERIFY(character.requests.isEmpty());
    }

    void aRejectedQueryKeepsThePreviousList()
    {
        add(QStringLiteral("工资收入"), QStringLiteral("1"));
        openMain();
        const QList<QStringList> before = listRows(*form->ListView1);
        // Fails because the table does not exist. The rows from the load stay as they were.
        QVERIFY(!form->ShowList({QStringLiteral("select * from nosuch"), {}}, 0));
        QCOMPARE(boxes->last().title, QStringLiteral("showlist"));
        QCOMPARE(listRows(*form->ListView1), before);
    }

    void noRowsLeavesTheListEmpty_data()
    {
        QTest::addColumn<short>("flag");
        QTest::addColumn<int>("boxCount");
        QTest::newRow("flag 0, silent") << short(0) << 0;
        QTest::newRow("flag 1, notice") << short(1) << 1;
    }
    void noRowsLeavesTheListEmpty()
    {
        QFETCH(short, flag);
        QFETCH(int, boxCount);
        add(QStringLiteral("工资收入"), QStringLiteral("1"));
        openMain();
        // No records fall in 2010, so the history query returns no rows. Only flag 1 adds the
        // not-found box.
        QVERIFY(form->ShowList(Sql::historyAll(QStringLiteral("2010-01-01"), QStringLiteral("2010-12-31"), U), flag));
        QCOMPARE(form->ListView1->count(), 0);
        QCOMPARE(form->ListView1->selectedRow(), -1);
        // The same two requests are made whether or not the box is shown.
        QCOMPARE(character.requests, (QStringList{"Stop", "Play decline"}));
        QCOMPARE(boxes->calls().size(), boxCount);
        if (boxCount) {
            QCOMPARE(boxes->last().prompt, QStringLiteral("未找到相关记录。"));
            QCOMPARE(boxes->last().title, QStringLiteral("Warning"));
            QCOMPARE(boxes->last().icon, int(vbInformation));
        }
    }

    void aFailingMonthListAtLoadShowsBothBoxes()
    {
        // Without the table of own categories, the listing at construction fails.
        program->exec({QStringLiteral("drop table mytype"), {}});
        openMainExpectingFailure();
    }

private:
    // The totals rows: the income category cells add up to the income total,
    // the expense cells to the expense total, and the net is their difference.
    static void checkCellsAddUpToTheTotals(const QList<QStringList> &totals)
    {
        // Reads the number after the full-width colon.
        const auto number = [](const QString &cell) { return cell.section(QStringLiteral("："), 1).toDouble(); };
        // The final totals are checked before the category cells, and a category cell's kind is
        // taken from the end of its label. Thus 合计工资收入支出 counts as expense and 合计工资收入收入 as income.
        double income = 0, expense = 0, incomeTotal = 0, expenseTotal = 0, net = 0;
        for (const QStringList &row : totals) {
            for (const QString &cell : row) {
                if (cell.startsWith(QStringLiteral("最终合计收入：")))
                    incomeTotal = number(cell);
                else if (cell.startsWith(QStringLiteral("最终合计支出：")))
                    expenseTotal = number(cell);
                else if (cell.startsWith(QStringLiteral("最终合计金额：")))
                    net = number(cell);
                else if (cell.startsWith(QStringLiteral("合计")) && cell.section(QStringLiteral("："), 0, 0).endsWith(QStringLiteral("收入")))
                    income += number(cell);
                else if (cell.startsWith(QStringLiteral("合计")) && cell.section(QStringLiteral("："), 0, 0).endsWith(QStringLiteral("支出")))
                    expense += number(cell);
            }
        }
        // Compared as doubles, so a total has to equal the sum of its category cells as parsed
        // back from the text.
        QCOMPARE(income, incomeTotal);
        QCOMPARE(expense, expenseTotal);
        QCOMPARE(incomeTotal - expenseTotal, net);
    }

    void openMainExpectingFailure()
    {
        // Constructed without openMain, so the boxes from the failed load are kept. There are
        // exactly two: the listing's own error titled showlist, then the display-failure notice
        // under the application title.
        form = std::make_unique<frmMain>();
        QCOMPARE(boxes->calls().size(), 2);
        QCOMPARE(boxes->calls()[0].title, QStringLiteral("showlist"));
        QCOMPARE(boxes->calls()[1].prompt, QStringLiteral("显示失败，请与工程师联系。"));
        QCOMPARE(boxes->calls()[1].title, kApplicationTitle);
        QCOMPARE(boxes->calls()[1].icon, 0);
    }
};

QTEST_MAIN(TestShowList)
#include "tst_showlist.moc"
