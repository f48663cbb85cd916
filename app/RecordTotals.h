#pragma once

#include "platform/forms/Values.h"

#include <QString>
#include <QVariant>
#include <array>
#include <vector>

// The sums behind the record list: every record is classified by its category
// name alone (the built-in names, then the user's own categories, each matching
// own entry counting once more), and its amount is added to the running sums.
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

    // The user's own categories, in the order the database returned them.
    void addOwnIncome(const QString &name) { m_ownIncome.push_back({name, {}}); }
    void addOwnExpense(const QString &name) { m_ownExpense.push_back({name, {}}); }
    int ownIncomeCount() const { return int(m_ownIncome.size()); }
    int ownExpenseCount() const { return int(m_ownExpense.size()); }

    // Classifies one record and adds its amount where it matches. The amount is
    // converted only when something matches; a failed conversion raises, and so
    // does a sum that leaves the range of a double (Overflow).
    // Sets which category cells the record's row shows.
    void addRecord(const QVariant &type, const QVariant &money, bool *showIncome, bool *showExpense);

    // The totals rows below the records: the 日期, 收入类别, 支出类别 and 金额
    // cells of each row.
    using Row = std::array<QString, 4>;
    std::vector<Row> rows() const;

    double incomeTotal() const { return m_income.value(); }
    double expenseTotal() const { return m_expense.value(); }
    double net() const { return m_net.value(); }

private:
    enum BuiltIn { Salary, PartTime, OtherIncome, Transport, Phone, Meals, Shopping, OtherExpense, BuiltInCount };

    NumberReader m_numbers; // the locale as the listing began
    std::vector<Own> m_ownIncome;
    std::vector<Own> m_ownExpense;
    std::array<DecimalSum, BuiltInCount> m_builtIn{};
    DecimalSum m_income;
    DecimalSum m_expense;
    DecimalSum m_net;
};
