#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

// The design-time properties of a control as its host stores them. Keys match
// without regard to case ("Caption" finds "caption"); a value equal to its
// default is not stored, so a bag holds only what differs.
class PropertyBag
{
public:
    PropertyBag() = default;
    PropertyBag(std::initializer_list<QPair<QString, QVariant>> values);

    QVariant ReadProperty(const QString &key, const QVariant &defaultValue = QVariant()) const;
    void WriteProperty(const QString &key, const QVariant &value, const QVariant &defaultValue = QVariant());

    bool contains(const QString &key) const;
    QStringList keys() const; // as stored, in the order first written
    int size() const { return int(m_entries.size()); }

private:
    int indexOf(const QString &key) const;
    QList<QPair<QString, QVariant>> m_entries;
};
