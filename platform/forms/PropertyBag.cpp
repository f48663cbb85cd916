#include "platform/forms/PropertyBag.h"

PropertyBag::PropertyBag(std::initializer_list<QPair<QString, QVariant>> values)
{
    for (const auto &[key, value] : values) {
        const int i = indexOf(key);
        if (i >= 0)
            m_entries[i].second = value;
        else
            m_entries.append({key, value});
    }
}

int PropertyBag::indexOf(const QString &key) const
{
    for (int i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i].first.compare(key, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QVariant PropertyBag::ReadProperty(const QString &key, const QVariant &defaultValue) const
{
    const int i = indexOf(key);
    return i >= 0 ? m_entries[i].second : defaultValue;
}

void PropertyBag::WriteProperty(const QString &key, const QVariant &value, const QVariant &defaultValue)
{
    const int i = indexOf(key);
    if (value == defaultValue) {
        if (i >= 0)
            m_entries.removeAt(i);
        return;
    }
    if (i >= 0)
        m_entries[i].second = value;
    else
        m_entries.append({key, value});
}

bool PropertyBag::contains(const QString &key) const { return indexOf(key) >= 0; }

QStringList PropertyBag::keys() const
{
    QStringList out;
    for (const auto &entry : m_entries)
        out << entry.first;
    return out;
}
