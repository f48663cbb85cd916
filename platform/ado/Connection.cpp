#include "platform/ado/Connection.h"

#include "platform/ado/Statement.h"
#include "platform/forms/RuntimeError.h"

#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>
#include <atomic>
#include <sqlite3.h>

namespace {
QString nextConnectionName()
{
    static std::atomic<int> counter{0};
    return QStringLiteral("lq-connection-%1").arg(++counter);
}

// The SQLite handle behind a connection Qt SQL opened with its SQLite driver.
sqlite3 *engineHandle(const QSqlDatabase &db)
{
    const QVariant handle = db.driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3 *const *>(handle.constData());
}

// The words for a failure of the engine, from its result code and its own
// description.
QString engineDescription(int code, const QString &description)
{
    // Whether or not extended codes are on, the primary code is the low byte.
    if ((code & 0xff) == SQLITE_BUSY)
        return QStringLiteral("数据文件正被另一个运行中的本程序使用，请稍后再试！");
    return description;
}

// SQLite opens any file lazily; reading the schema tells a database from
// something else and waits out a lock within the busy timeout. Returns the
// engine's result code and sets description on failure.
int probeSchema(sqlite3 *db, QString *description)
{
    sqlite3_stmt *probe = nullptr;
    int code = sqlite3_prepare_v2(db, "select count(*) from sqlite_master", -1, &probe, nullptr);
    if (code == SQLITE_OK) {
        code = sqlite3_step(probe);
        if (code == SQLITE_ROW)
            code = SQLITE_OK;
    }
    if (code != SQLITE_OK)
        *description = engineDescription(code, QString::fromUtf8(sqlite3_errmsg(db)));
    sqlite3_finalize(probe);
    return code & 0xff; // the primary code, whether or not extended codes are on
}
} // namespace

void throwDatabaseError(const QString &description)
{
    throw RuntimeError(RuntimeError::ProviderError, description);
}

void throwDatabaseError(const QSqlError &error)
{
    throwDatabaseError(error.databaseText().isEmpty() ? error.text() : error.databaseText());
}

void throwEngineError(sqlite3 *db)
{
    throwDatabaseError(engineDescription(sqlite3_errcode(db), QString::fromUtf8(sqlite3_errmsg(db))));
}

void bindValues(QSqlQuery &query, const QVariantList &values)
{
    for (const QVariant &v : values) {
        if (v.typeId() == QMetaType::QString && v.toString().isNull())
            query.addBindValue(QString(QLatin1String("")));
        else
            query.addBindValue(v);
    }
}

Connection::Connection() : m_name(nextConnectionName()) {}

Connection::~Connection()
{
    Close();
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_name);
}

QString Connection::dataSourceOf(const QString &connectionString)
{
    const QStringList parts = connectionString.split(QChar(';'));
    for (const QString &part : parts) {
        const qsizetype eq = part.indexOf(QChar('='));
        if (eq < 0)
            continue;
        if (part.left(eq).trimmed().compare(QStringLiteral("data source"), Qt::CaseInsensitive) == 0)
            return part.mid(eq + 1).trimmed();
    }
    return QString();
}

void Connection::Open(const QString &connectionString, const QString &, const QString &, int)
{
    if (isOpen())
        throwDatabaseError(QStringLiteral("Operation is not allowed when the object is open."));

    const QString path = dataSourceOf(connectionString);
    if (path.isEmpty())
        throwDatabaseError(QStringLiteral("The connection text names no data source."));
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile())
        throwDatabaseError(QStringLiteral("Could not find file '%1'.").arg(path));
    if (!info.isReadable() || !info.isWritable())
        throwDatabaseError(QStringLiteral("The file '%1' cannot be opened for reading and writing.").arg(path));

    m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
    // mode=rw: SQLite refuses to create the file, even if it vanished meanwhile.
    QUrl url = QUrl::fromLocalFile(info.absoluteFilePath());
    url.setQuery(QStringLiteral("mode=rw"));
    m_db.setDatabaseName(url.toString(QUrl::FullyEncoded));
    m_db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=5000"));
    if (!m_db.open()) {
        const QSqlError error = m_db.lastError();
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_name);
        throwDatabaseError(error);
    }
    m_handle = engineHandle(m_db);
    if (!m_handle) {
        Close();
        throwDatabaseError(QStringLiteral("The database driver gives no SQLite handle."));
    }
    QString description;
    const int code = probeSchema(m_handle, &description);
    if (code != SQLITE_OK) {
        Close();
        // Only a file that is not a database is a format error; a lock, a
        // damaged file or a failed read is reported as for any statement.
        if (code == SQLITE_NOTADB)
            throwDatabaseError(QStringLiteral("Unrecognized database format '%1': %2").arg(path, description));
        throwDatabaseError(description);
    }
    // The engine's page cache may hold 32 MB instead of its 2 MB default. A
    // long month list reads the table in another order than it is stored (by
    // user and date through the index); with the small cache every row read
    // the file again, and the sort by id spilled to temporary files. The
    // engine drops its cached pages whenever another program has changed the
    // file, so nothing stale is read.
    sqlite3_exec(m_handle, "pragma cache_size=-32768", nullptr, nullptr, nullptr);
    m_dataSource = path;
}

void Connection::Close()
{
    // The engine closes only a connection whose statements are all finalized.
    for (Statement *statement : m_statements)
        statement->finalize();
    m_statements.clear();
    m_handle = nullptr;
    if (m_db.isOpen())
        m_db.close();
    m_dataSource.clear();
}

bool Connection::isOpen() const { return m_db.isValid() && m_db.isOpen(); }

void Connection::execute(const char *sql)
{
    Statement statement(*this, {QString::fromLatin1(sql), {}});
    statement.step();
}

void Connection::BeginTrans() { execute("begin immediate"); }

void Connection::CommitTrans() { execute("commit"); }

void Connection::RollbackTrans()
{
    if (m_handle && !sqlite3_get_autocommit(m_handle))
        execute("rollback");
}

long Connection::changes() const { return m_handle ? long(sqlite3_changes(m_handle)) : 0; }

Transaction::Transaction(Connection &connection) : m_connection(connection) { m_connection.BeginTrans(); }

Transaction::~Transaction()
{
    if (!m_open)
        return;
    try {
        m_connection.RollbackTrans();
    } catch (const RuntimeError &) {
        // No error leaves a destructor: the failure that ended the work is
        // the one reported.
    }
}

void Transaction::commit()
{
    m_connection.CommitTrans();
    m_open = false;
}

void Transaction::rollback()
{
    m_open = false;
    m_connection.RollbackTrans();
}
