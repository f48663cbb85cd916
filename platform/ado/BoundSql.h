#pragma once

#include <QString>
#include <QVariantList>

// A statement as it travels through the program: the fixed text, with a ? in
// place of every value, and the values bound to those places in order. No value
// is ever joined into the text.
struct BoundSql {
    QString text;
    QVariantList values;

    bool isEmpty() const { return text.isEmpty(); }
    bool operator==(const BoundSql &) const = default;
};
