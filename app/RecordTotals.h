#pragma once

#include "app/Categories.h"
#include "platform/forms/Values.h"

#include <QHash>
#include <QString>
#include <QVariant>
#include <array>
#include <vector>

// The sums behind the record list. Every record counts once, in one kind, in
// one category: where its category name names one kind among the signed-in
// user's categories (the built-in ones and the user's own), that kind; where
// the name is an income and an expense category at once, the kind stored with
// the record, and failing that the first match in the order built-in names,
// own income, own expense. Names are compared exactly. The record adds to its
// kind's total, to the net, and to the first category of that kind bearing
// its name (a built-in one before an own one).
// Each sum is the exact decimal sum of the amounts as typed, so income and
// expenses that balance give 0; once an amount or the sum outgrows 128 bits,
// that sum goes on as the plain double sum.
class RecordTotals
{
public:
    struct Own {
        QString name;
        DecimalSum sum;
    };

    RecordTotals() = default;
    // The categories point into the sums.
    RecordTotals(const RecordTotals &) = delete;
    RecordTotals &operator=(const RecordTotals &) = delete;

    // The user's own categories, in the order the database returned them, all
    // before the first record.
    void addOwnIncome(const QString &name) { m_ownIncome.push_back({name, {}}); }
    void addOwnExpense(const QString &name) { m_ownExpense.push_back({name, {}}); }
    int ownIncomeCount() const { return int(m_ownIncome.size()); }
    int ownExpenseCount() const { return int(m_ownExpense.size()); }

    // Where one record counts: its kind, Neither where it counts nowhere, and
    // the category sum it adds to.
    struct Placement {
        Categories::Kind kind = Categories::Neither;
        DecimalSum *category = nullptr;
    };
    // Classifies one record without touching its amount. storedKind is the
    // record's typeflag, read only where the name is of both kinds.
    Placement place(const QVariant &type, const QVariant &storedKind);
    // Adds a record's amount where it was placed; a record placed nowhere adds
    // nothing and its amount is not converted. A failed conversion raises, and
    // so does a sum that leaves the range of a double (Overflow).
    void add(const Placement &placement, const QVariant &money);

    // The totals rows below the records: the 日期, 收入类别, 支出类别 and 金额
    // cells of each row.
    using Row = std::array<QString, 4>;
    std::vector<Row> rows() const;

    double incomeTotal() const { return m_income.value(); }
    double expenseTotal() const { return m_expense.value(); }
    double net() const { return m_net.value(); }

private:
    enum BuiltIn { Salary, PartTime, OtherIncome, Transport, Phone, Meals, Shopping, OtherExpense, BuiltInCount };

    // What one name names among the user's categories: the category sum an
    // income record of that name adds to, the one an expense record adds to
    // (none where the name is not of that kind), and the kind of its first match.
    struct Named {
        DecimalSum *income = nullptr;
        DecimalSum *expense = nullptr;
        bool firstIsIncome = false;
    };
    void nameCategories();

    NumberReader m_numbers; // the locale as the listing began
    std::vector<Own> m_ownIncome;
    std::vector<Own> m_ownExpense;
    std::array<DecimalSum, BuiltInCount> m_builtIn{};
    QHash<QString, Named> m_named; // made at the first record
    bool m_namesMade = false;
    DecimalSum m_income;
    DecimalSum m_expense;
    DecimalSum m_net;
};
