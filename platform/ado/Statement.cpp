/*
 * Wraps one SQLite prepared statement for a Connection. The constructor prepares the SQL text,
 * checks that the parameter count matches the number of values, binds them, and adds the statement
 * to the connection's list. Callers then alternate step() and value() to walk the rows, and call
 * reset() to run the query again. Once the handle is finalized, by the destructor or by the
 * connection, m_stmt is null: step and value raise the closed-object error, while columnCount
 * returns 0 and columnName returns a null string.
 */
#include "platform/ado/Statement.h"

#include "platform/ado/Connection.h"
#include "platform/forms/RuntimeError.h"

#include <sqlite3.h>

namespace {
// Binds one value the way the whole program stores values: text as text even
// when empty (only a null QVariant stores no value), whole numbers and Booleans
// as integers, other numbers as reals.
int bindValue(sqlite3_stmt *stmt, int place, const QVariant &v)
{
    // A QString is handled ahead of the null test, so a QString variant, empty or not, always
    // binds as text.
    switch (v.typeId()) {
    case QMetaType::QString: {
        const QByteArray utf8 = v.toString().toUtf8(); // lone surrogates become U+FFFD: only valid text is stored
        // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because utf8 is destroyed
        // when this function returns.
        return sqlite3_bind_text(stmt, place, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
    }
    default:
        break;
    }
    if (v.isNull())
        return sqlite3_bind_null(stmt, place);
    switch (v.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        // Every integral type, Bool included, goes through toLongLong, so true is stored as 1.
        return sqlite3_bind_int64(stmt, place, v.toLongLong());
    case QMetaType::Float:
    case QMetaType::Double:
        return sqlite3_bind_double(stmt, place, v.toDouble());
    case QMetaType::QByteArray: {
        const QByteArray bytes = v.toByteArray();
        return sqlite3_bind_blob(stmt, place, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
    }
    default: {
        // Any other type is stored as its toString() text; for example, a QChar variant has its
        // own metatype and lands here, not with Char.
        const QByteArray utf8 = v.toString().toUtf8();
        return sqlite3_bind_text(stmt, place, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
    }
    }
}
} // namespace

Statement::Statement(Connection &connection, const BoundSql &sql) : m_connection(&connection)
{
    sqlite3 *db = connection.handle();
    if (!db)
        throw RuntimeError(3709, QStringLiteral("The connection cannot be used to perform this operation."));
    const QByteArray text = sql.text.toUtf8();
    // On failure the handle is released and cleared before throwing, because the destructor does
    // not run when a constructor throws.
    if (sqlite3_prepare_v2(db, text.constData(), int(text.size()), &m_stmt, nullptr) != SQLITE_OK) {
        sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
        throwEngineError(db);
    }
    if (!m_stmt) // only blanks or comments: nothing to run
        throwDatabaseError(QStringLiteral("The statement is empty."));
    // SQLite counts up to the largest parameter index, so "SELECT ?1, ?1" needs exactly one value;
    // an extra or a missing value is refused here.
    if (sqlite3_bind_parameter_count(m_stmt) != int(sql.values.size())) {
        finalize();
        throwDatabaseError(QStringLiteral("Parameter count mismatch"));
    }
    // SQLite numbers parameters from 1, so value i binds at place i + 1. The engine message is
    // copied before finalize() releases the handle.
    for (int i = 0; i < int(sql.values.size()); ++i) {
        if (bindValue(m_stmt, i + 1, sql.values.at(i)) != SQLITE_OK) {
            const QString description = QString::fromUtf8(sqlite3_errmsg(db));
            finalize();
            throwDatabaseError(description);
        }
    }
    // The statement is registered only after everything succeeds, so the connection never holds a
    // half-built statement.
    connection.m_statements.push_back(this);
}

Statement::~Statement()
{
    // A null handle means the statement is already detached, so it is not looked up in the
    // connection's list again.
    if (!m_stmt)
        return;
    std::erase(m_connection->m_statements, this);
    finalize();
}

void Statement::finalize()
{
    sqlite3_finalize(m_stmt);
    m_stmt = nullptr;
}

void Statement::raise() const
{
    if (!m_stmt)
        throw RuntimeError(3704, QStringLiteral("Operation is not allowed when the object is closed."));
    // sqlite3_db_handle gives the connection this statement was prepared on, whose last error
    // describes the failed step.
    throwEngineError(sqlite3_db_handle(m_stmt));
}

bool Statement::step()
{
    if (!m_stmt)
        raise();
    switch (sqlite3_step(m_stmt)) {
    case SQLITE_ROW:
        return true;
    case SQLITE_DONE:
        return false;
    default:
        // raise() is [[noreturn]], so control never leaves the switch without a value.
        raise();
    }
}

void Statement::reset()
{
    if (m_stmt)
        sqlite3_reset(m_stmt); // a failure of the last step was raised by that step
}

int Statement::columnCount() const { return m_stmt ? sqlite3_column_count(m_stmt) : 0; }

QString Statement::columnName(int column) const
{
    return m_stmt ? QString::fromUtf8(sqlite3_column_name(m_stmt, column)) : QString();
}

QVariant Statement::value(int column) const
{
    if (!m_stmt)
        raise();
    // Values come back by their stored type, not the column's declared type, so a column may hold
    // an integer in one row and text in the next.
    switch (sqlite3_column_type(m_stmt, column)) {
    case SQLITE_NULL:
        return QVariant();
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_column_int64(m_stmt, column)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(m_stmt, column));
    case SQLITE_BLOB: {
        const auto *bytes = static_cast<const char *>(sqlite3_column_blob(m_stmt, column));
        return QVariant(QByteArray(bytes, sqlite3_column_bytes(m_stmt, column)));
    }
    default: {
        // sqlite3_column_text is called before sqlite3_column_bytes so that the byte count is that
        // of the UTF-8 form just produced.
        const auto *utf8 = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, column));
        return QVariant(QString::fromUtf8(utf8, sqlite3_column_bytes(m_stmt, column)));
    }
    }
}
