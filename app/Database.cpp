#include "app/Database.h"

#include "platform/forms/RuntimeError.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace Database {

QString connectionText(const QString &path)
{
    return QStringLiteral("provider=Microsoft.Jet.OLEDB.4.0;data source=") + path;
}

void createInitial(const QString &path)
{
    if (QFileInfo::exists(path))
        throw RuntimeError(58, QStringLiteral("File already exists: %1").arg(path));

    static const char *const statements[] = {
        "create table data1(id integer primary key autoincrement, dtime text, type text, typeflag integer,"
        " money text, memo text, name text)",
        "create table mytype(type text, flag integer, name text)",
        "create table user1(name text, pwd text, type text)",
        // The statements compare text without regard to letter case; indexes
        // of the same collation serve them. A user's records stand in the
        // index in id order with their dates beside them: the month list,
        // ordered by id, comes straight from it without a sort, and a date
        // outside the range is passed over without reading its row.
        "create index data1_name_id on data1(name collate nocase, id, dtime collate nocase)",
        "create index mytype_name on mytype(name collate nocase)",
        "create index mytype_type on mytype(type collate nocase)",
        "create index user1_name on user1(name collate nocase)",
        "insert into user1(name, pwd, type) values ('administrator', '', '1')",
    };

    const QString connectionName = QStringLiteral("lq-create-initial");
    QString failure;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
        db.setDatabaseName(path);
        if (!db.open()) {
            failure = db.lastError().text();
        } else {
            QSqlQuery query(db);
            db.transaction();
            for (const char *sql : statements) {
                if (!query.exec(QString::fromUtf8(sql))) {
                    failure = query.lastError().text();
                    break;
                }
            }
            if (failure.isEmpty())
                db.commit();
            else
                db.rollback();
            query.finish();
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(connectionName);
    if (!failure.isEmpty()) {
        QFile::remove(path);
        throw RuntimeError(RuntimeError::ProviderError, failure);
    }
}

} // namespace Database
