#pragma once

#include <QString>

class QComboBox;

// The lists that the record, history and category dialogs fill alike.
namespace DialogLists {

// The first year of the year lists.
inline constexpr int FirstYear = 2003;
// The last year of the year lists: 2010, or the current year once it is later,
// so that today's date can always be picked.
int lastYear();
// "2003" ... lastYear(), the years a record can carry.
void addYears(QComboBox *list);
// "01" ... "12".
void addMonths(QComboBox *list);
// "01" ... "31", whatever the month.
void addDays(QComboBox *list);

// The date text "yyyy-mm-dd" joined from a year, a month and a day list.
QString dateText(const QComboBox *year, const QComboBox *month, const QComboBox *day);

// Appends the signed-in user's own category names in the order the database
// returns them, both kinds mixed, nothing de-duplicated; each entry holds the
// kind of its category (Categories::ownKind) as its data.
void addOwnCategories(QComboBox *list);

} // namespace DialogLists
