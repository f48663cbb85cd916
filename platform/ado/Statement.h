#pragma once

#include "platform/ado/BoundSql.h"

#include <QVariant>

struct sqlite3_stmt;
class Connection;

// One statement prepared on a connection's engine handle, its values bound.
// Recordsets and commands run their SQL through it. The connection finalizes
// every statement still alive when it closes; the statement is detached then.
class Statement
{
public:
    // Prepares and binds; a statement or value the engine refuses raises a
    // RuntimeError carrying the engine's description.
    Statement(Connection &connection, const BoundSql &sql);
    ~Statement();
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    // False once the connection has closed under the statement.
    bool isAttached() const { return m_stmt != nullptr; }

    // Moves to the next row: true on a row, false past the last one. A failure
    // raises the engine's description.
    bool step();
    // Back before the first row; the next step runs the query afresh.
    void reset();

    int columnCount() const;
    QString columnName(int column) const;
    // The current row's value: qlonglong, double, QString, QByteArray, or a
    // null QVariant where the column holds no value.
    QVariant value(int column) const;

private:
    friend class Connection;
    void finalize();
    [[noreturn]] void raise() const;

    Connection *m_connection;
    sqlite3_stmt *m_stmt = nullptr;
};
