#include "app/RecordTotals.h"

#include "platform/forms/Values.h"

namespace {
// The built-in names in the order records are classified; the first three are income.
const QString kBuiltInNames[] = {
    QStringLiteral("工资收入"), QStringLiteral("兼职收入"), QStringLiteral("其他收入"), QStringLiteral("交通支出"),
    QStringLiteral("通讯支出"), QStringLiteral("用餐支出"), QStringLiteral("购物支出"), QStringLiteral("其他支出"),
};
constexpr int kFirstExpense = 3;

QString labelled(const QString &label, const DecimalSum &sum) { return label + numberText(sum.value()); }

// Own categories four to a row, an empty name keeping its place.
void appendOwnRows(std::vector<RecordTotals::Row> &rows, const std::vector<RecordTotals::Own> &own,
                   const QString &suffix)
{
    for (size_t k = 0; k < own.size(); ++k) {
        if (k % 4 == 0)
            rows.emplace_back();
        if (!own[k].name.isEmpty())
            rows.back()[k % 4] = labelled(QStringLiteral("合计") + own[k].name + suffix, own[k].sum);
    }
}
} // namespace

void RecordTotals::addRecord(const QVariant &type, const QVariant &money, bool *showIncome, bool *showExpense)
{
    *showIncome = false;
    *showExpense = false;
    if (type.isNull())
        return; // a null name equals nothing
    const QString name = type.toString();

    for (int b = 0; b < BuiltInCount; ++b) {
        if (name != kBuiltInNames[b])
            continue;
        const DecimalNumber amount = m_numbers.decimal(money);
        m_builtIn[size_t(b)].add(amount);
        if (b < kFirstExpense) {
            *showIncome = true;
            m_income.add(amount);
            m_net.add(amount);
        } else {
            *showExpense = true;
            m_expense.add(amount);
            m_net.subtract(amount);
        }
        break;
    }
    for (Own &own : m_ownIncome) {
        if (own.name != name)
            continue;
        const DecimalNumber amount = m_numbers.decimal(money);
        *showIncome = true;
        m_net.add(amount);
        m_income.add(amount);
        own.sum.add(amount);
    }
    for (Own &own : m_ownExpense) {
        if (own.name != name)
            continue;
        const DecimalNumber amount = m_numbers.decimal(money);
        *showExpense = true;
        m_net.subtract(amount);
        m_expense.add(amount);
        own.sum.add(amount);
    }
}

std::vector<RecordTotals::Row> RecordTotals::rows() const
{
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
