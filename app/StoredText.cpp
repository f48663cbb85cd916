#include "app/StoredText.h"

#include "app/Module1.h"
#include "platform/ado/Recordset.h"
#include "platform/forms/RuntimeError.h"

#include <QByteArrayView>
#include <QList>

namespace {
struct TextColumn {
    const char *table;
    const char *column;
};

// Every text column of the three tables.
const TextColumn kTextColumns[] = {
    {"data1", "dtime"}, {"data1", "type"}, {"data1", "money"}, {"data1", "memo"}, {"data1", "name"},
    {"mytype", "type"}, {"mytype", "name"}, {"user1", "name"},  {"user1", "pwd"},  {"user1", "type"},
};

// The rows whose text in the column is not UTF-8, by rowid.
QList<qint64> brokenRows(const TextColumn &c)
{
    Recordset rs;
    OpenQuery(rs, {QStringLiteral("select rowid, cast(%1 as blob) from %2 where typeof(%1)='text'")
                       .arg(QLatin1String(c.column), QLatin1String(c.table)),
                   {}});
    QList<qint64> rows;
    if (rs.RecordCount() > 0) {
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
            if (!QByteArrayView(rs.value(1).toByteArray()).isValidUtf8())
                rows << rs.value(0).toLongLong();
        }
    }
    rs.Close();
    return rows;
}

void mendRow(const TextColumn &c, qint64 rowid)
{
    const QString table = QLatin1String(c.table);
    const QString column = QLatin1String(c.column);
    Recordset rs;
    OpenQuery(rs, {QStringLiteral("select %1 from %2 where rowid=?").arg(column, table), {rowid}});
    const QString asRead = rs.RecordCount() == 1 ? rs.value(0).toString() : QString();
    rs.Close();
    if (asRead.isNull())
        return;
    ExecuteCommand({QStringLiteral("update %2 set %1=? where rowid=?").arg(column, table), {asRead, rowid}});
}
} // namespace

void mendStoredText()
{
    for (const TextColumn &c : kTextColumns) {
        ignoreErrors([&c] {
            for (const qint64 rowid : brokenRows(c))
                ignoreErrors([&] { mendRow(c, rowid); });
        });
    }
}
