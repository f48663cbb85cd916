#pragma once

#include <QString>
#include <QVariant>
#include <array>

// The categories every user has, and the kind of a user's own category.
namespace Categories {

enum Kind : short { Neither = 0, Income = 1, Expense = 2 };

struct BuiltIn {
    const char *name;
    Kind kind;
};

// The eight built-in categories, in the order the record list classifies
// records: the three income categories first.
inline constexpr std::array<BuiltIn, 8> kBuiltIns = {{
    {"工资收入", Income},
    {"兼职收入", Income},
    {"其他收入", Income},
    {"交通支出", Expense},
    {"通讯支出", Expense},
    {"用餐支出", Expense},
    {"购物支出", Expense},
    {"其他支出", Expense},
}};

// The history's fixed choices, listed before the categories: every record,
// every income record, every expense record. No own category takes their names,
// since the history would run the fixed query for such a category.
inline constexpr const char *kHistoryAll = "所有项目";
inline constexpr const char *kHistoryIncome = "所有收入";
inline constexpr const char *kHistoryExpense = "所有支出";
inline constexpr std::array<const char *, 3> kHistoryChoices = {kHistoryAll, kHistoryIncome, kHistoryExpense};

// The kind of a built-in name, compared exactly; Neither for any other name.
Kind builtInKind(const QString &name);

// Whether the name is a built-in category's or a fixed history choice's,
// compared exactly: a name no own category may have.
bool isReservedName(const QString &name);

// The kind of an own category from the flag of its row: income where the flag
// is the number 1, expense for anything else (2 as a rule, but also 0, another
// number, a text or no value), as the record list counts it.
Kind ownKind(const QVariant &flag);

} // namespace Categories
