#pragma once

#include <QDate>
#include <optional>

// Today's date, from one place so that tests can fix it.
namespace Clock {
QDate today();
void setTodayOverride(std::optional<QDate> date);
} // namespace Clock
