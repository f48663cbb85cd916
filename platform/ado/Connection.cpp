#include "platform/ado/Connection.h"

#include "platform/forms/RuntimeError.h"

#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>
#include <atomic>

namespace {
QString nextConnectionName()
{
    static std::atomic<int> counter{0};
    return QStringLiteral("lq-connection-%1").arg(++counter);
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
    // SQLite opens any file lazily; reading the schema tells a database from
    // something else and waits out a lock within the busy timeout.
    QSqlQuery probe(m_db);
    if (!probe.exec(QStringLiteral("select count(*) from sqlite_master"))) {
        const QString text = probe.lastError().databaseText().isEmpty() ? probe.lastError().text()
                                                                         : probe.lastError().databaseText();
        probe.finish();
        Close();
        throwDatabaseError(QStringLiteral("Unrecognized database format '%1': %2").arg(path, text));
    }
    m_dataSource = path;
}

void Connection::Close()
{
    if (m_db.isOpen())
        m_db.close();
    m_dataSource.clear();
}

bool Connection::isOpen() const { return m_db.isValid() && m_db.isOpen(); }
