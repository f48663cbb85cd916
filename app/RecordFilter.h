#pragma once

#include "app/Categories.h"

#include <QString>
#include <QVariant>

// Which records of a listed query the record list shows, decided by the kind
// the list counts each record in (RecordTotals::place) and by its category
// name. The history's kind and category choices select their records this
// way, so that they list exactly what the month list counts there, whatever
// kind an older build stored with a record.
class RecordFilter
{
public:
    // Every record, counted or not.
    RecordFilter() = default;
    // The records counted as income, or as expense.
    static RecordFilter ofKind(Categories::Kind kind);
    // The records counted in one category: of exactly that name, counted in
    // that kind.
    static RecordFilter ofCategory(const QString &name, Categories::Kind kind);
    // No record: a category whose records an earlier category of the same name
    // and kind takes.
    static RecordFilter none();

    bool admits(const QVariant &type, Categories::Kind counted) const;

    bool operator==(const RecordFilter &) const = default;

private:
    enum Mode : char { Every, OfKind, OfCategory, Nothing };
    RecordFilter(Mode mode, Categories::Kind kind, const QString &name) : m_mode(mode), m_kind(kind), m_name(name) {}

    Mode m_mode = Every;
    Categories::Kind m_kind = Categories::Neither;
    QString m_name;
};
