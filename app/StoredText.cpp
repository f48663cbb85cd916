#include "app/StoredText.h"

#include "app/Module1.h"
#include "platform/ado/Recordset.h"
#include "platform/forms/RuntimeError.h"

#include <QByteArrayView>
#include <QList>
#include <QStringList>

namespace {
struct TextColumns {
    const char *table;
    QStringList columns;
};

// Every text column of the three tables.
const TextColumns kTables[] = {
    {"data1", {"dtime", "type", "money", "memo", "name"}},
    {"mytype", {"type", "name"}},
    {"user1", {"name", "pwd", "type"}},
};

struct BrokenCell {
    qint64 rowid;
    QString column;
};

// The cells of a table whose text is not UTF-8. Half a pair was stored as
// three bytes starting with ED (ED A0..BF xx): only rows holding that byte
// are read and looked at closely, so the search stays quick on a large file.
QList<BrokenCell> brokenCells(const TextColumns &t)
{
    QStringList bytes, holdsEd;
    for (const QString &c : t.columns) {
        bytes << QStringLiteral("case when typeof(%1)='text' then cast(%1 as blob) end").arg(c);
        holdsEd << QStringLiteral("(typeof(%1)='text' and instr(cast(%1 as blob), x'ed')>0)").arg(c);
    }
    Recordset rs;
    OpenQuery(rs, {QStringLiteral("select rowid, %1 from %2 where %3")
                       .arg(bytes.join(QLatin1Char(',')), QLatin1String(t.table), holdsEd.join(QLatin1String(" or "))),
                   {}});
    QList<BrokenCell> cells;
    if (rs.RecordCount() > 0) {
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
            for (int c = 0; c < t.columns.size(); ++c) {
                const QVariant cell = rs.value(c + 1);
                if (!cell.isNull() && !QByteArrayView(cell.toByteArray()).isValidUtf8())
                    cells.append({rs.value(0).toLongLong(), t.columns.at(c)});
            }
        }
    }
    rs.Close();
    return cells;
}

void mendCell(const QString &table, const BrokenCell &cell)
{
    Recordset rs;
    OpenQuery(rs, {QStringLiteral("select %1 from %2 where rowid=?").arg(cell.column, table), {cell.rowid}});
    const QString asRead = rs.RecordCount() == 1 ? rs.value(0).toString() : QString();
    rs.Close();
    if (asRead.isNull())
        return;
    ExecuteCommand({QStringLiteral("update %2 set %1=? where rowid=?").arg(cell.column, table), {asRead, cell.rowid}});
}
} // namespace

void mendStoredText()
{
    for (const TextColumns &t : kTables) {
        ignoreErrors([&t] {
            const QString table = QLatin1String(t.table);
            for (const BrokenCell &cell : brokenCells(t))
                ignoreErrors([&] { mendCell(table, cell); });
        });
    }
}
