/*
 * Answers questions about category names and flags by scanning the fixed tables in the header;
 * isReservedName builds on builtInKind, and ownKind turns an own category's row flag into Income
 * or Expense.
 */
#include "app/Categories.h"

#include "platform/forms/RuntimeError.h"
#include "platform/forms/Values.h"

namespace Categories {

Kind builtInKind(const QString &name)
{
    for (const BuiltIn &builtIn : kBuiltIns) {
        if (name == QString::fromUtf8(builtIn.name))
            return builtIn.kind;
    }
    return Neither;
}

bool isReservedName(const QString &name)
{
    for (const char *choice : kHistoryChoices) {
        if (name == QString::fromUtf8(choice))
            return true;
    }
    return builtInKind(name) != Neither;
}

Kind ownKind(const QVariant &flag)
{
    if (flag.isNull())
        return Expense;
    try {
        // A flag whose number is 1 gives Income, and 2, 0 or any other number gives Expense.
        return valueToNumber(flag) == 1 ? Income : Expense;
    } catch (const RuntimeError &) {
        return Expense; // a text that is no number is not 1
    }
}

} // namespace Categories
