#include "app/RecordFilter.h"

RecordFilter RecordFilter::ofKind(Categories::Kind kind) { return {OfKind, kind, {}}; }

RecordFilter RecordFilter::ofCategory(const QString &name, Categories::Kind kind)
{
    return {OfCategory, kind, name};
}

RecordFilter RecordFilter::none() { return {Nothing, Categories::Neither, {}}; }

bool RecordFilter::admits(const QVariant &type, Categories::Kind counted) const
{
    switch (m_mode) {
    case Every: return true;
    case OfKind: return counted == m_kind;
    // A counted record has a name: the list counts no record without one.
    case OfCategory: return counted == m_kind && type.toString() == m_name;
    case Nothing: return false;
    }
    return false;
}
