/*
 * Fills the dialogs' combo boxes with two-digit numbers and with the user's own categories, and
 * joins the current texts of the three date lists into one date text.
 */
#include "app/DialogLists.h"

#include "app/Categories.h"
#include "app/Module1.h"
#include "app/Statements.h"
#include "platform/forms/Clock.h"
#include "platform/ado/Recordset.h"

#include <QComboBox>

namespace DialogLists {
namespace {
void addNumbers(QComboBox *list, int first, int last)
{
    for (int n = first; n <= last; ++n)
        list->addItem(QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')));
}
} // namespace

// The list never ends before 2010, even when the clock reads an earlier year.
int lastYear() { return qMax(2010, Clock::today().year()); }

void addYears(QComboBox *list) { addNumbers(list, FirstYear, lastYear()); }
void addMonths(QComboBox *list) { addNumbers(list, 1, 12); }
void addDays(QComboBox *list) { addNumbers(list, 1, 31); }

QString dateText(const QComboBox *year, const QComboBox *month, const QComboBox *day)
{
    return year->currentText() + QLatin1Char('-') + month->currentText() + QLatin1Char('-') + day->currentText();
}

void addOwnCategories(QComboBox *list)
{
    Recordset rs;
    OpenQuery(rs, Sql::ownCategories(gCurrentUser));
    if (rs.RecordCount() > 0) {
        const int type = rs.fieldIndex(QStringLiteral("type"));
        const int flag = rs.fieldIndex(QStringLiteral("flag"));
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
            list->addItem(rs.value(type).toString(), int(Categories::ownKind(rs.value(flag))));
    }
    rs.Close();
}

} // namespace DialogLists
