#pragma once

#include "platform/ado/BoundSql.h"

#include <QSqlDatabase>
#include <QString>
#include <vector>

struct sqlite3;
class Statement;

enum CursorLocationEnum { adUseServer = 2, adUseClient = 3 };

// The one connection to the database file. The connection text names the file
// after "data source="; the provider named there is served by SQLite. The file
// must exist and be a database: it is opened read-write and never created, and
// waits up to five seconds on a file another program holds locked.
//
// Qt SQL opens the file; recordsets and commands then run their statements
// through SQLite's C interface on that same connection, so that reading a row
// costs no more than the engine's own work.
class Connection
{
public:
    Connection();
    ~Connection();
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    int CursorLocation = adUseServer;

    void Open(const QString &connectionString, const QString &userId = QString(),
              const QString &password = QString(), int options = -1);
    void Close();
    bool isOpen() const;

    // Work that must take effect whole or not at all runs in a transaction;
    // every statement outside one takes effect at once. BeginTrans takes the
    // write lock at once, waiting out another program's lock within the busy
    // timeout: a transaction that read first and wrote later could be refused
    // the lock without a wait. A failure raises the engine's description; a
    // failed commit leaves the transaction open, for RollbackTrans to undo.
    void BeginTrans();
    void CommitTrans();
    // Undoes the open transaction; does nothing when there is none, as after a
    // failure on which the engine ended the transaction itself.
    void RollbackTrans();
    // The rows the last insert, update or delete on the connection changed.
    long changes() const;

    // The file the connection text named.
    const QString &dataSource() const { return m_dataSource; }
    QSqlDatabase &database() { return m_db; }
    // The engine's handle of the same connection; null while closed.
    sqlite3 *handle() const { return m_handle; }

    // Reads "data source=" out of a connection text; empty when it has none.
    static QString dataSourceOf(const QString &connectionString);

private:
    friend class Statement;

    // Runs one statement without values or rows.
    void execute(const char *sql);

    QString m_name;
    QString m_dataSource;
    QSqlDatabase m_db;
    sqlite3 *m_handle = nullptr;
    std::vector<Statement *> m_statements; // finalized on Close
};

// A transaction for as long as the object lives: begun when it is made, with
// the write lock (BeginTrans), and undone when it goes without commit(), so
// that a failure on the way leaves the file as it was. What the work reads in
// it stays true until it has written: another program's writes wait for it.
class Transaction
{
public:
    explicit Transaction(Connection &connection);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    void commit();
    // Ends it now, writing nothing, before the work tells the user anything.
    void rollback();

private:
    Connection &m_connection;
    bool m_open = true;
};

class QSqlError;
class QSqlQuery;

// Binds values in order. Text binds as text even when empty: only a null
// QVariant stores as no value.
void bindValues(QSqlQuery &query, const QVariantList &values);

// Raise a RuntimeError carrying the engine's description.
[[noreturn]] void throwDatabaseError(const QString &description);
[[noreturn]] void throwDatabaseError(const QSqlError &error);
// The same for the engine's last failure on a handle. A file that another
// program still held locked when the busy timeout ran out is reported in
// words the user can act on: wait, and try again.
[[noreturn]] void throwEngineError(sqlite3 *db);
