/*
 * Returns the fixed date while an override is set, otherwise the system date; passing no date
 * clears it.
 */
#include "platform/forms/Clock.h"

namespace {
std::optional<QDate> &todayOverride()
{
    static std::optional<QDate> date;
    return date;
}
} // namespace

namespace Clock {
QDate today() { return todayOverride() ? *todayOverride() : QDate::currentDate(); }
void setTodayOverride(std::optional<QDate> date) { todayOverride() = date; }
} // namespace Clock
