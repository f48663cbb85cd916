/*
 * Places each listed record in a kind and a category sum, and builds the totals rows below the
 * list. place looks the record's name up in a table that is made on first use from the built-in
 * and own categories. It reads the stored typeflag only where a name is of both kinds. add then
 * converts the amount and adds it to the category, the kind's total and the net. rows lays the
 * sums out as four-cell rows, each kind's own categories after its built-in ones.
 */
#include "app/RecordTotals.h"

#include "app/Categories.h"
#include "platform/forms/Values.h"

namespace {
QString labelled(const QString &label, const DecimalSum &sum) { return label + numberText(sum.value()); }

// Own categories four to a row, an empty name keeping its place.
void appendOwnRows(std::vector<RecordTotals::Row> &rows, const std::vector<RecordTotals::Own> &own,
                   const QString &suffix)
{
    for (size_t k = 0; k < own.size(); ++k) {
        // A new row starts at every fourth category, so six own categories fill one row and two
        // cells of a second.
        if (k % 4 == 0)
            rows.emplace_back();
        if (!own[k].name.isEmpty())
            rows.back()[k % 4] = labelled(QStringLiteral("合计") + own[k].name + suffix, own[k].sum);
    }
}

// The kind stored with a record, where it is one: 1 or 2.
Categories::Kind storedKindOf(const QVariant &typeflag)
{
    bool ok = false;
    // A value that does not convert, or any number other than 1 or 2, counts as no stored kind.
    const double kind = typeflag.toDouble(&ok);
    if (ok && kind == 1)
        return Categories::Income;
    if (ok && kind == 2)
        return Categories::Expense;
    return Categories::Neither;
}
} // namespace

// Every name the user's categories bear, once, in the classification order:
// the built-in names, then the own income and the own expense categories.
void RecordTotals::nameCategories()
{
    const auto name = [this](const QString &text, bool income) -> Named & {
        // A name that is already in the table keeps its entry, so firstIsIncome holds the kind of
        // its earliest match.
        auto it = m_named.find(text);
        if (it == m_named.end())
            it = m_named.insert(text, Named{nullptr, nullptr, income});
        return *it;
    };
    static_assert(Categories::kBuiltIns.size() == BuiltInCount);
    for (size_t b = 0; b < Categories::kBuiltIns.size(); ++b) {
        const bool income = Categories::kBuiltIns[b].kind == Categories::Income;
        Named &named = name(QString::fromUtf8(Categories::kBuiltIns[b].name), income);
        (income ? named.income : named.expense) = &m_builtIn[b];
    }
    for (Own &own : m_ownIncome) {
        Named &named = name(own.name, true);
        // Only the first own income category of a name gets its records, and only where no
        // built-in income category has that name; later ones of the same name stay at zero.
        if (!named.income)
            named.income = &own.sum;
    }
    for (Own &own : m_ownExpense) {
        Named &named = name(own.name, false);
        if (!named.expense)
            named.expense = &own.sum;
    }
    m_namesMade = true;
}

RecordTotals::Placement RecordTotals::place(const QVariant &type, const QVariant &storedKind)
{
    if (type.isNull())
        return {}; // a null name equals nothing
    if (!m_namesMade)
        nameCategories();
    const auto found = m_named.constFind(type.toString());
    if (found == m_named.constEnd())
        return {}; // neither a built-in nor an own category of the user

    const Named &named = *found;
    bool income = named.income != nullptr;
    if (named.income && named.expense) {
        const Categories::Kind stored = storedKindOf(storedKind);
        // Where a name is of both kinds, a stored 2 sends the record to expense, and a missing or
        // other flag sends it to the kind of the first match.
        income = stored == Categories::Neither ? named.firstIsIncome : stored == Categories::Income;
    }
    if (income)
        return {Categories::Income, named.income};
    return {Categories::Expense, named.expense};
}

void RecordTotals::add(const Placement &placement, const QVariant &money)
{
    if (placement.kind == Categories::Neither)
        return;
    const DecimalNumber amount = m_numbers.decimal(money);
    placement.category->add(amount);
    if (placement.kind == Categories::Income) {
        m_income.add(amount);
        m_net.add(amount);
    } else {
        m_expense.add(amount);
        m_net.subtract(amount);
    }
}

std::vector<RecordTotals::Row> RecordTotals::rows() const
{
    // The rows begin with two empty rows, and the heading row follows them.
    std::vector<Row> rows(2);
    rows.push_back({QStringLiteral("以上记录最终统计如下所示"), QStringLiteral("统计其他日期请用查询功能"), {}, {}});
    rows.push_back({labelled(QStringLiteral("最终合计收入："), m_income),
                    labelled(QStringLiteral("最终合计支出："), m_expense),
                    labelled(QStringLiteral("最终合计金额："), m_net), {}});
    rows.push_back({labelled(QStringLiteral("合计工资收入："), m_builtIn[Salary]),
                    labelled(QStringLiteral("合计兼职收入："), m_builtIn[PartTime]),
                    labelled(QStringLiteral("合计其他收入："), m_builtIn[OtherIncome]), {}});
    appendOwnRows(rows, m_ownIncome, QStringLiteral("收入："));
    rows.push_back({labelled(QStringLiteral("合计交通支出："), m_builtIn[Transport]),
                    labelled(QStringLiteral("合计用餐支出："), m_builtIn[Meals]),
                    labelled(QStringLiteral("合计购物支出："), m_builtIn[Shopping]),
                    labelled(QStringLiteral("合计通讯支出："), m_builtIn[Phone])});
    rows.push_back({labelled(QStringLiteral("合计其他支出："), m_builtIn[OtherExpense]), {}, {}, {}});
    appendOwnRows(rows, m_ownExpense, QStringLiteral("支出："));
    return rows;
}
